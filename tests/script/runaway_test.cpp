// A script that jumps for ever is stopped by a break request or its time
// budget, and the next top-level run starts with a fresh budget.
#include "script/script_test_client.h"

namespace orlo::test {
namespace {

using Lines = std::vector<std::string>;

TEST(RunawayScript, BreakRequestStopsTheLoop) {
    ScriptClient s(false);
    s.load_aliases("spin { :top | goto top }\n");
    int asks = 0;
    s.ui.break_request = [&] { return ++asks > 5; };
    EXPECT_EQ(s.run("spin | echo after"), kRunError);
    EXPECT_EQ(asks, 6);
    EXPECT_EQ(s.printed(), Lines{"* Break: command halted!"});
    for (const Shown& x : s.ui.shown) {
        if (x.text == "* Break: command halted!") {
            EXPECT_EQ(x.colour, s.c.colours.CTCP);
        }
    }
}

TEST(RunawayScript, TenSecondsOfJumpingStopsTheRunOnly) {
    ScriptClient s(false);
    s.load_aliases("spin { :top | goto top }\ncount { :a | goto b | :b | echo done }\n");
    // Each jump takes a second of the manual clock.
    s.ui.break_request = [&] {
        s.clock.advance(std::chrono::seconds(1));
        return false;
    };
    EXPECT_EQ(s.run("spin"), kRunError);
    EXPECT_EQ(s.c.run_budget.jumps, 10u);
    EXPECT_EQ(s.printed(), Lines{"* Break: command halted!"});
    // A new top-level run has its own budget.
    s.run("count");
    EXPECT_EQ(s.printed(), Lines{"done"});
}

} // namespace
} // namespace orlo::test
