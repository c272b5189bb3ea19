/*
 * Tests EventLoop timers against a manual clock, fd watches with changing interest, the hook run
 * before a wait, posting work from another thread, and run/quit on the real clock. dispatch takes
 * a wait bound: 0 never waits, while -1 waits until an fd event, a post, a due timer or a hook
 * that says stop ends the step. Interest set to 0 keeps an fd watched, but takes it out of the
 * epoll set once the outermost step ends.
 */
#include "platform/event_loop.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace orlo;
using namespace std::chrono_literals;

namespace {

struct LoopFixture : ::testing::Test {
    ManualClock clock;
    EventLoop loop{clock};

    // Moves the manual clock on in 1 ms steps, dispatching at each step.
    void run_for(MonoTime span) {
        // The clock moves before each dispatch, so a timer due at exactly t ms fires in the step
        // that reaches t.
        for (auto t = 0ms; t < span; t += 1ms) {
            clock.advance(1ms);
            loop.dispatch(0);
        }
    }
};

TEST_F(LoopFixture, OneShotAndPeriodicTimersFollowTheManualClock) {
    std::vector<std::string> fired;
    // A one-shot due at 250 ms and a periodic timer every 100 ms. The run reaches 100, then 200,
    // 250 and 300, giving tick, tick, once, tick.
    loop.start_timer(250ms, [&] { fired.push_back("once"); });
    loop.start_periodic(100ms, [&] { fired.push_back("tick"); });

    loop.dispatch(0);
    EXPECT_TRUE(fired.empty()) << "nothing is due before the clock moves";

    run_for(99ms);
    EXPECT_TRUE(fired.empty());
    run_for(1ms);
    EXPECT_EQ(fired, (std::vector<std::string>{"tick"}));
    run_for(200ms);
    EXPECT_EQ(fired, (std::vector<std::string>{"tick", "tick", "once", "tick"}));
}

TEST_F(LoopFixture, LatePeriodicTimerFiresOnceAndKeepsItsInterval) {
    int ticks = 0;
    loop.start_periodic(1000ms, [&] { ++ticks; });
    clock.advance(5500ms); // the program was stalled
    loop.dispatch(0);
    // Five missed periods give a single call, not five.
    EXPECT_EQ(ticks, 1);
    loop.dispatch(0);
    EXPECT_EQ(ticks, 1);
    // The next tick comes 1000 ms after the late call, at 6500 ms, instead of catching up at 6000
    // ms.
    run_for(999ms);
    EXPECT_EQ(ticks, 1);
    run_for(1ms);
    EXPECT_EQ(ticks, 2);
}

TEST_F(LoopFixture, StoppingTimersIncludingFromTheirOwnCallback) {
    int a = 0, b = 0;
    EventLoop::TimerId periodic = 0;
    // periodic is captured by reference because its id is assigned only when start_periodic
    // returns, before any callback can run.
    periodic = loop.start_periodic(10ms, [&] {
        if (++a == 2) {
            // Stopping from inside its own callback on the second call, at 20 ms, ends the
            // periodic timer.
            EXPECT_TRUE(loop.stop_timer(periodic));
        }
    });
    const auto once = loop.start_timer(15ms, [&] { ++b; });
    EXPECT_TRUE(loop.stop_timer(once));
    EXPECT_FALSE(loop.stop_timer(once)) << "a stopped timer cannot be stopped again";
    run_for(100ms);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 0);
    // With both timers gone, no deadline remains.
    EXPECT_FALSE(loop.next_deadline().has_value());
}

TEST_F(LoopFixture, TimerStartedInsideACallbackRunsInALaterStep) {
    // A zero-delay timer that restarts itself must not starve the loop.
    std::vector<int> order;
    loop.start_timer(10ms, [&] {
        order.push_back(1);
        // Started during dispatch, this zero-delay timer waits for the next step even though it is
        // already due.
        loop.start_timer(0ms, [&] { order.push_back(2); });
    });
    run_for(10ms);
    EXPECT_EQ(order, (std::vector<int>{1}));
    loop.dispatch(0);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(LoopFixture, NextDeadlineReportsTheEarliestTimer) {
    EXPECT_FALSE(loop.next_deadline().has_value());
    loop.start_timer(300ms, [] {});
    const auto early = loop.start_timer(40ms, [] {});
    // next_deadline is absolute: the clock's monotonic time plus the delay. Stopping the earliest
    // timer exposes the next one.
    EXPECT_EQ(loop.next_deadline(), clock.monotonic() + 40ms);
    loop.stop_timer(early);
    EXPECT_EQ(loop.next_deadline(), clock.monotonic() + 300ms);
}

TEST_F(LoopFixture, FdWatchReportsReadableAndCanBeRemovedFromItsCallback) {
    // The eventfd counter starts at 0, so it is not readable until the write below.
    const int efd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    ASSERT_GE(efd, 0);
    int calls = 0;
    ASSERT_TRUE(loop.watch(efd, EventLoop::Readable, [&](unsigned ev) {
        EXPECT_TRUE(ev & EventLoop::Readable);
        ++calls;
        // The counter is never read, so the fd stays readable and only the unwatch prevents more
        // calls.
        loop.unwatch(efd);
    }));
    loop.dispatch(0);
    EXPECT_EQ(calls, 0) << "not readable yet";
    const std::uint64_t one = 1;
    ASSERT_EQ(write(efd, &one, sizeof one), static_cast<ssize_t>(sizeof one));
    loop.dispatch(0);
    loop.dispatch(0);
    EXPECT_EQ(calls, 1) << "unwatched after the first event although still readable";
    EXPECT_FALSE(loop.is_watched(efd));
    close(efd);
}

TEST_F(LoopFixture, InterestChangesSelectWritable) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    unsigned seen = 0;
    // The fd is watched with no interest at all. The pipe's write end is writable at once, so
    // set_interest alone decides whether Writable is reported.
    ASSERT_TRUE(loop.watch(fds[1], 0, [&](unsigned ev) { seen |= ev; }));
    loop.dispatch(0);
    EXPECT_EQ(seen, 0u) << "no interest, no event";
    ASSERT_TRUE(loop.set_interest(fds[1], EventLoop::Writable));
    loop.dispatch(0);
    EXPECT_EQ(seen, unsigned{EventLoop::Writable});
    loop.unwatch(fds[1]);
    close(fds[0]);
    close(fds[1]);
}

// A reader pausing itself around a nested step (the server reader's
// throttle): the nested step must not call it, and the pause reaches the
// kernel only if it outlasts the outermost step.
TEST_F(LoopFixture, InterestDroppedInsideAStepHoldsEventsUntilResumed) {
    const int efd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    ASSERT_GE(efd, 0);
    const std::uint64_t one = 1;
    // The counter is set and never read, so the fd stays readable for the whole test.
    ASSERT_EQ(write(efd, &one, sizeof one), static_cast<ssize_t>(sizeof one));
    int outer_calls = 0, nested_calls = 0;
    bool nested = false, resume = true;
    ASSERT_TRUE(loop.watch(efd, EventLoop::Readable, [&](unsigned) {
        if (nested) {
            ++nested_calls;
            return;
        }
        ++outer_calls;
        // Interest is dropped before the nested dispatch, and that step must skip this fd although
        // it is still readable.
        ASSERT_TRUE(loop.set_interest(efd, 0));
        nested = true;
        loop.dispatch(0);
        nested = false;
        if (resume) {
            ASSERT_TRUE(loop.set_interest(efd, EventLoop::Readable));
        }
    }));

    loop.dispatch(0);
    EXPECT_EQ(outer_calls, 1);
    EXPECT_EQ(nested_calls, 0) << "a paused fd was reported inside the nested step";
    // Resumed within the same outer step, the fd was kept in the epoll set.
    EXPECT_TRUE(loop.is_armed(efd));
    loop.dispatch(0);
    EXPECT_EQ(outer_calls, 2) << "the resumed fd, still readable, is reported again";

    // This time the pause is still in place when the outermost step ends.
    resume = false;
    loop.dispatch(0);
    EXPECT_EQ(outer_calls, 3);
    EXPECT_FALSE(loop.is_armed(efd)) << "a pause outlasting the step leaves the epoll set";
    pollfd ready{loop.fd(), POLLIN, 0};
    EXPECT_EQ(::poll(&ready, 1, 0), 0) << "the loop's fd stays readable for a paused fd";
    // A further step calls nothing while paused.
    loop.dispatch(0);
    EXPECT_EQ(outer_calls, 3);

    // Resuming restores the fd, and its held readiness is reported on the next step.
    ASSERT_TRUE(loop.set_interest(efd, EventLoop::Readable));
    loop.dispatch(0);
    EXPECT_EQ(outer_calls, 4) << "the data held during the pause is reported once resumed";
    loop.unwatch(efd);
    close(efd);
}

// The hook before a wait: only a step that would wait with nothing ready
// runs it (orlo-cli writes out its gathered text there).
TEST_F(LoopFixture, BeforeWaitRunsOnlyWhenAStepWouldWaitWithNothingReady) {
    const int efd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    ASSERT_GE(efd, 0);
    std::vector<std::string> seen;
    bool go_on = true;
    // The hook returns go_on; false ends the step before it waits.
    loop.set_before_wait([&] {
        seen.push_back("hook");
        return go_on;
    });
    ASSERT_TRUE(loop.watch(efd, EventLoop::Readable, [&](unsigned) {
        std::uint64_t count;
        // Reading the counter resets it, so the fd is not left readable for the next step.
        ASSERT_EQ(read(efd, &count, sizeof count), static_cast<ssize_t>(sizeof count));
        seen.push_back("read");
    }));
    const std::uint64_t one = 1;

    loop.dispatch(0);
    EXPECT_TRUE(seen.empty()) << "a step that does not wait runs no hook";

    ASSERT_EQ(write(efd, &one, sizeof one), static_cast<ssize_t>(sizeof one));
    loop.dispatch(-1);
    EXPECT_EQ(seen, std::vector<std::string>{"read"}) << "something was ready: no hook";

    seen.clear();
    loop.start_timer(0ms, [&] { seen.push_back("timer"); });
    loop.dispatch(-1);
    EXPECT_EQ(seen, std::vector<std::string>{"timer"}) << "a due timer: no hook";

    // Nothing ready: the hook runs, then the step waits, here for the
    // byte a thread writes a little later.
    seen.clear();
    // The writer sleeps 20 ms so the step reaches its wait first. The hook runs, the write ends
    // the wait, and the handler reads.
    std::thread writer([&] {
        std::this_thread::sleep_for(20ms);
        [[maybe_unused]] auto n = write(efd, &one, sizeof one);
    });
    loop.dispatch(-1);
    writer.join();
    EXPECT_EQ(seen, (std::vector<std::string>{"hook", "read"}));

    // A hook that says stop ends the step before it waits: with nothing
    // ready and no timer, this call would otherwise never return.
    seen.clear();
    go_on = false;
    loop.dispatch(-1);
    EXPECT_EQ(seen, std::vector<std::string>{"hook"});
    loop.unwatch(efd);
    close(efd);
}

TEST_F(LoopFixture, PostFromAnotherThreadWakesABlockingDispatch) {
    std::atomic<int> ran{0};
    // Only post is called on the worker thread. The posted task itself runs inside a dispatch on
    // this thread.
    std::thread worker([&] { loop.post([&] { ran = 42; }); });
    // The post wakes the loop: dispatch returns long before its time-out.
    for (int i = 0; i < 50 && ran == 0; ++i) loop.dispatch(100);
    worker.join();
    EXPECT_EQ(ran, 42);
}

TEST_F(LoopFixture, LoopFdBecomesReadableForAForeignLoop) {
    // A foreign loop polls fd() and calls dispatch(0) when it is readable.
    loop.post([] {});
    pollfd p{loop.fd(), POLLIN, 0};
    // The post alone makes fd() readable within one second, and dispatch(0) then runs the posted
    // task.
    ASSERT_EQ(poll(&p, 1, 1000), 1);
    loop.dispatch(0);
}

TEST(RealClockLoop, RunEndsWhenQuitIsCalledFromATimer) {
    RealClock clock;
    EventLoop loop(clock);
    int ticks = 0;
    // On the real clock, the third 1 ms tick calls quit, which makes run return.
    loop.start_periodic(1ms, [&] {
        if (++ticks == 3) loop.quit();
    });
    loop.run();
    EXPECT_EQ(ticks, 3);
}

} // namespace
