// Evaluation of whole lines: brackets, joins, empty values, identifier
// arguments and their errors, the pass limit.
#include <algorithm>

#include "script/script_test_client.h"

namespace orlo::test {
namespace {

// One line to evaluate and the exact line it must become.
struct EvalCase {
    const char* description;
    const char* line;
    const char* result; // null: evaluation stops
};

class LineEvaluation : public ::testing::TestWithParam<EvalCase> {};

// "nothing" returns an empty value and "hello" returns "hi" plus its first parameter; several rows
// below rely on both.
TEST_P(LineEvaluation, GivesItsLine) {
    ScriptClient s(false);
    s.load_aliases("nothing return\nhello return hi $1\n");
    const EvalCase& e = GetParam();
    const auto got = s.eval(e.line);
    if (e.result == nullptr) {
        EXPECT_FALSE(got.has_value());
    } else {
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, e.result);
    }
}

// $+ joins the tokens on its two sides without a space, but only where evaluation happens. "$ $+
// me" outside brackets stays text as "$me", while inside brackets it becomes the value of $me.
const EvalCase kLines[] = {
    {"own nick", "hello $me there", "hello me there"},
    {"text after a name stays", "$me, hi", "me, hi"},
    {"join outside brackets is text", "$ $+ me", "$me"},
    {"join inside brackets is evaluated", "[ $ $+ me ]", "me"},
    {"join of two values", "$me $+ $me", "meme"},
    {"join at the head is dropped", "$+ a", "a"},
    {"join at the end is dropped", "a $+", "a"},
    {"empty custom value leaves no double space", "a $nothing b", "a b"},
    {"missing parameter word leaves no trace", "a $1 b", "a b"},
    {"literal null stays visible", "a $null b", "a $null b"},
    {"empty brackets vanish", "a [ ] b", "a b"},
    {"doubled bracket is a literal bracket", "[[x ]]y", "[x ]y"},
    {"lone closing bracket is literal", "a ] b", "a ] b"},
    {"nested comma belongs to the inner identifier", "$left($replace(abcabc,b,x),3)", "axc"},
    {"argument evaluated before its identifier", "$upper($me)", "ME"},
    {"identifier behind other text is literal", "<$hello(you)>", "<$hello(you)>"},
    {"custom identifier value", "$hello(you)", "hi you"},
    {"leading braces are dropped", "{ { a", "a"},
    {"spaces collapse", "  a    b  ", "a b"},
    {"only spaces", "   ", ""},
};
INSTANTIATE_TEST_SUITE_P(Lines, LineEvaluation, ::testing::ValuesIn(kLines),
                         [](const auto& info) { return case_name(info.param.description); });

struct ErrorCase {
    const char* line;
    const char* message;
};

class ArgumentErrors : public ::testing::TestWithParam<ErrorCase> {};

// Each bad argument list stops the line and prints exactly one message naming the identifier.
TEST_P(ArgumentErrors, StopTheLineWithTheirMessage) {
    ScriptClient s(false);
    EXPECT_FALSE(s.eval(GetParam().line).has_value());
    EXPECT_EQ(s.printed(), std::vector<std::string>{GetParam().message});
}

const ErrorCase kErrors[] = {
    {"$len( )", "* Invalid format: $len"},
    {"$len(   )", "* Invalid format: $len"},
    {"$left(abc,)", "* Invalid format: $left"},
    {"$left(abc,2", "* Invalid format: $left"},
    {"$left(abc)", "* Too few parameters: $left"},
    {"$left(a,b,c)", "* Too many parameters: $left"},
    {"x $left($len( ),1)", "* Invalid format: $len"},
};
INSTANTIATE_TEST_SUITE_P(Errors, ArgumentErrors, ::testing::ValuesIn(kErrors));

// 600 characters is the largest argument accepted. 601 gives an evaluation error, not a format
// error.
TEST(Evaluation, ArgumentLongerThanItsLimitIsAnEvaluationError) {
    ScriptClient s(false);
    EXPECT_FALSE(s.eval("$len(" + std::string(601, 'x') + ")").has_value());
    EXPECT_EQ(s.printed(), std::vector<std::string>{"* Evaluation error: $len"});
    EXPECT_EQ(s.eval("$len(" + std::string(600, 'x') + ")"), "600");
}

// The message is also shown in the CTCP colour, found by its text among everything the UI showed.
TEST(Evaluation, TokensThatWaitOnEachOtherStopAfterThePassLimit) {
    ScriptClient s(false);
    // $file waits for the words after it; the join waits for $file.
    EXPECT_FALSE(s.eval("$file $+ x").has_value());
    EXPECT_EQ(s.printed(), std::vector<std::string>{"* Error evaluating command!"});
    const auto shown = std::find_if(s.ui.shown.begin(), s.ui.shown.end(),
                                    [](const Shown& x) { return x.text == "* Error evaluating command!"; });
    ASSERT_NE(shown, s.ui.shown.end());
    EXPECT_EQ(shown->colour, s.c.colours.CTCP);
}

// A lone "#" becomes the channel of the window the line runs in. With no window it vanishes, and a
// "#" that begins a word is left as it is.
TEST(Evaluation, ChannelWordIsTheWindowsChannel) {
    ScriptClient s(false);
    WindowRecord& chan = s.open("#orlo", WindowKind::Channel);
    EXPECT_EQ(s.eval("in # now", &chan), "in #orlo now");
    EXPECT_EQ(s.eval("in # now"), "in now");
    EXPECT_EQ(s.eval("#other stays", &chan), "#other stays");
}

// Three 300-character words with two spaces make 902 characters. Only the first two words (601
// characters) come back, so the word that would pass the limit is dropped whole rather than cut.
TEST(Evaluation, LineStopsShortOfItsLimit) {
    ScriptClient s(false);
    const std::string word(300, 'w');
    const auto got = s.eval(word + " " + word + " " + word);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, word + " " + word);
}

} // namespace
} // namespace orlo::test
