// Running aliases: nesting, halt and return, custom identifiers, the alias
// command and the place of script errors.
#include "script/alias_lookup.h"
#include "script/script_test_client.h"

namespace orlo::test {
namespace {

using Lines = std::vector<std::string>;

// h1 and h2 test halt, r1 and r2 test return with $result, val is used as an identifier, stop
// halts inside one, d1 and d2 call each other, and self names itself.
constexpr const char* kNesting =
    "h1 { h2 | echo h1 after }\n"
    "h2 { echo h2 | halt | echo h2 after }\n"
    "r1 { r2 | echo r1 got $result }\n"
    "r2 { echo r2 | return the value | echo r2 after }\n"
    "val return got $1-\n"
    "stop { echo stop | halt }\n"
    "d1 return $d2\n"
    "d2 return $d1\n"
    "self return x $+ $self\n";

TEST(AliasRun, HaltStopsEveryCallerReturnOnlyTheAlias) {
    ScriptClient s(false);
    s.load_aliases(kNesting);
    // The halt in h2 ends h2, its caller h1 and the typed line, so only "h2" prints and the run
    // reports kRunHalt. The return in r2 ends only r2, hands "the value" to r1 as $result, and
    // lets the top line go on.
    EXPECT_EQ(s.run("h1 | echo top after"), kRunHalt);
    EXPECT_EQ(s.printed(), Lines{"h2"});
    EXPECT_EQ(s.run("r1 | echo top after"), kRunDone);
    EXPECT_EQ(s.printed(), (Lines{"r2", "r1 got the value", "top after"}));
}

TEST(AliasRun, CustomIdentifiersGiveTheirReturnValue) {
    ScriptClient s(false);
    s.load_aliases(kNesting);
    // $val(a,b) returns "got" plus its joined parameters, giving "got a b". The bare $val has no
    // parameters and gives just "got".
    s.run("echo [ $val(a,b) ] $val");
    EXPECT_EQ(s.printed(), Lines{"got a b got"});
    // A halt inside the identifier's alias stops the command that used it.
    EXPECT_EQ(s.run("echo before $stop after | echo next"), kRunError);
    // The halt ends the whole line, so neither "after" nor "echo next" runs, and the run reports
    // an error.
    EXPECT_EQ(s.printed(), Lines{"stop"});
}

TEST(AliasRun, RecursionEndsAtTheDepthLimitAndAnAliasDoesNotCallItself) {
    ScriptClient s(false);
    s.load_aliases(kNesting);
    // $d1 and $d2 call each other until the depth limit and yield nothing, leaving "a b". Inside
    // self, $self does not call self again, so "x" $+ an empty value gives "x".
    s.run("echo a $d1 b $self c");
    EXPECT_EQ(s.printed(), Lines{"a b x c"});
}

TEST(AliasRun, AnAliasNamedLikeABuiltinCallsTheBuiltin) {
    ScriptClient s(false);
    // The body's own "echo" reaches the built-in command instead of calling the alias again, which
    // would otherwise repeat endlessly.
    s.load_aliases("echo echo own: $1-\n");
    s.run("echo hi there");
    EXPECT_EQ(s.printed(), Lines{"own: hi there"});
}

TEST(AliasRun, TypedLinesRunAliasesWithTheirWordsLiteral) {
    ScriptClient s(false);
    s.load_aliases("greet echo hello $1, from $me\n");
    s.run("/greet bob", nullptr, 0);
    EXPECT_EQ(s.printed(), Lines{"hello bob, from me"});
    // Typed text is not evaluated, so "$me" prints as written, while the same identifier inside an
    // alias body, as in /greet, is evaluated.
    s.run("/echo $me", nullptr, 0);
    EXPECT_EQ(s.printed(), Lines{"$me"});
}

TEST(AliasRun, ScriptErrorsNameTheirLine) {
    ScriptClient s(false);
    s.load_aliases("; first\nbad {\n  echo ok\n  echo $left(x)\n}\n", "my.aliases");
    EXPECT_EQ(s.run("bad"), kRunError);
    EXPECT_EQ(s.printed(), (Lines{"ok", "* Too few parameters: $left (line 4, my.aliases)"}));
}

struct AliasCommandCase {
    const char* description;
    const char* command;
    Lines printed;
    const char* body; // the body of "x" afterwards, null when none
};

class AliasCommand : public ::testing::TestWithParam<AliasCommandCase> {};

TEST_P(AliasCommand, ChangesTheDefinitions) {
    ScriptClient s(false);
    // Both files define "x", and a.txt is loaded first, so a.txt's "echo old" is the visible one.
    // The block alias spans several lines.
    s.load_aliases("x echo old\nblock {\n echo b\n}\n", "a.txt");
    s.load_aliases("x echo shadowed\n", "b.txt");
    const auto& p = GetParam();
    s.run(p.command);
    EXPECT_EQ(s.printed(), p.printed);
    const auto body = find_alias_body(s.c, "x");
    if (p.body == nullptr) {
        EXPECT_FALSE(body.has_value());
    } else {
        ASSERT_TRUE(body.has_value());
        EXPECT_EQ(body->lines, Lines{p.body});
    }
}

const AliasCommandCase kAliasCommands[] = {
    {"replace keeps the first file", "alias x echo new", {"* Replaced \"x\" alias"}, "echo new"},
    {"quiet replace", ".alias x echo new", {}, "echo new"},
    {"remove every definition", "alias x", {"* Removed \"x\" alias"}, nullptr},
    {"remove unknown", "alias nothing", {"* /alias: \"nothing\" alias doesn't exist"}, "echo old"},
    {"block cannot be removed", "alias block", {"* /alias: unable to remove \"block\" alias"}, "echo old"},
    {"add into a named file", "alias b.txt y echo y", {"* Added \"y\" alias"}, "echo old"},
    {"unknown file", "alias c.txt y echo y", {"* /alias: no such file \"c.txt\""}, "echo old"},
    {"file without name", "alias b.txt", {"* /alias: insufficient parameters"}, "echo old"},
    {"no words", "alias", {"* /alias: insufficient parameters"}, "echo old"},
};
INSTANTIATE_TEST_SUITE_P(Table, AliasCommand, ::testing::ValuesIn(kAliasCommands),
                         [](const auto& info) { return case_name(info.param.description); });

// With no alias file loaded there is nowhere to add a definition, so even a well-formed command
// fails.
TEST(AliasCommand, WithNoFileLoadedNothingCanBeAdded) {
    ScriptClient s(false);
    s.run("alias x echo x");
    EXPECT_EQ(s.printed(), Lines{"* /alias: error adding \"x\" alias"});
}

TEST(AliasRun, ServerGetsWhatTheAliasSends) {
    ScriptClient s(true);
    // "#$1" joins the '#' to the first parameter, and each command in the block sends its own line
    // to the server.
    s.load_aliases("hop { join #$1 | msg #$1 bye now }\n");
    s.run("hop orlo");
    EXPECT_EQ(s.sent(), (Lines{"JOIN #orlo", "PRIVMSG #orlo :bye now"}));
}

} // namespace
} // namespace orlo::test
