// Which catalogue entry a token's text selects: the first name of its
// letter that the text begins with, "(" required for argument names, and
// the names that must stand alone.
#include <gtest/gtest.h>

#include <string>

#include "script/identifiers.h"

namespace orlo {
namespace {

// "name" for a name without arguments, "name(" with arguments, "name ..."
// for following words, "-" for no built-in.
std::string selected(std::string_view text) {
    const IdentifierEntry* e = match_identifier(text);
    if (e == nullptr) return "-";
    switch (e->args) {
    case IdArgs::None: return std::string(e->name);
    case IdArgs::FollowingWords: return std::string(e->name) + " ...";
    case IdArgs::Fixed:
    case IdArgs::Any: break;
    }
    return std::string(e->name) + "(";
}

struct MatchCase {
    const char* text;
    const char* expected;
};

TEST(IdentifierMatch, FirstNameOfTheLetterWins) {
    const MatchCase cases[] = {
        // A shorter name listed first takes the longer text.
        {"crlf", "cr"},
        {"message", "me"},
        {"me,", "me"},
        {"timezone", "timezone"},
        {"timestamp", "timestamp"},
        {"times", "time"},
        {"ddename", "ddename"},
        {"ddex", "dde ..."},
        {"readini", "readini ..."},
        {"reader", "read ..."},
        {"parms", "parms"},
        {"parm2-", "parm"},
        {"snicks", "snicks"},
        {"snick(#a,1)", "snick("},
        {"strip(x)", "strip("},
        {"str(x,2)", "str("},
        {"asctime(1)", "asctime("},
        {"asc(a)", "asc("},
        {"lines(f)", "lines("},
        {"line(@w,1)", "line("},
        // "(" decides between the two forms of one name.
        {"channel", "chan"},
        {"channel(1)", "channel("},
        {"chan(1).topic", "chan("},
        {"chan", "chan"},
        {"address", "address"},
        {"address(n,1)", "address("},
        {"getdir", "getdir"},
        {"getdir(a.txt)", "getdir("},
        {"server(2)", "server("},
        {"servers", "server"},
        {"nick(#a,0)", "nick("},
        {"r(1,2)", "r("},
        {"rand(1,2)", "rand("},
        {"left", "-"},
        // Names that must stand alone.
        {"lf", "lf"},
        {"lfx", "-"},
        {"port", "port"},
        {"port,", "-"},
        {"portal", "-"},
        // "$filename" is no file dialog.
        {"file", "file ..."},
        {"files", "file ..."},
        {"filename", "-"},
        // The Orlo directory names live under "o".
        {"orlodir", "orlodir"},
        {"orloini", "orloini"},
        // Case is ignored; other first characters are no built-in.
        {"ME", "me"},
        {"LeFt(a,1)", "left("},
        {"1abc", "-"},
        {"+", "-"},
        {"", "-"},
        {"mealias", "me"},
        {"myalias", "-"},
        {"xyz", "-"},
    };
    for (const MatchCase& k : cases) EXPECT_EQ(selected(k.text), k.expected) << "$" << k.text;
}

} // namespace
} // namespace orlo
