// A script that loops for ever, by goto or by aliases and identifiers that
// call each other, is stopped by a break request, its step budget or its
// time budget; the next top-level run starts with a fresh budget.
#include "script/script_test_client.h"

namespace orlo::test {
namespace {

using Lines = std::vector<std::string>;

const Lines kHalted{"* Break: command halted!"};

TEST(RunawayScript, BreakRequestStopsTheLoop) {
    ScriptClient s(false);
    s.load_aliases("spin { :top | goto top }\n");
    int asks = 0;
    s.ui.break_request = [&] { return ++asks > 5; };
    // One ask per command: spin, :top, then each goto.
    EXPECT_EQ(s.run("spin | echo after"), kRunError);
    EXPECT_EQ(asks, 6);
    EXPECT_EQ(s.printed(), kHalted);
    EXPECT_EQ(s.ui.beeps, 1);
    for (const Shown& x : s.ui.shown) {
        if (x.text == "* Break: command halted!") {
            EXPECT_EQ(x.colour, s.c.colours.CTCP);
        }
    }
}

TEST(RunawayScript, TenSecondsStopTheRunOnly) {
    ScriptClient s(false);
    s.load_aliases("spin { :top | goto top }\ncount { :a | goto b | :b | echo done }\n");
    // Each step takes a second of the manual clock.
    s.ui.break_request = [&] {
        s.clock.advance(std::chrono::seconds(1));
        return false;
    };
    EXPECT_EQ(s.run("spin"), kRunError);
    EXPECT_EQ(s.c.run_budget.steps, 10u);
    EXPECT_EQ(s.printed(), kHalted);
    // A new top-level run has its own budget.
    s.run("count");
    EXPECT_EQ(s.printed(), Lines{"done"});
}

// Recursion without goto: each alias or identifier calls the other twice,
// so the calls double with every level up to the depth limit.
struct Runaway {
    const char* name;
    const char* aliases;
    const char* script;
};

class RunawayRecursion : public ::testing::TestWithParam<Runaway> {};

TEST_P(RunawayRecursion, StopsAtTheStepBudgetAndUnwindsEveryLevel) {
    const Runaway& k = GetParam();
    ScriptClient s(false);
    s.load_aliases(k.aliases);
    s.c.run_budget.limits.steps = 2000;
    EXPECT_EQ(s.run(k.script), kRunError);
    EXPECT_EQ(s.c.run_budget.steps, 2001u);
    // Printed once, however many levels unwind; nothing after it runs.
    EXPECT_EQ(s.printed(), kHalted);
    EXPECT_EQ(s.c.run_budget.open, 0);

    // The next run is not stopped.
    EXPECT_EQ(s.run("echo next"), kRunDone);
    EXPECT_EQ(s.printed(), Lines{"next"});
}

TEST_P(RunawayRecursion, BreakRequestStopsIt) {
    const Runaway& k = GetParam();
    ScriptClient s(false);
    s.load_aliases(k.aliases);
    int asks = 0;
    s.ui.break_request = [&] { return ++asks == 500; };
    EXPECT_EQ(s.run(k.script), kRunError);
    EXPECT_EQ(asks, 500);
    EXPECT_EQ(s.printed(), kHalted);
}

TEST_P(RunawayRecursion, TimeBudgetStopsIt) {
    const Runaway& k = GetParam();
    ScriptClient s(false);
    s.load_aliases(k.aliases);
    s.c.run_budget.limits.time = std::chrono::milliseconds(50);
    s.ui.break_request = [&] {
        s.clock.advance(std::chrono::milliseconds(1));
        return false;
    };
    EXPECT_EQ(s.run(k.script), kRunError);
    EXPECT_EQ(s.c.run_budget.steps, 50u);
    EXPECT_EQ(s.printed(), kHalted);
}

INSTANTIATE_TEST_SUITE_P(Scripts, RunawayRecursion,
                         ::testing::Values(Runaway{"Aliases", "clear { clearall | clearall }\nclearall { clear | clear }\n",
                                                   "clearall | echo after"},
                                           Runaway{"Identifiers", "e1 return $e2 $+ $e2\ne2 return $e1 $+ $e1\n",
                                                   "echo -s $e1 | echo after"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace orlo::test
