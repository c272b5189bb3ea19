// Conditions of if/elseif: operators, value rules, cutting comparisons and
// the && / || chain. Operands go through a small stand-in evaluator that
// reads "%" words from a table and records what it was asked to evaluate.
#include <gtest/gtest.h>

#include <map>

#include "display/window_maker.h"
#include "irc/nick_list.h"
#include "irc/protection_lists.h"
#include "script/conditions.h"
#include "script/script_test_client.h"
#include "support/test_client.h"

namespace orlo::test {
namespace {

using Tokens = std::vector<std::string>;

struct Case {
    const char* condition;
    const char* result;
};

class ConditionsTest : public ::testing::Test {
protected:
    // Opens #room with an operator, a voiced user and a plain member, plus a query window named
    // someone. It then adds masks to the ignore (ctcp), auto (#room) and protect lists, which the
    // isignore, isauto and isprotect cases read.
    ConditionsTest() {
        WindowRecord& chan = *c.windows.findhwnd(MakeNewWindow(c, "#room", WindowKind::Channel, 0));
        (void)set_member(c, chan, "opper", kOperator);
        (void)set_member(c, chan, "voicer", kVoiced);
        (void)set_member(c, chan, "plain", kMember);
        (void)MakeNewWindow(c, "someone", WindowKind::Query, 0);
        std::string mask = "bad!*@*";
        arignore(c, 1, mask, ",ctcp", 0, false);
        mask = "friend!*@*.example";
        arauto(c, 1, mask, "#room", false);
        mask = "pal";
        arprotect(c, 1, mask, "", false);
    }

    // Variables for the stand-in evaluator; unset and empty ones read "$null".
    std::map<std::string, std::string> vars{{"%zero", "0"}, {"%zz", "00"}, {"%word", "Hello"}, {"%empty", ""}};
    Tokens evaluated; // every word the evaluator saw

    // Records every word it sees. It fails at once on "$stop" and replaces each word that starts
    // with '%' by its table value, or by "$null" when the word is unset or empty. Other words pass
    // through unchanged.
    bool evaluate(Tokens& words) {
        for (auto& w : words) {
            evaluated.push_back(w);
            if (w == "$stop") return false;
            if (w.empty() || w.front() != '%') continue;
            const auto it = vars.find(w);
            w = it == vars.end() || it->second.empty() ? "$null" : it->second;
        }
        return true;
    }

    // Clears the record first, so each check sees only the words evaluated for its own condition.
    ConditionOutcome test(std::string_view text) {
        evaluated.clear();
        return test_condition(c, text, [this](Tokens& w) { return evaluate(w); });
    }

    // "true", "false" or the failure, for compact tables.
    std::string outcome(std::string_view text) {
        const ConditionOutcome o = test(text);
        switch (o.kind) {
        case ConditionOutcome::True: return "true";
        case ConditionOutcome::False: return "false";
        case ConditionOutcome::InvalidFormat: return "invalid";
        case ConditionOutcome::UnknownOperator: return "unknown " + o.op;
        case ConditionOutcome::Ambiguous: return "ambiguous";
        case ConditionOutcome::Stopped: return "stopped";
        }
        return "?";
    }

    // Each condition followed by a command.
    void check(std::initializer_list<Case> cases) {
        // Appends a command so that each condition is cut the way it would be in an if line.
        for (const Case& k : cases) EXPECT_EQ(outcome(std::string(k.condition) + " echo"), k.result) << k.condition;
    }

    IrcTestClient t;
    Client& c = t.c;
};

TEST_F(ConditionsTest, ValueRules) {
    // Two numbers compare as numbers (010 equals 10, and 10 is not below 9). Any other pair
    // compares as text without regard to case, so "10" sorts before "9a" and "[" before "a". ===
    // and !== compare case-sensitively.
    check({
        {"(5 < 10)", "true"},       {"(abc < abd)", "true"},  {"(ABC == abc)", "true"},
        {"(010 == 10)", "true"},    {"(10 < 9)", "false"},    {"(10 < 9a)", "true"},
        {"(-1.5 < -1)", "true"},    {"(b > A)", "true"},      {"([ < a)", "true"},
        {"(2 >= 2)", "true"},       {"(2 <= 1)", "false"},    {"(x = X)", "true"},
        {"(x === y)", "false"},     {"(x != y)", "true"},     {"(x !== x)", "false"},
    });
}

TEST_F(ConditionsTest, SingleOperandTruth) {
    // A lone operand is false only when it is $null, exactly "0" or $false in any case, so "00"
    // and "-0" are true.
    check({
        {"(%unset)", "false"}, {"(%zero)", "false"}, {"(%zz)", "true"},   {"(%word)", "true"},
        {"(%empty)", "false"}, {"($FALSE)", "false"}, {"($true)", "true"}, {"(-0)", "true"},
    });
}

TEST_F(ConditionsTest, DivisibilityAndNegation) {
    check({
        {"(3 // 12)", "true"},   {"(12 // 3)", "false"},  {"(0 // 5)", "false"},  {"(a // 5)", "false"},
        {"(2.5 // 5)", "true"},  {"(3 \\\\ 12)", "false"}, {"(5 \\\\ 12)", "true"}, {"(0 \\\\ 0)", "true"},
        {"(1 !> 2)", "false"},   {"(3 !> 2)", "true"},    {"(3 !// 12)", "true"},
        {"(x !isin xyz)", "false"}, {"(Y isin xyz)", "true"}, {"(a !isin xyz)", "true"},
        {"(x* iswm XYZ)", "true"}, {"(x* !iswm abc)", "true"},
    });
}

TEST_F(ConditionsTest, OneOperandOperators) {
    // An isnum range can be "low-high", "low-", "-high" or a single number that must match
    // exactly. A $null operand fails isnum, so !isnum is true for it. isletter needs every
    // character to be a letter, drawn from the given set when one is supplied.
    check({
        {"(5 isnum)", "true"},      {"(5a isnum)", "false"},    {"(5 isnum 1-10)", "true"},
        {"(5 isnum 6-)", "false"},  {"(5 isnum -5)", "true"},   {"(5 isnum 5)", "true"},
        {"(5 isnum 4)", "false"},   {"(11 isnum 1-10)", "false"}, {"(5 !isnum 6-)", "true"},
        {"(%unset isnum)", "false"}, {"(%unset !isnum)", "true"}, {"(%unset ischan)", "false"},
        {"(abc isletter)", "true"}, {"(1bc isletter)", "false"}, {"(abc isletter xya)", "true"},
        {"(abc isletter xyz)", "false"},
        {"(#ROOM ischan)", "true"}, {"(#other ischan)", "false"}, {"(someone ischan)", "false"},
        {"(anyone isnotify)", "false"}, {"(anyone !isnotify)", "true"},
    });
}

TEST_F(ConditionsTest, ChannelAndListOperators) {
    // ischan and ison look only at open channel windows, matching without regard to case, so the
    // query window someone is never a channel. isignore can be narrowed to a type, and isauto to a
    // channel.
    check({
        {"(opper ison #room)", "true"},   {"(PLAIN ison #Room)", "true"}, {"(nobody ison #room)", "false"},
        {"(opper ison #none)", "false"},  {"(someone ison someone)", "false"},
        {"(opper isop #room)", "true"},   {"(voicer isop #room)", "false"}, {"(voicer isvo #room)", "true"},
        {"(plain !isvo #room)", "true"},
        {"(bad!u@h isignore)", "true"},   {"(bad!u@h isignore ctcp)", "true"},
        {"(bad!u@h isignore private)", "false"}, {"(good!u@h isignore)", "false"},
        {"(friend!u@h.example isauto)", "true"}, {"(friend!u@h.example isauto #room)", "true"},
        {"(friend!u@h.example isauto #other)", "false"}, {"(stranger!u@h isauto)", "false"},
        {"(pal isprotect)", "true"},      {"(PAL isprotect #any)", "true"}, {"(other isprotect)", "false"},
    });
}

TEST_F(ConditionsTest, FormatErrors) {
    // A missing right operand or a bare '!' is invalid. An unknown operator is reported with its
    // '!' kept. When the left operand is $null the comparison is false, or true under '!', before
    // the operator is checked, while "x $op b" reports it.
    check({
        {"(a ==)", "invalid"},     {"(a !)", "invalid"},      {"(a ! b)", "invalid"},
        {"(a > )", "invalid"},     {"()", "invalid"},         {"(a <> b)", "unknown <>"},
        {"(a foo b)", "unknown foo"}, {"(a !foo b)", "unknown !foo"},
        {"(%unset $op b)", "false"}, {"(%unset !$op b)", "true"}, {"(x $op b)", "unknown $op"},
        {"($stop == 1)", "stopped"},
    });
}

TEST_F(ConditionsTest, ChainsRunLeftToRight) {
    // The chain is read strictly left to right with no precedence: (true && false) || true is
    // true, and (true || false) && false is false. After a false &&, the next comparison is
    // skipped, so its unknown operator goes unreported. After a true && it is evaluated and
    // reported.
    check({
        {"(a == a) && (b == c) || (d == d)", "true"},
        {"(a == a) || (b == c) && (d == e)", "false"},
        {"(a == b) && (c == c)", "false"},
        {"(a == b) || (c == c)", "true"},
        {"(a == a) && (b == b) && (c == c)", "true"},
        {"(a == b) || (a == c) || (a == a)", "true"},
        {"(a == b) && (b == b) || (c == c)", "true"},
        {"(a == b) && (x foo y) || (c == c)", "true"},
        {"(a == a) && (x foo y)", "unknown foo"},
    });
}

TEST_F(ConditionsTest, SkippedComparisonsAreNotEvaluated) {
    EXPECT_EQ(outcome("(a == b) && ($x == $y) || (%word == hello) echo"), "true");
    // "$x == $y" was skipped after the false &&, so the evaluator never saw it.
    EXPECT_EQ(evaluated, (Tokens{"a", "==", "b", "%word", "==", "hello"}));
    // After a true ||, the rest up to the command is skipped, so "$stop" never runs.
    EXPECT_EQ(outcome("(a == a) || ($stop == 1) echo"), "true");
}

// The command is returned as raw text. Without parentheses the condition is the first three words.
// In "(x ischan extra)" the operand after a one-operand operator goes into the command, with its
// closing parenthesis removed.
TEST_F(ConditionsTest, TheCommandFollowsTheConditionUnevaluated) {
    struct Cut {
        const char* text;
        const char* command;
    };
    const Cut cuts[] = {
        {"($1 == hi) echo yes", "echo yes"},
        {"((a == a)) echo $nick", "echo $nick"},
        {"( a == a ) echo", "echo"},
        {"a == a echo yes %word", "echo yes %word"},
        {"(a == a) { echo yes }", "{ echo yes }"},
        {"a == a { echo", "{ echo"},
        {"(%word ischan) echo", "echo"},
        {"(x ischan extra) echo", "extra echo"},
        {"(a == a) || (b == b) echo", "echo"},
        {"(a == b) && (b == b) { x }", "{ x }"},
        {"(a == b) && b == b { x }", "{ x }"},
    };
    for (const Cut& k : cuts) {
        const ConditionOutcome o = test(k.text);
        EXPECT_TRUE(o.kind == ConditionOutcome::True || o.kind == ConditionOutcome::False) << k.text;
        EXPECT_EQ(o.command, k.command) << k.text;
    }
    (void)test("a == b echo $x %word");
    // Only the three condition words are evaluated, and the command's "$x" and "%word" are left
    // for later.
    EXPECT_EQ(evaluated, (Tokens{"a", "==", "b"}));
}

// Skipping to the end after a true || leaves no command, which is ambiguous. A false && with
// nothing after it is simply false with an empty command.
TEST_F(ConditionsTest, ASkipToTheEndWhileTrueIsAmbiguous) {
    EXPECT_EQ(outcome("(a == a) || b == c"), "ambiguous");
    EXPECT_EQ(outcome("(a == a) || (b == c)"), "ambiguous");
    const ConditionOutcome o = test("(a == b) && (b == c)");
    EXPECT_EQ(o.kind, ConditionOutcome::False);
    EXPECT_EQ(o.command, "");
}

TEST(ConditionParts, CompareModes) {
    // In mode 0 the result is 0 for less, 1 for equal and 2 for greater, with numbers compared as
    // numbers and text without regard to case. In mode 1 it is 1 only when the second value is a
    // multiple of a non-zero first value.
    EXPECT_EQ(compare("9", "10", 0), 0);
    EXPECT_EQ(compare("9", "10a", 0), 2);
    EXPECT_EQ(compare("1.0", "1", 0), 1);
    EXPECT_EQ(compare("abc", "ABC", 0), 1);
    EXPECT_EQ(compare("b", "a", 0), 2);
    EXPECT_EQ(compare("3", "12", 1), 1);
    EXPECT_EQ(compare("5", "12", 1), 0);
    EXPECT_EQ(compare("x", "12", 1), 0);
    EXPECT_EQ(compare("0", "12", 1), 0);
}

TEST(ConditionParts, CountParens) {
    // Each '(' adds one and each ')' subtracts one from the starting count, so "($len($1)" from 0
    // gives 1. Lines beginning with ';' or "rem" leave the count unchanged.
    EXPECT_EQ(countparens("($len($1)", 0), 1);
    EXPECT_EQ(countparens("a))", 2), 0);
    EXPECT_EQ(countparens("; (((", 1), 1);
    EXPECT_EQ(countparens("rem (", 0), 0);
}

TEST(ConditionParts, GetNextComparison) {
    struct Cut {
        Tokens in;
        Tokens comparison;
        Tokens rest;
        bool parenthesised;
    };
    const Cut cuts[] = {
        {{"($len($1)", ">", "3)", "echo"}, {"$len($1)", ">", "3"}, {"echo"}, true},
        {{"((a", "==", "b))", "&&", "(c)"}, {"a", "==", "b"}, {"&&", "(c)"}, true},
        {{"((a", "==", "b)", "&&", "c)"}, {"a", "==", "b"}, {"&&", "c"}, true},
        {{"(a", "==", "b", "echo"}, {"(a", "==", "b", "echo"}, {}, false},
        {{"a", "==", "b", "||", "c"}, {"a", "==", "b"}, {"||", "c"}, false},
        {{"(a", "&&", "b)", "x"}, {"a"}, {"&&", "b", "x"}, true},
        {{"()", "x"}, {}, {"x"}, true},
    };
    for (const Cut& k : cuts) {
        Tokens tokens = k.in;
        const Comparison cut = getnextcomparison(tokens);
        EXPECT_EQ(cut.tokens, k.comparison) << k.in[0];
        EXPECT_EQ(tokens, k.rest) << k.in[0];
        EXPECT_EQ(cut.parenthesised, k.parenthesised) << k.in[0];
    }
}


// Conditions, variables and $calc run through the dispatcher and the
// evaluator.
class ConditionsRunTest : public ::testing::Test {
protected:
    // %zero and %zz hold "0" and "00", so the dispatcher's truth rules can be checked against the
    // ones tested above.
    ConditionsRunTest() { s.load_variables({"%x 5", "%zero 0", "%zz 00", "%name Bob"}); }
    ScriptClient s{false};
};

TEST_F(ConditionsRunTest, BranchesFollowTheCondition) {
    struct Run {
        const char* script;
        Tokens printed;
    };
    const Run runs[] = {
        {"if (%x == 5) echo yes | else echo no", {"yes"}},
        {"if (%x == 6) echo yes | elseif (%zz) echo zz | else echo no", {"zz"}},
        {"if (%zero) echo yes | else echo no", {"no"}},
        {"if (%unset) echo yes | else echo no", {"no"}},
        {"if (010 == 10) echo yes", {"yes"}},
        {"if (%name == bob) && (%x isnum 1-10) echo both", {"both"}},
        {"if (a == a) && (b == c) || (d == d) echo yes | else echo no", {"yes"}},
        {"if %x == 5 echo is %x", {"is 5"}},
        {"if (%x > 4) { echo block | echo still } | echo after", {"block", "still", "after"}},
        {"if (%x > 5) { echo block } | else { echo other }", {"other"}},
        {"if ($calc(%x * 2) == 10) echo calc", {"calc"}},
    };
    for (const Run& r : runs) {
        EXPECT_EQ(s.run(r.script), kRunDone) << r.script;
        EXPECT_EQ(s.printed(), r.printed) << r.script;
    }
}

TEST_F(ConditionsRunTest, ErrorsStopTheScript) {
    struct Run {
        const char* script;
        const char* message;
    };
    const Run runs[] = {
        {"if (a foo b) echo x | echo after", "* /if: \"foo\" unknown operator"},
        {"if (a ==) echo x | echo after", "* /if: invalid format"},
        {"if (a == a) || (b == b) | echo after", "* /if: ambiguous format"},
        {"if (a == b) echo x | elseif (a !) echo y | echo after", "* /elseif: invalid format"},
    };
    for (const Run& r : runs) {
        EXPECT_EQ(s.run(r.script), kRunError) << r.script;
        EXPECT_EQ(s.printed(), Tokens{r.message}) << r.script;
    }
}

TEST_F(ConditionsRunTest, AnEmptyCalculatorArgumentStopsTheScriptQuietly) {
    // The empty $calc stops the line with no message, after "before" has already printed. Inside a
    // condition it stops the script before anything prints.
    EXPECT_EQ(s.run("echo before | echo a $calc(%unset) | echo after"), kRunError);
    EXPECT_EQ(s.printed(), Tokens{"before"});
    EXPECT_EQ(s.run("if ($calc(%unset) == 0) echo zero | echo after"), kRunError);
    EXPECT_EQ(s.printed(), Tokens{});
}

TEST_F(ConditionsRunTest, VariablesChangeAsTheScriptRuns) {
    // (A number first would be echo's colour.)
    EXPECT_EQ(s.run("%y = 5 + 3 | echo y %y"), kRunDone);
    EXPECT_EQ(s.printed(), Tokens{"y 8"});
    // The loop repeats through goto until %n reaches 5.
    EXPECT_EQ(s.run("set %n 0 | :top | inc %n | if (%n < 5) goto top | echo n %n"), kRunDone);
    EXPECT_EQ(s.printed(), Tokens{"n 5"});
    // %t starts at 5, and dec by 2 leaves 3, whose square is 9. After unset, %t prints as nothing,
    // so the words print as "a b".
    EXPECT_EQ(s.run("set %t %x | dec %t 2 | echo t %t $calc(%t ^ 2) | unset %t | echo a %t b"), kRunDone);
    EXPECT_EQ(s.printed(), (Tokens{"t 3 9", "a b"}));
}

} // namespace
} // namespace orlo::test
