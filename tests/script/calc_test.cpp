// The expression calculator and the five-decimal number form.
#include <gtest/gtest.h>

#include "remote/remote_file.h"
#include "script/calc.h"
#include "script/calc_number.h"
#include "script/variables.h"
#include "support/test_client.h"

namespace orlo::test {
namespace {

struct CalcCase {
    const char* expression;
    const char* value;
    bool ok;
};

std::ostream& operator<<(std::ostream& os, const CalcCase& k) { return os << k.expression; }

class CalcTest : public ::testing::TestWithParam<CalcCase> {
protected:
    CalcTest() {
        // Gives the fixture three variables: a plain number, a word, and a number followed by
        // letters.
        EXPECT_TRUE(t.dir.write("remote.ini", "[variables]\nn0=%n 4\nn1=%word abc\nn2=%num 2.5xyz\n"));
        loadremotes(t.c);
    }
    IrcTestClient t;
};

TEST_P(CalcTest, ValueAndSuccess) {
    const CalcCase& k = GetParam();
    // calc_value gives the printed result, and calculate's ok flag tells whether the whole
    // expression parsed.
    EXPECT_EQ(calc_value(t.c, k.expression), k.value);
    EXPECT_EQ(calculate(t.c, k.expression).ok, k.ok);
}

// * and / bind tighter than + and -, and ^ binds tighter than *. Minus and divide group from the
// left, so 10 - 2 - 3 is 5, and signs may stand before a number.
INSTANTIATE_TEST_SUITE_P(Precedence, CalcTest, ::testing::Values(
    CalcCase{"1 + 2 * 3", "7", true},
    CalcCase{"(1 + 2) * 3", "9", true},
    CalcCase{"((2))", "2", true},
    CalcCase{"10 - 2 - 3", "5", true},
    CalcCase{"64 / 4 / 2", "8", true},
    CalcCase{"2 * 3 ^ 2", "18", true},
    CalcCase{"1+2*3", "7", true},
    CalcCase{"-3 + 5", "2", true},
    CalcCase{"2 * -3", "-6", true},
    CalcCase{"+4", "4", true}));

// % keeps the sign of the left operand (-10 % 4 is -2, 10 % -4 is 2). Results round to five
// decimals, so 2 / 3 shows 0.66667 and 0.000001 shows 0, and reading "1.2.3" stops at the second
// dot.
INSTANTIATE_TEST_SUITE_P(Operators, CalcTest, ::testing::Values(
    CalcCase{"2 ^ 10", "1024", true},
    CalcCase{"2 ^ 0.5", "1.41421", true},
    CalcCase{"2 ^ 3 ^ 2", "8", true},
    CalcCase{"10 % 4", "2", true},
    CalcCase{"-10 % 4", "-2", true},
    CalcCase{"10 % -4", "2", true},
    CalcCase{"7 / 2", "3.5", true},
    CalcCase{"1 / 3", "0.33333", true},
    CalcCase{"2 / 3", "0.66667", true},
    CalcCase{"0.000001", "0", true},
    CalcCase{"-0.000001", "0", true},
    CalcCase{"1.50000", "1.5", true},
    CalcCase{"100", "100", true},
    CalcCase{"1.2.3", "1.2", true}));

// Variable names ignore case. An unset or non-numeric variable counts as 0, while "2.5xyz"
// contributes its leading 2.5. An identifier such as $calc or $me is not evaluated here and counts
// as 0, and "5 % %n" is 5 modulo 4.
INSTANTIATE_TEST_SUITE_P(Words, CalcTest, ::testing::Values(
    CalcCase{"%n * 2", "8", true},
    CalcCase{"(%n)", "4", true},
    CalcCase{"%N + 1", "5", true},
    CalcCase{"%missing + 1", "1", true},
    CalcCase{"%word + 1", "1", true},
    CalcCase{"%num * 2", "5", true},
    CalcCase{"$calc(1 + 1) + 3", "3", true},
    CalcCase{"$me + 1", "1", true},
    CalcCase{"5 % %n", "1", true}));

// A failed parse keeps what was computed before the failure.
INSTANTIATE_TEST_SUITE_P(Failures, CalcTest, ::testing::Values(
    CalcCase{"", "0", false},
    CalcCase{"5 + ()", "5", false},
    CalcCase{"1 + (2 + 3", "1", false},
    CalcCase{"(2 + 3", "5", false},
    CalcCase{"8 / 0", "8", false},
    CalcCase{"3 + 8 % 0", "3", false},
    CalcCase{"4 * a", "4", false},
    CalcCase{"abc", "0", false},
    CalcCase{"6 )", "6", true},
    CalcCase{"6 7", "6", true}));

TEST(CalcNumber, IsFloat) {
    // A string counts as a float only with an optional single sign, digits and at most one dot,
    // and at least one digit. Spaces, exponents and hex are rejected.
    for (const char* yes : {"0", "010", "-5", "+5", "1.5", ".5", "5.", "-0.25"}) EXPECT_TRUE(isfloat(yes)) << yes;
    for (const char* no : {"", "-", ".", "1.2.3", "1e5", " 1", "1 ", "abc", "--1", "0x10"})
        EXPECT_FALSE(isfloat(no)) << no;
}

TEST(CalcNumber, ReadNumberTakesTheLeadingNumber) {
    // Leading spaces are skipped and an exponent is read, unlike in isfloat. When no number starts
    // the text, the result is 0.
    EXPECT_EQ(read_number("  12abc"), 12);
    EXPECT_EQ(read_number("-2.5"), -2.5);
    EXPECT_EQ(read_number("+3"), 3);
    EXPECT_EQ(read_number("1e3"), 1000);
    EXPECT_EQ(read_number("abc"), 0);
    EXPECT_EQ(read_number("--1"), 0);
    EXPECT_EQ(read_number(""), 0);
}

TEST(CalcNumber, FormatTrimsAndRefusesNonFinite) {
    // Output uses plain fixed notation even for 1e20, rounds to five decimals and trims trailing
    // zeros. Infinite and NaN values give no text at all.
    EXPECT_EQ(format_number(3), "3");
    EXPECT_EQ(format_number(-1.5), "-1.5");
    EXPECT_EQ(format_number(1e20), "100000000000000000000");
    EXPECT_EQ(format_number(0.123456), "0.12346");
    EXPECT_EQ(format_number(HUGE_VAL), std::nullopt);
    EXPECT_EQ(format_number(std::nan("")), std::nullopt);
}

} // namespace
} // namespace orlo::test
