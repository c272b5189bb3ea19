// Text, number and token identifiers with their argument rules, limits and
// edge values.
#include <set>
#include <string>

#include "identifier_test_fixture.h"

namespace orlo::test {
namespace {

using TextIdentifiers = IdentifierTest;

// Each row goes through value(), so the token is matched first and its handler gets the listed
// arguments. Positions count from 1 and searches ignore case: "CA" is found in "abcabc" at 3.
// Matches do not overlap, so "aa" is counted twice in "aaaa". $chr keeps only the low byte of its
// number, so 321 - 256 = 65 gives "A".
TEST_F(TextIdentifiers, SlicesAndSearches) {
    const IdCase cases[] = {
        {"len(", {"abc"}, "3"},
        {"len(", {"$null"}, ""},
        {"left(", {"abcdef", "3"}, "abc"},
        {"left(", {"3", "abcdef"}, "abc"}, // the number first: swapped
        {"left(", {"abc", "9"}, "abc"},
        {"left(", {"abc", "0"}, ""},
        {"left(", {"abc", "-2"}, ""},
        {"left(", {"$null", "2"}, ""},
        {"right(", {"abcdef", "2"}, "ef"},
        {"right(", {"2", "abcdef"}, "ef"},
        {"mid(", {"abcdef", "2", "3"}, "bcd"},
        {"mid(", {"abcdef", "5", "9"}, "ef"},
        {"mid(", {"2", "abcdef", "3"}, "cd"}, // rotated: abcdef,3,2
        {"mid(", {"abc", "4", "1"}, ""},
        {"mid(", {"abc", "0", "1"}, ""},
        {"mid(", {"abc", "1", "0"}, ""},
        {"pos(", {"abcabc", "CA"}, "3"},
        {"pos(", {"abc", "z"}, ""}, // nothing, not 0
        {"pos(", {"ab", "abc"}, ""},
        {"count(", {"aXaxA", "a"}, "3"},
        {"count(", {"aaaa", "aa"}, "2"},
        {"count(", {"abc", "z"}, "0"},
        {"remove(", {"a-b-C-d", "-c"}, "a-b-d"},
        {"replace(", {"a.b.c", ".", "::"}, "a::b::c"},
        {"replace(", {"AbAb", "b", "bb"}, "AbbAbb"}, // no rescan of the new text
        {"replace(", {"abc", "B", "x"}, "axc"},
        {"replace(", {"abc", "$null", "x"}, ""},
        {"upper(", {"aBc-\xe9"}, "ABC-\xe9"}, // ASCII letters only
        {"lower(", {"AbC"}, "abc"},
        {"strip(", {"\x02" "b\x02 \x03" "4,12red\x03 \x1fu\x1f \x16r\x16\x0f"}, "b red u r"},
        {"asc(", {"A"}, "65"},
        {"asc(", {"\xe9"}, "233"},
        {"chr(", {"65"}, "A"},
        {"chr(", {"0"}, ""},
        {"chr(", {"321"}, "A"},
        {"str(", {"ab", "3"}, "ababab"},
        {"str(", {"3", "ab"}, "ababab"},
        {"str(", {"ab", "0"}, ""},
    };
    // Streaming k puts the failing row, as "$token [args] -> expected", into the failure message.
    for (const IdCase& k : cases) EXPECT_EQ(value(k), k.expected) << k;
}

TEST_F(TextIdentifiers, ResultLimits) {
    // $str stops before passing 650 characters.
    EXPECT_EQ(value("str(", {"abc", "1000"}).size(), 648U);
    // Above, three characters repeated 216 times make 648, and a 217th copy would make 651, so
    // $str stops there. Here two copies of 325 land on 650 exactly, which is kept, and the third
    // would pass it.
    EXPECT_EQ(value("str(", {std::string(325, 'x'), "5"}).size(), 650U);
    // $replace stops adding once the result would pass 600.
    std::string pairs;
    // Three hundred "bc" pairs are exactly 600 characters, so replacing 300 "a"s still gives the
    // whole result.
    for (int i = 0; i < 300; ++i) pairs += "bc";
    EXPECT_EQ(value("replace(", {std::string(300, 'a'), "a", "bc"}), pairs);
    // With 400 "a"s the replacements stop at 600 characters, and the last 100 "a"s are dropped
    // rather than copied through.
    const std::string over = value("replace(", {std::string(400, 'a'), "a", "bc"});
    EXPECT_EQ(over.size(), 600U);
    EXPECT_EQ(over.substr(0, 4), "bcbc");
    // The 599 "x"s and the "a" already fill 600, so the "c" that would make 601 is left out.
    EXPECT_EQ(value("replace(", {std::string(599, 'x') + "ab", "b", "c"}), std::string(599, 'x') + "a");
}

// $abs shows at most five decimals, and a non-number counts as 0. $int drops the fraction towards
// zero, so -0.5 gives "0". $round cuts rather than rounds, and when asked for 12 decimals it shows
// 9.
TEST_F(TextIdentifiers, Numbers) {
    const IdCase cases[] = {
        {"abs(", {"-2.5"}, "2.5"},
        {"abs(", {"3"}, "3"},
        {"abs(", {"-0.333333333"}, "0.33333"},
        {"abs(", {"x"}, "0"},
        {"calc(", {"(1+2)*3/4"}, "2.25"},
        {"calc(", {"$null"}, "<error>"},
        {"int(", {"3.99"}, "3"},
        {"int(", {"-3.99"}, "-3"},
        {"int(", {"-0.5"}, "0"},
        {"round(", {"2.567", "1"}, "2.5"}, // the decimals are cut
        {"round(", {"2.567", "2"}, "2.56"},
        {"round(", {"2.5", "0"}, "2"},
        {"round(", {"1", "3"}, "1.000"},
        {"round(", {"1.25", "12"}, "1.250000000"},
        {"longip(", {"1.2.3.4"}, "16909060"},
        {"longip(", {"16909060"}, "1.2.3.4"},
        {"longip(", {"255.255.255.255"}, "4294967295"},
        {"longip(", {"4294967296"}, ""},
        {"longip(", {"1.2.3"}, ""},
        {"longip(", {"1.2.3.256"}, ""},
        {"longip(", {"1.2.3.4.5"}, ""},
        {"cr", {}, "\r"},
        {"crlf", {}, "\rlf"},
        {"lf", {}, "\n"},
        {"null", {}, "$null"},
        {"null,", {}, "$null"},
        {"true", {}, "$true"},
        {"falsely", {}, "$false"},
    };
    for (const IdCase& k : cases) EXPECT_EQ(value(k), k.expected) << k;
}

TEST_F(TextIdentifiers, RandomStaysInItsBoundsEitherWayRound) {
    c.frame.rng.seed(7);
    std::set<std::string> numbers, letters;
    for (int i = 0; i < 300; ++i) {
        numbers.insert(value("rand(", {"5", "3"}));
        numbers.insert(value("r(", {"3", "5"}));
        letters.insert(value("rand(", {"c", "a"}));
    }
    // Bounds may be given in either order and both are included, so every value from 3 to 5 turns
    // up and nothing outside them.
    EXPECT_EQ(numbers, (std::set<std::string>{"3", "4", "5"}));
    EXPECT_EQ(letters, (std::set<std::string>{"a", "b", "c"}));
    EXPECT_EQ(value("rand(", {"-2", "-2"}), "-2");
    EXPECT_EQ(value("rand(", {"$null", "2"}), "");
}

// The last argument is the separator's character code: 46 for ".", 44 for "," and 32 for a space.
// Empty tokens are not counted, so "a..b" has 2 and token 2 of "..a...b.." is "b". A range written
// backwards, such as 3-1, yields only its first token. $addtok and $remtok match
// case-insensitively and rejoin the tokens with single separators.
TEST_F(TextIdentifiers, Tokens) {
    const IdCase cases[] = {
        {"gettok(", {"a.b.c", "2", "46"}, "b"},
        {"gettok(", {"a.b.c", "2-", "46"}, "b.c"},
        {"gettok(", {"a..b", "0", "46"}, "2"},
        {"gettok(", {"a.b.c.d", "2-3", "46"}, "b.c"},
        {"gettok(", {"a.b.c.d", "3-1", "46"}, "c"},
        {"gettok(", {"a.b.c", "2-9", "46"}, "b.c"},
        {"gettok(", {"..a...b..", "2", "46"}, "b"},
        {"gettok(", {"a.b", "3", "46"}, ""},
        {"gettok(", {"a.b", "$null", "46"}, ""},
        {"token(", {"2", "44", "x,y,z"}, "y"},
        {"addtok(", {"a b", "B", "32"}, "a b"},
        {"addtok(", {"a  b", "c", "32"}, "a b c"},
        {"addtok(", {"$null", "c", "44"}, "c"},
        {"findtok(", {"a,b,c", "C", "44"}, "3"},
        {"findtok(", {"a,b,c", "d", "44"}, ""},
        {"instok(", {"a b", "x", "9", "32"}, "a b x"},
        {"instok(", {"a b", "x", "1", "32"}, "x a b"},
        {"instok(", {"a b", "x", "2", "32"}, "a x b"},
        {"instok(", {"a b", "x", "0", "32"}, "a b x"},
        {"remtok(", {"a.b.a", "A", "46"}, "b.a"},
        {"remtok(", {"a..b", "z", "46"}, "a.b"},
        {"reptok(", {"a b c", "B", "x", "32"}, "a x c"},
    };
    for (const IdCase& k : cases) EXPECT_EQ(value(k), k.expected) << k;
}

TEST_F(TextIdentifiers, TokenResultsStopBeforePassing600) {
    const std::string t200(200, 'x');
    const std::string three = t200 + " " + t200 + " " + t200; // 602 characters
    // Two tokens and a separator make 401 characters; the third token would bring the result to
    // 602, so $gettok stops before it.
    EXPECT_EQ(value("gettok(", {three, "1-", "32"}), t200 + " " + t200);
    // 401 + 1 + 200 = 602 passes 600, so the token is not added.
    EXPECT_EQ(value("addtok(", {t200 + " " + t200, t200, "32"}), t200 + " " + t200);
    // 401 + 1 + 198 = 600 exactly, which is allowed.
    EXPECT_EQ(value("addtok(", {t200 + " " + t200, std::string(198, 'y'), "32"}).size(), 600U);
}

TEST_F(TextIdentifiers, ValuesOfTheRunningAlias) {
    // value() passes run to each handler, so the alias values below are read from this object.
    CommandRun alias_run;
    alias_run.params = "  one two  three";
    alias_run.returned = "ret";
    run = &alias_run;
    // Leading and doubled spaces in params are dropped. Text after the number is kept, and "-" and
    // "*" both run to the last word.
    const IdCase cases[] = {
        {"parms", {}, "one two three"},
        {"parms,", {}, "one two three,"},
        {"parm2", {}, "two"},
        {"parm2-", {}, "two three"},
        {"parm2*", {}, "two three"},
        {"parm1-2.", {}, "one two."},
        {"parm3x", {}, "threex"},
        {"parm4.", {}, ""}, // an empty value empties the whole token
        {"parm0", {}, ""},
        {"parm", {}, ""},
        {"result", {}, "ret"},
        {"result.", {}, "ret."},
    };
    for (const IdCase& k : cases) EXPECT_EQ(value(k), k.expected) << k;
    // Once the dispatcher has split the words, they are what counts.
    alias_run.words = {"", "x", "y"};
    // With words_split set, $parm2 reads words[2] and $parms joins from index 1, so the empty
    // first entry does not show and params is no longer read.
    alias_run.words_split = true;
    EXPECT_EQ(value("parms"), "x y");
    EXPECT_EQ(value("parm2"), "y");
    run = nullptr;
    EXPECT_EQ(value("parms"), "");
}

} // namespace
} // namespace orlo::test
