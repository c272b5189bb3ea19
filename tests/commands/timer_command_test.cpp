// The timer command: starting, listing, replacing and stopping timers, and
// what the once-a-second walk then runs and reports.
#include <string>
#include <vector>

#include "commands/command_fixture.h"
#include "core/client.h"
#include "core/script_timers.h"

namespace orlo::test {
namespace {

// Runs timer commands while connected and drives the once-a-second walk by hand through tick().
class TimerCommand : public CommandTest {
protected:
    // One tick of the main timer, connected; the texts it printed.
    std::vector<std::string> tick(bool online = true) {
        // Only what this tick prints is returned.
        shown_from = t.ui.shown.size();
        run_script_timers(c, online);
        return texts();
    }
    // Timer numbers in stored order; the listing test shows the store kept sorted by number.
    std::vector<int> numbers() const {
        std::vector<int> out;
        for (const ScriptTimer& timer : c.frame.script_timers.timers) out.push_back(timer.number);
        return out;
    }
};

// Three runs one tick apart. The first free number is 1, and after the third run the timer reports
// that it halted and is removed.
TEST_F(TimerCommand, RunsTheGivenTimesThenHalts) {
    run("/timer 3 1 /echo hi");
    EXPECT_EQ(texts(), std::vector<std::string>{"* Timer1 activated"});
    EXPECT_EQ(tick(), std::vector<std::string>{"hi"});
    EXPECT_EQ(tick(), std::vector<std::string>{"hi"});
    EXPECT_EQ(tick(), (std::vector<std::string>{"hi", "* Timer1 halted"}));
    EXPECT_EQ(tick(), std::vector<std::string>{});
    EXPECT_TRUE(c.frame.script_timers.timers.empty());
}

// The leading dot hides "activated". A 3-second delay fires on the third tick, and the count
// restarts after it.
TEST_F(TimerCommand, DelayCountsTicks) {
    run("/.timer2 0 3 /echo every third");
    EXPECT_EQ(texts(), std::vector<std::string>{});
    EXPECT_EQ(tick(), std::vector<std::string>{});
    EXPECT_EQ(tick(), std::vector<std::string>{});
    EXPECT_EQ(tick(), std::vector<std::string>{"every third"});
    EXPECT_EQ(tick(), std::vector<std::string>{});
}

TEST_F(TimerCommand, ListReplaceAndStopByPattern) {
    run("/timers");
    EXPECT_EQ(texts(), std::vector<std::string>{"* No active timers"});
    run("/timer10 0 60 /echo ten");
    run("/timer2 5 30 /echo two");
    // -o with a time of day sets an hour and minute on the timer, shown first in the listing.
    run("/timer1 -o 12:30 1 1 /echo lunch");
    // Timer 2 is replaced rather than joined by a second timer 2.
    run("/timer2 0 45 /echo two again"); // replaces timer 2
    // The store is ascending by number even though timers were created as 10, 2 and then 1.
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2, 10}));
    run("/timers");
    // Each entry shows the time of day, if set, then a repeat count only when it is not zero, then
    // the delay and the command.
    EXPECT_EQ(texts(), (std::vector<std::string>{"* Active timers:", "* Timer1 12:30 1 time(s) 1s delay /echo lunch",
                                                 "* Timer2 45s delay /echo two again",
                                                 "* Timer10 60s delay /echo ten"}));
    run("/timer10");
    EXPECT_EQ(texts(), std::vector<std::string>{"* Timer10 60s delay /echo ten"});
    // The pattern 1* matches both 1 and 10. The halt is reported once, and the next tick prints
    // nothing for either timer.
    run("/timer1* off");
    EXPECT_EQ(texts(), std::vector<std::string>{"* 2 timer(s) matching 1* halted"});
    EXPECT_EQ(tick(), std::vector<std::string>{}) << "stopped by pattern: removed silently";
    EXPECT_EQ(numbers(), std::vector<int>{2});
    // Stopping a number that is not active leaves the other timers as they are.
    run("/timer5 off");
    EXPECT_EQ(numbers(), std::vector<int>{2});
    run("/timers off");
    EXPECT_EQ(texts(), std::vector<std::string>{"* All timers halted"});
    EXPECT_TRUE(numbers().empty());
}

TEST_F(TimerCommand, TheFirstFreeNumberIsTaken) {
    run("/.timer1 0 9 /echo a");
    run("/.timer3 0 9 /echo b");
    // Numbers 1 and 3 are taken, so the gap at 2 is used.
    run("/timer 0 9 /echo c");
    EXPECT_EQ(texts(), std::vector<std::string>{"* Timer2 activated"});
}

// Timer 1 removing itself during the walk does not stop the walk, and timer 2 still runs in the
// same tick.
TEST_F(TimerCommand, ATimerMayStopItself) {
    run("/.timer1 0 1 /timer1 off");
    run("/.timer2 0 1 /echo after");
    EXPECT_EQ(tick(), (std::vector<std::string>{"* Timer1 halted", "after"}));
    EXPECT_EQ(numbers(), std::vector<int>{2});
}

TEST_F(TimerCommand, OnlineTimersEndWithTheConnection) {
    run("/.timer1 0 1 /echo online");
    run("/.timer2 -o 0 1 /echo offline");
    // Offline, timer 1 (without -o) is dropped without a message while the -o timer runs.
    EXPECT_EQ(tick(false), std::vector<std::string>{"offline"});
    EXPECT_EQ(numbers(), std::vector<int>{2});
}

TEST_F(TimerCommand, TimeOfDayTakesOneOrTwoDigitsEachSide) {
    struct Case {
        const char* when;
        int hour, minute;
    };
    for (const Case& k : {Case{"9:05", 9, 5}, Case{"7:5", 7, 5}, Case{"00:00", 0, 0}, Case{"23:59", 23, 59}}) {
        SCOPED_TRACE(k.when);
        // Each case reuses number 1 and replaces the last timer, so the store always holds one.
        EXPECT_EQ(run(std::string("/.timer1 -o ") + k.when + " 1 1 /echo x"), kRunDone);
        ASSERT_EQ(c.frame.script_timers.timers.size(), 1u);
        EXPECT_EQ(c.frame.script_timers.timers.front().hour, k.hour);
        EXPECT_EQ(c.frame.script_timers.timers.front().minute, k.minute);
    }
}

struct TimerError {
    const char* line;
    const char* message;
};

// Bad numbers, hours of 24 or more, minutes of 60 or more, missing or extra digits or parts, a
// sign, a missing command, a zero delay and an inactive number are each refused with their
// message.
const TimerError kErrors[] = {
    {"/timer0 1 1 /echo x", "* /timer: Invalid timer number"},
    {"/timerx 1 1 /echo x", "* /timer: Invalid timer number"},
    {"/timer 24:00 1 1 /echo x", "* /timer: Invalid time specified"},
    {"/timer 25:00 1 1 /echo x", "* /timer: Invalid time specified"},
    {"/timer 12:60 1 1 /echo x", "* /timer: Invalid time specified"},
    {"/timer 12: 1 1 /echo x", "* /timer: Invalid time specified"},
    {"/timer :30 1 1 /echo x", "* /timer: Invalid time specified"},
    {"/timer 1:5x 1 1 /echo x", "* /timer: Invalid time specified"},
    {"/timer x1:30 1 1 /echo x", "* /timer: Invalid time specified"},
    {"/timer +1:30 1 1 /echo x", "* /timer: Invalid time specified"},
    {"/timer 12:030 1 1 /echo x", "* /timer: Invalid time specified"},
    {"/timer 12:30:00 1 1 /echo x", "* /timer: Invalid time specified"},
    {"/timer 12:30 1 1", "* /timer: insufficient parameters"},
    {"/timer 1 0 /echo x", "* /timer: Invalid parameters"},
    {"/timer7", "* /timer: Timer7 is not active"},
};

TEST_F(TimerCommand, Errors) {
    for (const TimerError& e : kErrors) {
        SCOPED_TRACE(e.line);
        EXPECT_EQ(run(e.line), kRunError);
        EXPECT_EQ(texts(), std::vector<std::string>{e.message});
    }
    // No failed command leaves a timer behind.
    EXPECT_TRUE(numbers().empty());
}

} // namespace
} // namespace orlo::test
