#pragma once
// Where the command dispatcher hands work to the scripting language:
// identifier evaluation, alias look-up, conditions and the place of a
// script line for error messages. core/wiring.cpp installs them; while one
// is empty the dispatcher runs typed commands and plain text on its own and
// says so when a script needs what is missing.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orlo {

struct Client;
struct CommandRun;

// An alias found by name: its body lines (the first line is the text after
// the name, or after "{"), and an identity so that an alias may call the
// built-in of its own name.
struct AliasBody {
    const void* id = nullptr;
    std::vector<std::string> lines;
};

// The outcome of the condition after `if`/`elseif`, with any && and ||
// chain already applied. Stopped: evaluating an operand stopped the command
// (the reason was printed or is in run.error).
struct ConditionOutcome {
    enum Kind { True, False, InvalidFormat, UnknownOperator, Ambiguous, Stopped };
    Kind kind = InvalidFormat;
    std::string op;      // the unknown operator, when there was one
    std::string command; // what follows the condition (may start with "{")
};

// Where a line of a loaded script file stands, for " (line %d, %s%s)".
struct ScriptPlace {
    int line = 0;
    std::string name;      // file name without folder or extension
    std::string extension; // with its dot
};

struct ScriptHooks {
    // Replaces identifiers and variables in the tokens of one command, in
    // place. Sets `loop` when a token asked to run the command once per
    // parameter word (the current word is run.loop_word). False stops the
    // run (the evaluator printed why).
    std::function<bool(Client&, CommandRun& run, std::vector<std::string>& tokens, bool& loop)> evaluate;
    // The alias of that name (ASCII case ignored), or nothing.
    std::function<std::optional<AliasBody>(Client&, std::string_view name)> find_alias;
    // Tests the condition at the start of `text` (the command without its
    // `if`/`elseif` word).
    std::function<ConditionOutcome(Client&, CommandRun& run, std::string_view text)> condition;
    // The value a "%variable" label stands for.
    std::function<std::string(Client&, std::string_view variable)> variable;
    // The loaded alias, popup or remote file holding this line.
    std::function<std::optional<ScriptPlace>(Client&, std::string_view line)> find_script_line;

    // Every seam by name, for the check that the wiring left none empty.
    template <class Visit>
    void visit_seams(Visit&& visit) const {
        visit("evaluate", bool(evaluate));
        visit("find_alias", bool(find_alias));
        visit("condition", bool(condition));
        visit("variable", bool(variable));
        visit("find_script_line", bool(find_script_line));
    }
};
static_assert(sizeof(ScriptHooks) == 5 * sizeof(std::function<void()>), "name each seam in visit_seams");

// Brace depth after one script line: every "{" standing as a word (after
// the start, a blank or ":", before a blank or the end) adds 1, every "}"
// standing as a word subtracts 1; comment lines (";" or "rem") change
// nothing.
int countbrackets(std::string_view line, int depth);

// Whether the line is a comment: after leading blanks it begins with ";" or
// the word "rem" (any case).
bool is_comment_line(std::string_view line);

} // namespace orlo
