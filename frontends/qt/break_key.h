#pragma once
// Ctrl+Break (Ctrl+Pause on most keyboards) stops a running script. A
// script step does not return to Qt's loop, so once a command run has gone
// on for a while, the core's break check looks at the input Qt has waiting,
// every kLookEvery: the break key is taken, and nothing else reaches the
// core meanwhile. Other input and window requests (typing, clicks,
// shortcuts, closing) are held and put back in the queue in order, for
// Qt's loop to deliver once the run is over; timers and socket
// notifications (the core's loop among them) wait as well. Drawing and the
// front end's own queued calls go on, as under a modal dialog.
#include <QObject>
#include <QPointer>
#include <chrono>
#include <memory>
#include <unordered_set>
#include <vector>

class QEvent;

namespace orlo::qt {

class BreakKey : public QObject {
public:
    static constexpr std::chrono::milliseconds kFirstLook{100};
    static constexpr std::chrono::milliseconds kLookEvery{50};

    // Whether the break key was pressed; `ran` is how long the command run
    // under way has been going. A request is taken by the call that sees it.
    bool requested(std::chrono::milliseconds ran);

    // Ctrl with the Pause or Break key.
    static bool is_break_key(const QEvent* e);

protected:
    bool eventFilter(QObject* to, QEvent* e) override;

private:
    void look();

    struct Held {
        QPointer<QObject> to;
        std::unique_ptr<QEvent> event;
    };

    std::chrono::milliseconds next_look = kFirstLook;
    bool looking = false;
    bool seen = false;
    std::vector<Held> held;
    std::unordered_set<const QEvent*> put_back; // held before: held again until the run is over
};

} // namespace orlo::qt
