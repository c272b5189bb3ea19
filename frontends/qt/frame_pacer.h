#pragma once
// Runs an action at most once per frame (about 60 per second, or a longer
// period the owner chooses): requests made while one is pending are folded
// into it, and the first request after a quiet spell runs with the loop's
// next pass.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

namespace orlo::qt {

class FramePacer : public QObject {
public:
    static constexpr int kFrameMs = 16;

    FramePacer(std::function<void()> action, QObject* parent, int period_ms = kFrameMs);

    void request();
    bool pending() const { return timer.isActive(); }
    // The action ran by other means (a paint Qt asked for, a flush).
    void ran();

private:
    std::function<void()> action;
    QTimer timer;
    QElapsedTimer since;
    int period;
};

} // namespace orlo::qt
