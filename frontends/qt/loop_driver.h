#pragma once
// Runs the core's event loop inside Qt's: a socket notifier on the loop's
// epoll descriptor and one single-shot timer for its earliest deadline. The
// core keeps its one loop implementation; Qt only says when to step it.
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <functional>

#include "platform/event_loop.h"

namespace orlo::qt {

class LoopDriver : public QObject {
    Q_OBJECT
public:
    explicit LoopDriver(EventLoop& loop, QObject* parent = nullptr);

    // Runs after every step of the loop (the front end refreshes what the
    // core's state shows: menus, toolbar).
    void set_after_step(std::function<void()> fn) { after_step = std::move(fn); }

    // One step now, without waiting, then the timer is set again.
    void step();

private:
    void arm_timer();

    EventLoop& loop;
    QSocketNotifier notifier;
    QTimer timer;
    std::function<void()> after_step;
    bool stepping = false;
};

} // namespace orlo::qt
