#pragma once
// The one event loop of the program: epoll-based, single-threaded, with fd
// watches, one-shot and periodic timers and a thread-safe post(). A foreign
// loop (Qt) drives it through fd(), next_deadline() and dispatch(0).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/clock.h"

namespace orlo {

class EventLoop {
public:
    // Interest and event bits of an fd watch.
    enum : unsigned { Readable = 1, Writable = 2, Hangup = 4, Error = 8 };
    using IoCallback = std::function<void(unsigned events)>;
    using TimerId = std::uint64_t;

    explicit EventLoop(const Clock& clock);
    ~EventLoop();
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    // One watch per fd; watching an fd again replaces its callback and interest.
    // Hangup and Error are reported while the fd has some interest; with none
    // the fd stays watched but reports nothing.
    //
    // Interest dropped inside a step reaches the kernel only when the
    // outermost step ends: a reader that pauses itself around a nested
    // dispatch(0) and then resumes costs no system call. Until then its
    // events are filtered out here.
    [[nodiscard]] bool watch(int fd, unsigned interest, IoCallback callback);
    [[nodiscard]] bool set_interest(int fd, unsigned interest);
    void unwatch(int fd);
    bool is_watched(int fd) const { return watches.count(fd) != 0; }
    // Whether the kernel holds the fd in the epoll set (false while it has
    // no interest, once the outermost step has ended).
    bool is_armed(int fd) const;

    TimerId start_timer(MonoTime delay, std::function<void()> callback);
    TimerId start_periodic(MonoTime interval, std::function<void()> callback);
    // False when the timer had already fired (one-shot) or was stopped.
    bool stop_timer(TimerId id);
    bool timer_active(TimerId id) const { return timers.count(id) != 0; }

    // Safe from any thread; the function runs on the loop's thread.
    void post(std::function<void()> fn);

    // The epoll descriptor: readable whenever dispatch() has I/O or posted work.
    int fd() const { return epoll_fd; }
    // Monotonic time of the earliest timer, if any.
    std::optional<MonoTime> next_deadline() const;
    // One step: wait up to timeout_ms for I/O (0 = poll, -1 = until the next
    // timer or an event), then run ready watches, posted work and due timers.
    //
    // A step may run inside a step: a callback that must let the rest of the
    // program run before it goes on calls dispatch(0) itself. The server
    // reader does so when heavy output throttles it (DoRetrieval, after
    // turning off its own read interest); anything else may then run in the
    // middle of that callback: other sockets' callbacks, timers (the main
    // timer, connect and retry timers) and posted commands, which may end the
    // connection, close windows or run scripts. The loop itself stays sound
    // (a watch removed meanwhile is skipped, each timer runs at most once per
    // step), but the caller must re-check everything it held before the call:
    // that its socket is still the same one (ServerLink::sock_generation),
    // that records it points at still exist (look windows up again by
    // handle), and its own re-entry guard (ReceiveState::reading). Callbacks
    // that may be reached from a nested step must not assume they are
    // outermost: the main timer guards itself (main_timer_guard) and the
    // reader refuses to read while a read is under way.
    void dispatch(int timeout_ms);

    // Runs when a step that would wait finds nothing ready, just before it
    // waits: the moment to write out what earlier steps gathered. Returning
    // false ends the step without waiting. Costs a busy loop no system call.
    void set_before_wait(std::function<bool()> hook) { before_wait = std::move(hook); }

    void run();
    void quit() { running = false; }

    const Clock& clock() const { return clk; }

private:
    struct Watch {
        int fd;
        unsigned interest;
        IoCallback callback;
        std::uint32_t armed = 0; // the epoll events the kernel has for it
        bool registered = false; // in the epoll set at all
    };
    struct Timer {
        MonoTime deadline;
        MonoTime interval; // zero for one-shot
        std::function<void()> callback;
    };

    TimerId add_timer(MonoTime delay, MonoTime interval, std::function<void()> callback);
    int wait_ms(int timeout_ms) const;
    void unlink_order(TimerId id, MonoTime deadline);
    void run_due_timers();
    bool arm(Watch& w);
    void arm_lagging();
    void run_posted();

    const Clock& clk;
    int epoll_fd = -1;
    int wake_fd = -1;
    bool running = false;
    int depth = 0;            // dispatch steps under way, nested ones included
    std::vector<int> lagging; // fds whose dropped interest the kernel still has
    std::function<bool()> before_wait;
    std::unordered_map<int, std::shared_ptr<Watch>> watches;
    std::unordered_map<TimerId, Timer> timers;
    std::multimap<MonoTime, TimerId> timer_order;
    TimerId next_timer_id = 1;
    std::mutex posted_mutex;
    std::vector<std::function<void()>> posted;
};

} // namespace orlo
