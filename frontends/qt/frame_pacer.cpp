#include "frame_pacer.h"

#include <algorithm>

namespace orlo::qt {

FramePacer::FramePacer(std::function<void()> action, QObject* parent) : QObject(parent), action(std::move(action)) {
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, [this] {
        since.start();
        this->action();
    });
}

void FramePacer::request() {
    if (timer.isActive()) return;
    const qint64 elapsed = since.isValid() ? since.elapsed() : kFrameMs;
    timer.start(static_cast<int>(std::max<qint64>(kFrameMs - elapsed, 0)));
}

void FramePacer::ran() {
    timer.stop();
    since.start();
}

} // namespace orlo::qt
