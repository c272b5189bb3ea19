// Every identifier that reads a number gives a sound value, or nothing, for
// infinite, undefined, out-of-range, huge and negative input.
#include <array>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "identifier_test_fixture.h"

namespace orlo::test {
namespace {

// The inputs, each put where a row writes "X".
constexpr std::array<const char*, 7> kInputs = {
    "inf", "-inf", "nan", "1e400", "99999999999999999999999", "-99999999999999999999999", "-5"};

// The huge input as a double reads it.
const std::string kHuge = "99999999999999991611392";

// One identifier called with each input in turn; values lines up with kInputs by index.
struct EdgeRow {
    const char* token;
    std::vector<std::string> args; // "X" stands for the input
    // One value per input; nullopt: not compared (it depends on the time
    // zone).
    std::array<std::optional<std::string>, kInputs.size()> values;
};

// Replaces every "X" in each argument, e.g. "X-" with "-1" gives "-1-". The search resumes after
// the inserted text, so the input itself is never rescanned.
std::vector<std::string> with_input(std::vector<std::string> args, const std::string& input) {
    for (std::string& a : args)
        for (auto at = a.find('X'); at != std::string::npos; at = a.find('X', at + input.size()))
            a.replace(at, 1, input);
    return args;
}

using NumberEdges = IdentifierTest;

// "ab" repeated 325 times is 650 characters; $str with the huge count gives exactly this much.
TEST_F(NumberEdges, EveryNumberIdentifierGivesASoundValueOrNothing) {
    std::string repeated;
    for (int i = 0; i < 325; ++i) repeated += "ab";
    // Several rows show how each identifier reads the inputs. $asc takes the first character's
    // code: 'i' 105, '-' 45, 'n' 110, '1' 49, '9' 57. $r with infinite or undefined input gives
    // one character, and the huge values become ±9223372036854775807. $calc gives 2 ^ -5 as
    // 0.03125. A huge digit count in $round stops at nine decimals, as in "-0.001000000".
    const EdgeRow rows[] = {
        {"abs(", {"X"}, {"", "", "", "0", kHuge, kHuge, "5"}},
        {"int(", {"X"}, {"", "", "", "0", kHuge, "-" + kHuge, "-5"}},
        {"calc(", {"X"}, {"0", "0", "0", "1", kHuge, "-" + kHuge, "-5"}},
        {"calc(", {"X * 10"}, {"0", "0", "0", "1", "999999999999999983222784", "-999999999999999983222784", "-50"}},
        {"calc(", {"2 ^ X"}, {"2", "2", "2", "2", "", "0", "0.03125"}},
        {"round(", {"X", "2"}, {"", "", "", "0.00", kHuge + ".00", "-" + kHuge + ".00", "-5.00"}},
        {"round(", {"X", "0"}, {"", "", "", "0", kHuge, "-" + kHuge, "-5"}},
        {"round(", {"-0.001", "X"}, {"0", "0", "0", "0.0", "-0.001000000", "0", "0"}},
        {"round(", {"1.5", "X"}, {"1", "1", "1", "1.5", "1.500000000", "1", "1"}},
        {"r(", {"X", "X"}, {"i", "-", "n", "1", "9223372036854775807", "-9223372036854775807", "-5"}},
        {"longip(", {"X"}, {"", "", "", "", "", "", ""}},
        {"chr(", {"X"}, {"", "", "", "\x01", "", "", ""}},
        {"asc(", {"X"}, {"105", "45", "110", "49", "57", "45", "45"}},
        {"duration(", {"X"}, {"", "", "", "1sec", "", "", ""}},
        {"asctime(", {"X"}, {std::nullopt, std::nullopt, std::nullopt, std::nullopt, "", "", ""}},
        {"left(", {"abc", "X"}, {"", "", "", "a", "abc", "", ""}},
        {"right(", {"abc", "X"}, {"", "", "", "c", "abc", "", ""}},
        {"str(", {"ab", "X"}, {"", "", "", "ab", repeated, "", ""}},
        {"mid(", {"abcdef", "X", "2"}, {"", "", "", "ab", "", "", ""}},
        {"mid(", {"abcdef", "2", "X"}, {"", "", "", "b", "bcdef", "", ""}},
        {"addtok(", {"a.b", "x", "X"}, {"", "", "", "a.b\x01x", "", "", ""}},
        {"instok(", {"a.b", "x", "X", "46"}, {"a.b.x", "a.b.x", "a.b.x", "x.a.b", "a.b.x", "a.b.x", "a.b.x"}},
        {"instok(", {"a.b", "x", "1", "X"}, {"", "", "", "x\x01" "a.b", "", "", ""}},
    };
    for (const EdgeRow& row : rows) {
        for (std::size_t i = 0; i < kInputs.size(); ++i) {
            // Rows marked nullopt are skipped for that input.
            if (!row.values[i]) continue;
            const std::vector<std::string> args = with_input(row.args, kInputs[i]);
            EXPECT_EQ(value(row.token, args), *row.values[i]) << "$" << row.token << " with " << kInputs[i];
        }
    }
}

// An item number below 1 other than 0 names no item: a negative one gives
// nothing, never the count that 0 asks for.
TEST_F(NumberEdges, NegativeItemNumbersGiveNothing) {
    // One operator, one voiced and one plain nick with none selected, which fixes the counts in
    // the table below (e.g. $nvnick 1, $nopnick 2, $snick 0).
    window("#c", WindowKind::Channel, "@op +v n");
    window("@list", WindowKind::CustomList);
    struct Row {
        const char* token;
        std::vector<std::string> args; // "X" stands for the item number
        std::string count;             // the value for 0
    };
    // Each row's count is what item number 0 must give. The $server count is read from the client,
    // since the server list is filled elsewhere.
    const Row rows[] = {
        {"gettok(", {"a b c", "X", "32"}, "3"},    {"gettok(", {"a b c", "X-", "32"}, "3"},
        {"token(", {"X", "32", "a b c"}, "3"},     {"nick(", {"#c", "X"}, "3"},
        {"opnick(", {"#c", "X"}, "1"},             {"vnick(", {"#c", "X"}, "1"},
        {"nvnick(", {"#c", "X"}, "1"},             {"nopnick(", {"#c", "X"}, "2"},
        {"snick(", {"#c", "X"}, "0"},              {"chan(", {"X"}, "1"},
        {"query(", {"X"}, "0"},                    {"comchan(", {"op", "X"}, "1"},
        {"ial(", {"*", "X"}, "0"},                 {"ialchan(", {"*", "#c", "X"}, "0"},
        {"ignore(", {"X"}, "0"},                   {"server(", {"X"}, std::to_string(c.server.servers.servers.size())},
        {"script(", {"X"}, "0"},                   {"findfile(", {dir.path(), "*", "X"}, "0"},
        {"line(", {"@list", "X"}, "0"},            {"sline(", {"@list", "X"}, "0"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(value(row.token, with_input(row.args, "0")), row.count) << "$" << row.token;
        for (const char* negative : {"-1", "-2"})
            EXPECT_EQ(value(row.token, with_input(row.args, negative)), "") << "$" << row.token << " with " << negative;
    }
}

// A fixed seed makes the run repeatable. Bounds are passed high first, and every result must parse
// as a long long within the bounds, with the huge side clamped to ±LLONG_MAX.
TEST_F(NumberEdges, RandomNumbersStayInsideHugeBounds) {
    c.frame.rng.seed(11);
    for (const auto& [low, high] : {std::pair{"5", "99999999999999999999999"}, std::pair{"-99999999999999999999999", "-5"}}) {
        for (int i = 0; i < 50; ++i) {
            const std::string v = value("rand(", {high, low});
            ASSERT_FALSE(v.empty());
            const long long n = std::stoll(v);
            EXPECT_GE(n, std::string(low) == "5" ? 5 : -std::numeric_limits<long long>::max()) << v;
            EXPECT_LE(n, std::string(high) == "-5" ? -5 : std::numeric_limits<long long>::max()) << v;
        }
    }
}

// The largest double has 309 integer digits; with ".00" the result is 312 characters long.
TEST_F(NumberEdges, TheLargestDoubleRoundsToAllItsDigits) {
    const std::string v = value("round(", {"1.7976931348623157e308", "2"});
    EXPECT_EQ(v.size(), 309U + 3U);
    EXPECT_EQ(v.substr(0, 5), "17976");
    EXPECT_EQ(v.substr(v.size() - 3), ".00");
}

} // namespace
} // namespace orlo::test
