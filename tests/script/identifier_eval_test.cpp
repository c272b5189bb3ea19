// Built-in identifiers inside whole evaluated lines: nesting, what the
// matching order does to the rest of a token, properties, argument counts.
#include "irc/nick_list.h"
#include "script/script_test_client.h"

namespace orlo::test {
namespace {

// A line evaluated in channel #a and its expected result.
struct IdentifierCase {
    const char* description;
    const char* line;
    const char* result; // null: evaluation stops with an error
};

// The token is matched against the known identifiers and the rest is kept as text. "$crlf" becomes
// $cr then "lf", and "$channel" becomes $chan ("#a") then "nel". "$null," keeps no rest at all.
const IdentifierCase kIdentifierLines[] = {
    {"nested replace inside left", "$left($replace(abab,b,c),3)", "aca"},
    {"token range", "$gettok(a.b.c,2-,46)", "b.c"},
    {"token count skips empty tokens", "$gettok(a..b,0,46)", "2"},
    {"calculator", "$calc(2 * (3 + 4))", "14"},
    {"calculator argument that reads empty stops", "a $calc(%unset) b", nullptr},
    {"calculator reads an unset variable inside as 0", "a $calc(1 + %unset) b", "a 1 b"},
    {"cr then the rest", "$crlf", "\rlf"},
    {"alone name with more text is an alias", "a $portal b", "a b"},
    {"null keeps no rest", "$null,", "$null"},
    {"channel without parenthesis", "$channel", "#anel"},
    {"numbered channel property", "$chan(1).topic", "news"},
    {"nick count", "$nick(#a,0)", "2"},
    {"nick by number", "$nick($chan,2)", "v"},
    {"position absent is nothing", "a $pos(abc,z) b", "a b"},
    {"empty argument value empties the result", "$left($null,2) x", "x"},
    {"parameter words of a custom identifier", "$args(p q r)", "q r / p q r / p."},
    {"too few arguments", "$left(abc)", nullptr},
    {"too many arguments", "$mid(a,1,2,3)", nullptr},
};
// #a has topic "news" and nicks op (operator) and v, giving $nick(#a,0) = 2. The "args" alias
// shows $parm2-, $parms and $parm1 for "p q r". A stopped line is compared as "<stopped>".
TEST(IdentifierLines, EvaluateInAChannelWindow) {
    ScriptClient s(false);
    s.load_aliases("args return $parm2- / $parms / $parm1.\n");
    WindowRecord& a = s.open("#a", WindowKind::Channel);
    a.topic = "news";
    add_nicks(s.c, a, "@op v");
    for (const IdentifierCase& e : kIdentifierLines) {
        const std::optional<std::string> got = s.eval(e.line, &a);
        EXPECT_EQ(got.value_or("<stopped>"), e.result != nullptr ? e.result : "<stopped>") << e.description;
    }
}

} // namespace
} // namespace orlo::test
