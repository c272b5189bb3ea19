// Labels met again by a backward goto are the same label; a second line
// with the name stops the script.
#include <gtest/gtest.h>

#include "script/script_test_client.h"

namespace orlo::test {
namespace {

TEST(Labels, BackwardGotoMeetsItsLabelAgainWithoutComplaint) {
    ScriptClient s(false);
    s.load_variables({});
    s.load_aliases("/loop {\n  set %n 0\n  :again\n  inc %n\n  if (%n < 3) goto again\n  echo -s done at %n\n}\n");
    EXPECT_EQ(s.run("/loop", nullptr, 0), kRunDone);
    EXPECT_EQ(s.printed(), std::vector<std::string>{"done at 3"});
}

TEST(Labels, ADuplicateFoundOnTheWayToAForwardLabelStopsTheScript) {
    ScriptClient s(false);
    s.load_aliases("/dup {\n  goto end\n  :mid\n  :MID\n  :end\n  echo -s not reached\n}\n");
    EXPECT_EQ(s.run("/dup", nullptr, 0), kRunError);
    EXPECT_EQ(s.printed(), std::vector<std::string>{"* /goto: error duplicate \"MID\" found"});
    EXPECT_EQ(s.ui.beeps, 1);
}

} // namespace
} // namespace orlo::test
