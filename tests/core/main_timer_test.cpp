// The main timer: its guard and the script-timer walk it drives.
#include <gtest/gtest.h>

#include "support/test_client.h"
#include "core/frame.h"
#include "core/main_timer.h"
#include "display/window_close.h"
#include "display/window_maker.h"

namespace orlo {
namespace {

// A call to ProcessMainTimer made while a tick is running returns at once: the job ran once, not
// twice, and the guard is cleared afterwards so a later tick runs normally.
TEST(MainTimer, ATickInsideARunningTickDoesNothing) {
    test::TestClient t;
    Client& c = t.c;
    int runs = 0;
    c.frame.jobs.timed_ignores = [&](Client& cl) {
        ++runs;
        ProcessMainTimer(cl); // a job whose dialog let the timer in again
    };
    // A nonzero bpsa that reads 0 afterwards shows the outer tick did its work.
    c.receive.bpsa = 17;
    ProcessMainTimer(c);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(c.receive.bpsa, 0);
    EXPECT_FALSE(c.frame.main_timer_guard);
    ProcessMainTimer(c);
    EXPECT_EQ(runs, 2);
}

// start_frame puts the main timer on the event loop, and each simulated second dispatches it once,
// giving three runs in three seconds.
TEST(MainTimer, TimerOneTicksOnceASecondOnTheLoop) {
    test::TestClient t;
    int runs = 0;
    t.c.frame.jobs.ident_timer = [&](Client&) { ++runs; };
    start_frame(t.c);
    t.seconds(3);
    EXPECT_EQ(runs, 3);
}

// Without a connection the tick skips jobs such as notify_poll.
TEST(MainTimer, OnlineJobsWaitForAConnection) {
    test::TestClient t;
    int online = 0;
    t.c.frame.jobs.notify_poll = [&](Client&) { ++online; };
    ProcessMainTimer(t.c);
    EXPECT_EQ(online, 0);
}

struct ScriptTimerWalk : ::testing::Test {
    // Marks each timer offline so it runs without a connection, and returns the stored timer so a
    // test can change its fields after adding it.
    ScriptTimer& add(int number, WindowHandle hwnd, int reps, int interval = 1) {
        ScriptTimer timer;
        timer.number = number;
        timer.command = "cmd" + std::to_string(number);
        timer.hwnd = hwnd;
        timer.reps = reps;
        timer.interval = interval;
        timer.offline = true;
        return add_script_timer(c.frame.script_timers, timer);
    }

    test::TestClient t;
    Client& c = t.c;
    std::vector<std::pair<std::string, WindowHandle>> ran; // command, window
};

// The first tick runs the timer in #a, whose command closes #a; the second tick runs it in the
// status window.
TEST_F(ScriptTimerWalk, ATimerThatClosesItsWindowFiresNextInTheStatusWindow) {
    const WindowHandle chan = MakeNewWindow(c, "#a", WindowKind::Channel, 0);
    add(1, chan, 0);
    c.frame.script_timers.run = [&](Client& cl, std::uint32_t hwnd, const ScriptTimer& timer) {
        ran.emplace_back(timer.command, hwnd);
        if (hwnd == chan) (void)closewindow(cl, chan);
    };
    ProcessMainTimer(c);
    ProcessMainTimer(c);
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_EQ(ran[0].second, chan);
    EXPECT_EQ(ran[1].second, c.windows.statwin);
}

// With two repetitions and an interval of two ticks, six ticks run the command twice; the timer is
// then removed and reports "* Timer3 halted" in the status window.
TEST_F(ScriptTimerWalk, RepetitionsEndTheTimerWithItsReport) {
    add(3, c.windows.statwin, 2, 2).report = true;
    c.frame.script_timers.run = [&](Client&, std::uint32_t hwnd, const ScriptTimer& timer) {
        ran.emplace_back(timer.command, hwnd);
    };
    for (int i = 0; i < 6; ++i) ProcessMainTimer(c);
    EXPECT_EQ(ran.size(), 2u);
    EXPECT_TRUE(c.frame.script_timers.timers.empty());
    ASSERT_EQ(t.ui.shown.size(), 1u);
    EXPECT_EQ(t.ui.shown[0].window, test::kStatus);
    EXPECT_EQ(t.ui.shown[0].text, "* Timer3 halted");
}

// The first timer removes itself from the front of the list while running, and the walk still
// reaches timer 2 in the same tick.
TEST_F(ScriptTimerWalk, ATimerDeletedByItsOwnCommandLetsTheNextOneRun) {
    add(1, c.windows.statwin, 0);
    add(2, c.windows.statwin, 0);
    c.frame.script_timers.run = [&](Client& cl, std::uint32_t hwnd, const ScriptTimer& timer) {
        ran.emplace_back(timer.command, hwnd);
        if (timer.number == 1) cl.frame.script_timers.timers.pop_front();
    };
    ProcessMainTimer(c);
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_EQ(ran[1].first, "cmd2");
    EXPECT_EQ(c.frame.script_timers.timers.size(), 1u);
}

// A timer not marked offline is removed without running while there is no connection, and the
// offline timer still runs.
TEST_F(ScriptTimerWalk, OnlineTimersEndWhileNotConnected) {
    add(1, c.windows.statwin, 0).offline = false;
    add(2, c.windows.statwin, 0);
    c.frame.script_timers.run = [&](Client&, std::uint32_t hwnd, const ScriptTimer& timer) {
        ran.emplace_back(timer.command, hwnd);
    };
    ProcessMainTimer(c);
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0].first, "cmd2");
    EXPECT_EQ(c.frame.script_timers.timers.size(), 1u);
}

TEST_F(ScriptTimerWalk, ATimeOfDayWaitsForItsMinuteOrTheNext) {
    struct Case {
        int hour, minute; // the timer's time of day
        int now_hour, now_minute;
        bool starts;
    };
    // A time-of-day timer starts in its own minute or the minute after, even across the hour or
    // midnight, as 23:59 at 0:00 shows; two minutes late or an hour late it does not.
    for (const Case tc : {Case{10, 30, 10, 30, true}, Case{10, 30, 10, 31, true}, Case{10, 30, 10, 32, false},
                          Case{10, 59, 11, 0, true}, Case{23, 59, 0, 0, true}, Case{10, 30, 11, 30, false}}) {
        SCOPED_TRACE(std::to_string(tc.hour) + ":" + std::to_string(tc.minute) + " at " + std::to_string(tc.now_hour) +
                     ":" + std::to_string(tc.now_minute));
        c.frame.script_timers.timers.clear();
        // Only the hour and minute of the current date change, and seconds are set to zero, so
        // each case's wall clock lands at the start of that minute.
        std::tm when = local_time(t.clock.wall());
        when.tm_hour = tc.now_hour;
        when.tm_min = tc.now_minute;
        when.tm_sec = 0;
        t.clock.set_wall(std::mktime(&when));
        ScriptTimer& timer = add(1, c.windows.statwin, 0);
        timer.hour = tc.hour;
        timer.minute = tc.minute;
        int fired = 0;
        c.frame.script_timers.run = [&](Client&, std::uint32_t, const ScriptTimer&) { ++fired; };
        ProcessMainTimer(c);
        EXPECT_EQ(fired, tc.starts ? 1 : 0);
    }
}

} // namespace
} // namespace orlo
