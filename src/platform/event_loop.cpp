#include "platform/event_loop.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

namespace orlo {

namespace {

std::uint32_t to_epoll(unsigned interest) {
    std::uint32_t ev = 0;
    if (interest & EventLoop::Readable) ev |= EPOLLIN | EPOLLRDHUP;
    if (interest & EventLoop::Writable) ev |= EPOLLOUT;
    return ev;
}

unsigned from_epoll(std::uint32_t ev) {
    unsigned out = 0;
    if (ev & (EPOLLIN | EPOLLPRI)) out |= EventLoop::Readable;
    if (ev & EPOLLOUT) out |= EventLoop::Writable;
    if (ev & (EPOLLHUP | EPOLLRDHUP)) out |= EventLoop::Hangup;
    if (ev & EPOLLERR) out |= EventLoop::Error;
    return out;
}

} // namespace

EventLoop::EventLoop(const Clock& clock) : clk(clock) {
    epoll_fd = epoll_create1(EPOLL_CLOEXEC);
    wake_fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (epoll_fd < 0 || wake_fd < 0) {
        std::perror("orlo: event loop");
        std::abort(); // nothing can run without a loop
    }
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.fd = wake_fd;
    epoll_ctl(epoll_fd, EPOLL_CTL_ADD, wake_fd, &ev);
}

EventLoop::~EventLoop() {
    close(wake_fd);
    close(epoll_fd);
}

// Brings the kernel's registration of w in line with its interest.
bool EventLoop::arm(Watch& w) {
    const std::uint32_t wanted = to_epoll(w.interest);
    if (w.registered && w.armed == wanted && w.interest != 0) return true;
    if (w.interest == 0) {
        if (w.registered) epoll_ctl(epoll_fd, EPOLL_CTL_DEL, w.fd, nullptr);
        w.registered = false;
        w.armed = 0;
        return true;
    }
    epoll_event ev{};
    ev.events = wanted;
    ev.data.fd = w.fd;
    if (epoll_ctl(epoll_fd, w.registered ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, w.fd, &ev) != 0) return false;
    w.registered = true;
    w.armed = wanted;
    return true;
}

void EventLoop::arm_lagging() {
    std::vector<int> fds;
    fds.swap(lagging);
    for (const int fd : fds) {
        auto it = watches.find(fd);
        if (it != watches.end()) (void)arm(*it->second);
    }
}

bool EventLoop::watch(int fd, unsigned interest, IoCallback callback) {
    // A fresh record, so a callback of the old watch still queued in this
    // dispatch step is recognised as stale and skipped.
    auto w = std::make_shared<Watch>(Watch{fd, interest, std::move(callback)});
    if (auto it = watches.find(fd); it != watches.end()) {
        w->armed = it->second->armed;
        w->registered = it->second->registered;
    }
    if (!arm(*w)) return false;
    watches[fd] = std::move(w);
    return true;
}

bool EventLoop::set_interest(int fd, unsigned interest) {
    auto it = watches.find(fd);
    if (it == watches.end()) return false;
    Watch& w = *it->second;
    const unsigned before = w.interest;
    w.interest = interest;
    // Only dropped interest waits: what the kernel already reports covers it.
    const bool covered = (to_epoll(interest) & ~w.armed) == 0 && (interest == 0 || w.registered);
    if (depth > 0 && covered) {
        lagging.push_back(fd);
        return true;
    }
    if (arm(w)) return true;
    w.interest = before;
    return false;
}

void EventLoop::unwatch(int fd) {
    auto it = watches.find(fd);
    if (it == watches.end()) return;
    if (it->second->registered) epoll_ctl(epoll_fd, EPOLL_CTL_DEL, fd, nullptr);
    watches.erase(it);
}

bool EventLoop::is_armed(int fd) const {
    auto it = watches.find(fd);
    return it != watches.end() && it->second->registered;
}

EventLoop::TimerId EventLoop::add_timer(MonoTime delay, MonoTime interval,
                                        std::function<void()> callback) {
    const TimerId id = next_timer_id++;
    const MonoTime deadline = clk.monotonic() + delay;
    timers.emplace(id, Timer{deadline, interval, std::move(callback)});
    timer_order.emplace(deadline, id);
    return id;
}

EventLoop::TimerId EventLoop::start_timer(MonoTime delay, std::function<void()> callback) {
    return add_timer(delay, MonoTime{0}, std::move(callback));
}

EventLoop::TimerId EventLoop::start_periodic(MonoTime interval, std::function<void()> callback) {
    if (interval.count() <= 0) interval = MonoTime{1};
    return add_timer(interval, interval, std::move(callback));
}

bool EventLoop::stop_timer(TimerId id) {
    auto it = timers.find(id);
    if (it == timers.end()) return false;
    unlink_order(id, it->second.deadline);
    timers.erase(it);
    return true;
}

void EventLoop::unlink_order(TimerId id, MonoTime deadline) {
    auto range = timer_order.equal_range(deadline);
    for (auto o = range.first; o != range.second; ++o) {
        if (o->second == id) {
            timer_order.erase(o);
            return;
        }
    }
}

void EventLoop::post(std::function<void()> fn) {
    {
        std::lock_guard lock(posted_mutex);
        posted.push_back(std::move(fn));
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] auto n = write(wake_fd, &one, sizeof one);
}

std::optional<MonoTime> EventLoop::next_deadline() const {
    if (timer_order.empty()) return std::nullopt;
    return timer_order.begin()->first;
}

void EventLoop::dispatch(int timeout_ms) {
    struct Depth {
        EventLoop& loop;
        explicit Depth(EventLoop& l) : loop(l) { ++loop.depth; }
        ~Depth() {
            if (--loop.depth == 0 && !loop.lagging.empty()) loop.arm_lagging();
        }
    } depth_guard(*this);

    std::array<epoll_event, 64> events{};
    const auto wait_for = [&](int ms) {
        const int got = epoll_wait(epoll_fd, events.data(), static_cast<int>(events.size()), ms);
        return got < 0 ? 0 : got; // EINTR: a step with nothing ready
    };
    int wait = wait_ms(timeout_ms);
    int n = 0;
    if (wait != 0 && before_wait) {
        // Look first: a busy loop finds something ready and never waits.
        n = wait_for(0);
        if (n == 0) {
            if (!before_wait()) return;
            wait = wait_ms(timeout_ms); // the hook took time
            n = wait_for(wait);
        }
    } else {
        n = wait_for(wait);
    }

    // Take the records first: a callback may unwatch or re-watch any fd.
    std::vector<std::pair<std::shared_ptr<Watch>, std::uint32_t>> ready;
    for (int i = 0; i < n; ++i) {
        const int fd = events[i].data.fd;
        if (fd == wake_fd) {
            std::uint64_t count;
            [[maybe_unused]] auto r = read(wake_fd, &count, sizeof count);
            continue;
        }
        auto it = watches.find(fd);
        if (it != watches.end()) ready.emplace_back(it->second, std::uint32_t{events[i].events});
    }
    for (auto& [w, ev] : ready) {
        auto it = watches.find(w->fd);
        if (it == watches.end() || it->second != w) continue; // unwatched meanwhile
        // Read at call time: an earlier callback may have changed the interest,
        // and the kernel may still report interest dropped in this step.
        const std::uint32_t mask = w->interest == 0 ? 0 : to_epoll(w->interest) | EPOLLHUP | EPOLLERR;
        const unsigned wanted = from_epoll(ev & mask);
        if (wanted != 0) w->callback(wanted);
    }

    run_posted();
    run_due_timers();
}

// The time a step may wait: timeout_ms, or less when a timer is due sooner.
int EventLoop::wait_ms(int timeout_ms) const {
    int wait = timeout_ms;
    if (auto deadline = next_deadline()) {
        const auto until = (*deadline - clk.monotonic()).count();
        const int until_ms = until < 0 ? 0 : static_cast<int>(std::min<long long>(until, 1 << 30));
        if (wait < 0 || until_ms < wait) wait = until_ms;
    }
    return wait;
}

void EventLoop::run_posted() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(posted_mutex);
        work.swap(posted);
    }
    for (auto& fn : work) fn();
}

void EventLoop::run_due_timers() {
    const MonoTime now = clk.monotonic();
    // Collect first: callbacks may start or stop timers. Each due timer runs
    // at most once per step; a late periodic timer does not catch up.
    std::vector<TimerId> due;
    for (auto it = timer_order.begin(); it != timer_order.end() && it->first <= now; ++it)
        due.push_back(it->second);
    for (TimerId id : due) {
        auto it = timers.find(id);
        if (it == timers.end()) continue;
        Timer& t = it->second;
        std::function<void()> callback;
        if (t.interval.count() > 0) {
            unlink_order(id, t.deadline);
            t.deadline += t.interval;
            if (t.deadline <= now) t.deadline = now + t.interval;
            timer_order.emplace(t.deadline, id);
            callback = t.callback; // the timer may be stopped from inside
        } else {
            callback = std::move(t.callback);
            stop_timer(id);
        }
        callback();
    }
}

void EventLoop::run() {
    running = true;
    while (running) dispatch(-1);
}

} // namespace orlo
