// Parameter words inside alias bodies and the "$?" entries.
#include "script/script_test_client.h"

namespace orlo::test {
namespace {

struct WordCase {
    const char* params;
    const char* words;
    const char* printed; // "" when nothing is printed
};

// Each kWords row is one run of StandForTheCallersWords.
class ParameterWords : public ::testing::TestWithParam<WordCase> {};

// Runs "echo x <words> y" as an alias body given the parameters.
TEST_P(ParameterWords, StandForTheCallersWords) {
    ScriptClient s(false);
    s.load_aliases(std::string("show echo x ") + GetParam().words + " y\n");
    s.run(std::string("show ") + GetParam().params);
    // Rows whose words come out empty print "x y", so no doubled space is left behind.
    const std::string want = GetParam().printed;
    EXPECT_EQ(s.printed(), std::vector<std::string>{want});
}

// $3-1 gives nothing here, and "#$1" adds "#" only when the word lacks it. A "." after a missing
// word vanishes along with it.
const WordCase kWords[] = {
    {"a b c", "$1", "x a y"},
    {"a b c", "$2-", "x b c y"},
    {"a", "$2-", "x y"},
    {"a b c", "$1-2", "x a b y"},
    {"a b c", "$2-9", "x b c y"},
    {"a b c", "$3-1", "x y"},
    {"a b c", "$0", "x y"},
    {"a b", "$3.", "x y"},
    {"a b c", "$3.", "x c. y"},
    {"a b c", "$2-,", "x b c, y"},
    {"a b c", "$1-2!", "x a b! y"},
    {"a b c", "*1", "x a b c y"},
    {"a b c", "*2-2", "x b y"},
    {"a b c", "#$1", "x #a y"},
    {"#a b c", "#$1", "x #a y"},
    {"a b c", "&$2-", "x &b c y"},
    {"a b c", "$!", "x y"},
    {"a b c", "$!name", "x $name y"},
    {"a b c", "$?2", "x b y"},
};
INSTANTIATE_TEST_SUITE_P(Table, ParameterWords, ::testing::ValuesIn(kWords));

// $$1 without a value fails the whole line, so neither "after" nor the caller's own "echo caller"
// runs.
TEST(ParameterWords, DoubleDollarWithNoValueStopsTheSequence) {
    ScriptClient s(false);
    s.load_aliases("need { echo before | echo got $$1 | echo after }\n");
    EXPECT_EQ(s.run("need | echo caller"), kRunError);
    EXPECT_EQ(s.printed(), std::vector<std::string>{"before"});
    s.run("need it | echo caller");
    EXPECT_EQ(s.printed(), (std::vector<std::string>{"before", "got it", "after", "caller"}));
}

// $* repeats the whole command once for each word.
TEST(ParameterWords, StarRunsTheCommandOncePerWord) {
    ScriptClient s(false);
    s.load_aliases("each echo item $*\n");
    s.run("each a b c");
    EXPECT_EQ(s.printed(), (std::vector<std::string>{"item a", "item b", "item c"}));
}

TEST(ParameterWords, EntriesAskTheUserAndAreRemembered) {
    ScriptClient s(false);
    s.ui.answers = {"typed words", "second"};
    // $? asks with the default prompt and $! repeats the last answer without asking. $?="..." asks
    // with its own text, and the answers are taken in order.
    s.load_aliases("ask { echo got $? | echo again $! | echo named $?=\"Your name please\" }\n");
    s.run("ask");
    EXPECT_EQ(s.printed(), (std::vector<std::string>{"got typed words", "again typed words", "named second"}));
    EXPECT_EQ(s.ui.prompts, (std::vector<std::string>{"Enter required &parameters:", "Your name please"}));
}

TEST(ParameterWords, CancelledEntryIsEmptyAndChannelEntryUsesTheWindow) {
    ScriptClient s(false);
    s.load_aliases("where echo in $?# now\n");
    WindowRecord& chan = s.open("#orlo", WindowKind::Channel);
    s.run("where", &chan);
    EXPECT_EQ(s.printed(), std::vector<std::string>{"in #orlo now"});
    EXPECT_TRUE(s.ui.prompts.empty());
    // In the status window there is no channel, so the user is asked. With no answer left, the
    // entry is empty.
    s.run("where");
    EXPECT_EQ(s.printed(), std::vector<std::string>{"in now"});
    EXPECT_EQ(s.ui.prompts, std::vector<std::string>{"Enter channel name:"});
}

TEST(ParameterWords, EntryInARemoteEventAbandonsTheCommand) {
    ScriptClient s(false);
    s.ui.answers = {"never used"};
    // Run as a remote event, the entry is never asked for and the line fails.
    EXPECT_EQ(docommand(s.c, s.status().hwnd, "echo a $? | echo b", {}, 2), kRunError);
    EXPECT_TRUE(s.ui.prompts.empty());
}

} // namespace
} // namespace orlo::test
