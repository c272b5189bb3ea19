// Script runs through the dispatcher with small stand-ins for the
// scripting hooks: aliases, halt and return, if/elseif/else framing, goto.
#include <map>
#include <string>
#include <vector>

#include "commands/command_fixture.h"
#include "core/client.h"
#include "core/text.h"

namespace orlo::test {
namespace {

// Installs the three script hooks: find_alias looks in the aliases map, evaluate replaces $1 and
// $rv, and condition parses "(left op right) command".
class ScriptFlow : public OfflineCommandTest {
protected:
    ScriptFlow() {
        // Names match without regard to case, and the first match in map order wins. nullopt means
        // there is no alias for the name.
        c.script.find_alias = [this](Client&, std::string_view name) -> std::optional<AliasBody> {
            for (auto& [key, lines] : aliases)
                if (equals_nocase(key, name)) return AliasBody{&lines, lines};
            return std::nullopt;
        };
        // $1 and $rv (the last returned value) are enough here.
        c.script.evaluate = [](Client&, CommandRun& r, std::vector<std::string>& tokens, bool&) {
            for (auto& tk : tokens) {
                // words[0] is skipped, so $1 is the second word, or empty when there is none; $rv
                // becomes the value left by the last return.
                if (tk == "$1") tk = r.words.size() > 1 ? r.words[1] : "";
                if (tk == "$rv") tk = r.returned;
            }
            // The hook reports success for every token list and never sets the bool.
            return true;
        };
        // "(a == b)" or "(a != b)" and the rest of the command.
        c.script.condition = [](Client&, CommandRun& r, std::string_view text) {
            ConditionOutcome o;
            // Only the first $1 in the condition text is replaced before parsing.
            std::string with_words(text);
            if (const auto at = with_words.find("$1"); at != std::string::npos)
                with_words.replace(at, 2, r.words.size() > 1 ? r.words[1] : "");
            text = with_words;
            const auto close = text.find(')');
            // A text that does not open with '(' or has no ')' returns the default-constructed
            // outcome.
            if (text.empty() || text.front() != '(' || close == std::string_view::npos) return o;
            const std::string_view cond = text.substr(1, close - 1);
            // The inside is cut at its first two spaces. For example, "a == b" gives left "a",
            // operator "==" and right "b".
            const auto op = cond.find(' ');
            const auto op_end = cond.find(' ', op + 1);
            const std::string_view left = cond.substr(0, op), oper = cond.substr(op + 1, op_end - op - 1),
                                   right = cond.substr(op_end + 1);
            if (oper != "==" && oper != "!=") {
                o.kind = ConditionOutcome::UnknownOperator;
                o.op = oper;
                return o;
            }
            // Equality is compared with whether the operator is "==": equal values under "!=" give
            // False, and differing values under "!=" give True.
            o.kind = (left == right) == (oper == "==") ? ConditionOutcome::True : ConditionOutcome::False;
            // The command is everything after ')', leading space included; for "(a == a)" it is
            // empty, which the framing test expects to be reported as insufficient parameters.
            o.command = std::string(text.substr(close + 1));
            return o;
        };
    }

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& s : shown()) out.push_back(s.text);
        return out;
    }
    // Moves shown_from so that texts() sees only this run's output, then runs the lines through
    // ndocommand on the status window.
    int script(const std::vector<std::string>& lines) {
        shown_from = t.ui.shown.size();
        return ndocommand(c, status().hwnd, lines, {}, 1, 0);
    }

    // Maps alias names to body lines; find_alias reads it on every lookup.
    std::map<std::string, std::vector<std::string>> aliases;
};

TEST_F(ScriptFlow, AliasRunsWithItsParameters) {
    aliases["greet"] = {"echo hello $1"};
    run("/greet world");
    EXPECT_EQ(texts(), std::vector<std::string>{"hello world"});
}

// The alias body calling "echo" runs the builtin rather than the alias again, so the output is one
// bracketed line.
TEST_F(ScriptFlow, AliasCallingItsOwnNameRunsTheBuiltin) {
    aliases["echo"] = {"echo [ $1 ]"};
    run("/echo x");
    EXPECT_EQ(texts(), std::vector<std::string>{"[ x ]"});
}

// halt inside inner ends outer as well, and the run returns kRunHalt. return ends only give, so
// take goes on and reads 42 through $rv.
TEST_F(ScriptFlow, HaltStopsEveryCallerReturnOnlyTheAlias) {
    aliases["inner"] = {"echo inner", "halt", "echo not reached"};
    aliases["outer"] = {"inner", "echo outer not reached"};
    EXPECT_EQ(run("/outer"), kRunHalt);
    EXPECT_EQ(texts(), std::vector<std::string>{"inner"});

    aliases["give"] = {"return 42", "echo not reached"};
    aliases["take"] = {"give", "echo got $rv"};
    EXPECT_EQ(run("/take"), kRunDone);
    EXPECT_EQ(texts(), std::vector<std::string>{"got 42"});
}

// Each argument picks exactly one branch: a braced if, an elseif with its command on the same
// line, or a braced else. "echo end" runs in all three cases.
TEST_F(ScriptFlow, IfElseifElseBlocks) {
    const std::vector<std::string> body = {
        "if ($1 == a) {", "echo is a", "}", "elseif ($1 == b) echo is b", "else {", "echo other", "}", "echo end"};
    aliases["pick"] = body;
    for (const auto& [arg, expected] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"a", {"is a", "end"}}, {"b", {"is b", "end"}}, {"c", {"other", "end"}}}) {
        run("/pick " + arg);
        EXPECT_EQ(texts(), expected) << arg;
    }
}

// Neither "echo one" nor "echo two" runs; skipping ends only at the last "}".
TEST_F(ScriptFlow, ElseBraceLineDoesNotEndASkippedBlock) {
    // "} else {" keeps the depth, so the false block runs on past it.
    EXPECT_EQ(script({"if (a == b) {", "echo one", "} else {", "echo two", "}", "echo three"}), kRunDone);
    EXPECT_EQ(texts(), std::vector<std::string>{"three"});
}

// An unknown operator, an if with no command and no brace, and an unclosed brace each end the run
// with kRunError before any later line.
TEST_F(ScriptFlow, FramingErrorsStopTheRun) {
    EXPECT_EQ(script({"if (a ~ b) echo x", "echo after"}), kRunError);
    EXPECT_EQ(texts(), std::vector<std::string>{"* /if: \"~\" unknown operator"});
    EXPECT_EQ(script({"if (a == a)"}), kRunError);
    EXPECT_EQ(texts(), std::vector<std::string>{"* /if: insufficient parameters"});
    EXPECT_EQ(script({"if (a == b) {", "echo x"}), kRunError);
    EXPECT_EQ(texts(), std::vector<std::string>{"* /if: close bracket not found"});
}

// When find_script_line knows the failing line, its number and its name joined with its extension
// are appended to the error.
TEST_F(ScriptFlow, ScriptErrorNamesItsPlace) {
    c.script.find_script_line = [](Client&, std::string_view line) -> std::optional<ScriptPlace> {
        if (line == "if x echo") return ScriptPlace{7, "aliases", ".ini"};
        return std::nullopt;
    };
    script({"if x echo"});
    EXPECT_EQ(texts(), std::vector<std::string>{"* /if: invalid format (line 7, aliases.ini)"});
}

// A goto also jumps from the middle of a "|"-joined line, skipping "echo no", and the rest of the
// label's own line runs. An unknown label ends the run with an error.
TEST_F(ScriptFlow, GotoForwardAndBack) {
    EXPECT_EQ(script({"goto skip", "echo skipped", ":skip", "echo landed"}), kRunDone);
    EXPECT_EQ(texts(), std::vector<std::string>{"landed"});
    EXPECT_EQ(script({"echo a | goto b | echo no", ":b | echo b"}), kRunDone);
    EXPECT_EQ(texts(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(script({"goto nowhere", "echo x"}), kRunError);
    EXPECT_EQ(texts(), std::vector<std::string>{"* /goto: \"nowhere\" not found"});
}

// Labels are compared without case, so ":TOP" duplicates ":top". The first line has already
// printed "once" before the error stops the run.
TEST_F(ScriptFlow, ALabelNameOnTwoLinesStopsTheScript) {
    EXPECT_EQ(script({":top | echo once", ":TOP", "echo never"}), kRunError);
    EXPECT_EQ(texts(), (std::vector<std::string>{"once", "* /goto: error duplicate \"TOP\" found"}));
}

// Lines starting with ";" or "rem" and a bare label line produce no output and no error.
TEST_F(ScriptFlow, CommentsAndLabelsInScriptsOnly) {
    EXPECT_EQ(script({"; a comment", "rem another", ":label", "echo ran"}), kRunDone);
    EXPECT_EQ(texts(), std::vector<std::string>{"ran"});
}

} // namespace
} // namespace orlo::test
