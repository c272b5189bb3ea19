/*
 * Paces an action with a single-shot timer so that runs are at least one period apart. since
 * measures the time from the last run, whether the timer ran it or ran() reported it.
 */
#include "frame_pacer.h"

#include <algorithm>

namespace orlo::qt {

FramePacer::FramePacer(std::function<void()> action, QObject* parent, int period_ms)
    : QObject(parent), action(std::move(action)), period(period_ms) {
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, [this] {
        since.start();
        this->action();
    });
}

void FramePacer::request() {
    if (timer.isActive()) return;
    // Never run counts as a full period ago, so the delay is 0. With a period of 16 and a last run
    // 10 ms ago, the wait is 6 ms.
    const qint64 elapsed = since.isValid() ? since.elapsed() : period;
    timer.start(static_cast<int>(std::max<qint64>(period - elapsed, 0)));
}

void FramePacer::ran() {
    timer.stop();
    since.start();
}

} // namespace orlo::qt
