#include "loop_driver.h"

#include <algorithm>

namespace orlo::qt {

LoopDriver::LoopDriver(EventLoop& loop, QObject* parent)
    : QObject(parent), loop(loop), notifier(loop.fd(), QSocketNotifier::Read) {
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&notifier, &QSocketNotifier::activated, this, [this] { step(); });
    connect(&timer, &QTimer::timeout, this, [this] { step(); });
    arm_timer();
}

void LoopDriver::step() {
    // A question the core waits for (a modal dialog opened inside a step)
    // runs a nested Qt loop; the core's loop must not be entered again from
    // there. Dialogs that answer nothing open after the step instead.
    if (stepping) return;
    stepping = true;
    notifier.setEnabled(false); // level-triggered: would spin in a nested loop
    loop.dispatch(0);
    notifier.setEnabled(true);
    stepping = false;
    if (after_step) after_step();
    arm_timer();
}

void LoopDriver::arm_timer() {
    const auto deadline = loop.next_deadline();
    if (!deadline) {
        timer.stop();
        return;
    }
    const auto now = loop.clock().monotonic();
    const auto wait = (*deadline - now).count();
    timer.start(static_cast<int>(std::clamp<long long>(wait, 0, 24LL * 3600 * 1000)));
}

} // namespace orlo::qt
