/*
 * Runs typed and script lines as commands. ndocommand fills a CommandRun for the call. For typed
 * modes, it turns a line that does not start with "/" or the command character into a plain
 * message. Otherwise a Runner walks the lines. It splits script lines at " | ", handles comments
 * and labels, searches forward for goto targets, frames if/elseif/else and skips false blocks by
 * bracket depth. It has the script hooks evaluate the tokens, then runs the first word as an alias
 * (through a nested ndocommand at depth + 1), a built-in, or a server command. All of this
 * position and framing state lives in the CommandRun and Runner, and errors are printed by the
 * ndocommand whose run stored them.
 */
#include "commands/dispatcher.h"

#include <algorithm>
#include <optional>

#include "commands/builtin_table.h"
#include "commands/run_budget.h"
#include "commands/command_handlers.h"
#include "core/client.h"
#include "core/text.h"
#include "display/print.h"
#include "script/script_hooks.h"

namespace orlo {

namespace {

// Script errors are kept with this byte in place of their leading "*"
// until showerror prints them.
constexpr char kErrorMark = 0x04;

// Commands split only at a bar with a blank on each side, so "a|b" stays one command.
constexpr std::string_view kSeparator = " | ";

// Returns the whole string when there is no blank. Leading blanks are not skipped, so callers trim
// first.
std::string_view first_word(std::string_view s) { return s.substr(0, s.find(' ')); }

// The text after the first word, leading blanks skipped.
std::string_view after_first_word(std::string_view s) {
    const auto blank = s.find(' ');
    return blank == std::string_view::npos ? std::string_view{} : skip_blanks(s.substr(blank));
}

// "echo a | echo b" gives "echo a" and "echo b". A trailing separator leaves an empty last
// command, which run skips.
std::vector<std::string> split_commands(std::string_view line) {
    std::vector<std::string> out;
    for (;;) {
        const auto at = line.find(kSeparator);
        out.emplace_back(line.substr(0, at));
        if (at == std::string_view::npos) return out;
        line.remove_prefix(at + kSeparator.size());
    }
}

// Words of a command line: runs of blanks count as one, except in a line
// beginning "set ", where every blank separates and empty words keep the
// spacing.
std::vector<std::string> command_words(std::string_view line) {
    // Example: "set %x a  b" gives set, %x, a, an empty word, and b, so the value's double blank
    // survives.
    if (line.size() < 4 || !equals_nocase(line.substr(0, 4), "set ")) return split_blanks(line);
    std::vector<std::string> out;
    for (;;) {
        const auto end = line.find(' ');
        out.emplace_back(line.substr(0, end));
        if (end == std::string_view::npos) return out;
        line.remove_prefix(end + 1);
    }
}

// Evaluated tokens joined with single blanks, at most kCommandLineMax
// characters; a token that would pass the limit is dropped, and `cut` says
// so.
std::string join_tokens(const std::vector<std::string>& tokens, bool& cut) {
    // A dropped token does not end the joining: a shorter token after it is still added if it
    // fits. Empty tokens add nothing, not even a blank.
    std::string line;
    cut = false;
    for (const auto& t : tokens) {
        if (t.empty()) continue;
        const std::size_t need = line.size() + (line.empty() ? 0 : 1) + t.size();
        if (need > kCommandLineMax) {
            cut = true;
            continue;
        }
        if (!line.empty()) line += ' ';
        line += t;
    }
    return line;
}

// The text after the first "{" that stands as a word, or nothing.
std::optional<std::string_view> findopenbracket(std::string_view s) {
    // The brace must stand alone, preceded by the start, a blank or ':' and followed by the end or
    // a blank. "x {y" and "x{" do not count.
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '{') continue;
        const bool starts = i == 0 || s[i - 1] == ' ' || s[i - 1] == ':';
        const bool ends = i + 1 == s.size() || s[i + 1] == ' ';
        if (starts && ends) return s.substr(i + 1);
    }
    return std::nullopt;
}

// One Runner per ndocommand call. skip_depth persists across lines, so a false block may span many
// lines.
class Runner {
public:
    Runner(Client& c, CommandRun& r, const std::vector<std::string>& lines) : c(c), r(r), lines(lines) {}

    int run();

private:
    int run_command(std::string_view command, bool literal);
    int frame_and_evaluate(std::string_view command);
    int run_condition(std::string_view word, std::string_view rest);
    int evaluate_and_look_up(std::string_view command);
    int look_up(std::string line, bool cut = false);
    int run_builtin(std::vector<std::string> words, bool quiet, bool cut);
    int script_error(std::string text);
    void skip_block_from(std::string_view after_brace);
    bool label(std::string_view command);

    Client& c;
    CommandRun& r;
    const std::vector<std::string>& lines;
    int skip_depth = 0;                  // > 0 while a false block is skipped
    std::string skip_error;              // the framing word of that block
    std::vector<std::string> commands;   // the current line's commands
};

// Always returns kRunError. The failing line's text is recorded so that showerror can find its
// place in the loaded script files.
int Runner::script_error(std::string text) {
    if (!text.empty() && text.front() == '*') text.front() = kErrorMark;
    r.error = std::move(text);
    r.error_line = r.at.line < lines.size() ? lines[r.at.line] : std::string{};
    return kRunError;
}

// Counting starts at depth 1 for the opening brace. If the same command also closes the block, the
// depth returns to 0 and no later command is skipped.
void Runner::skip_block_from(std::string_view after_brace) { skip_depth = countbrackets(after_brace, 1); }

// A ":label" command: registered, and the end of a forward search for it.
bool Runner::label(std::string_view command) {
    // The label is the first word after ':'. A name met again on the same line, as when a jump
    // returns there, is accepted. The same name on another line stops the run.
    std::string_view name = first_word(skip_blanks(command.substr(1)));
    const auto known = std::find_if(r.labels.begin(), r.labels.end(),
                                    [&](const RunLabel& l) { return equals_nocase(l.name, name); });
    if (known == r.labels.end()) {
        r.labels.push_back({std::string(name), r.at});
    } else if (known->at.line != r.at.line) {
        // Two labels of one name would make every goto to it ambiguous.
        Pp(c, c.status_window(), "* /goto: error duplicate \"" + std::string(name) + "\" found", c.colours.INFO);
        c.ui.beep();
        return false;
    }
    std::string value(name);
    // A label written as a %variable is matched by the first word of the variable's value.
    if (!name.empty() && name.front() == '%' && c.script.variable)
        value = std::string(first_word(c.script.variable(c, name)));
    if (!r.goto_search.empty() && equals_nocase(value, r.goto_search)) r.goto_search.clear();
    return true;
}

// r.at.line advances only once a line is finished. `again` retakes the current line, either from
// command 0 after the switch to script mode or from the command after a jump target.
int Runner::run() {
    r.at = {};
    while (r.at.line < lines.size()) {
        const std::string_view line = lines[r.at.line];
        const bool script = r.mode == 1 || r.mode == 2;
        commands = script ? split_commands(line) : std::vector<std::string>{std::string(line)};
        bool again = false; // the line is taken again ("//"), or a goto moved
        for (; r.at.command < commands.size(); ++r.at.command) {
            std::string_view cmd = skip_blanks(commands[r.at.command]);
            // In typed mode a leading "//" switches to script mode and the line is parsed again,
            // so its " | " separators now split it. On that second pass the "//" is stripped
            // below.
            if (r.mode == 0 && cmd.substr(0, 2) == "//") {
                r.mode = 1;
                again = true;
                break;
            }
            bool literal = false;
            // "//" makes the command evaluated. A single "/" in typed mode marks it literal, so it
            // goes straight to look_up, bypassing skipping, labels and if framing. In script mode
            // a single "/" is only dropped.
            if (cmd.substr(0, 2) == "//") {
                cmd.remove_prefix(2);
            } else if (!cmd.empty() && cmd.front() == '/') {
                cmd.remove_prefix(1);
                literal = r.mode == 0;
            }
            if (cmd.empty()) continue;
            // The run-step budget is checked before each command, and a failing check ends the run
            // with an error.
            if (!run_step(c)) return kRunError;
            const int result = run_command(cmd, literal);
            // kRunGoto counts as success. The goto_search that run_builtin set makes run_command
            // pass over the following commands until the label appears.
            if (result != kRunDone && result != kRunGoto) return result;
            if (r.jump) {
                // Execution goes on after the label.
                r.jump = false;
                r.at = r.jump_to;
                ++r.at.command;
                again = true;
                break;
            }
        }
        if (again) continue;
        ++r.at.line;
        r.at.command = 0;
    }
    // Both checks come after the last line: an unclosed block is reported with its framing word,
    // and an unfinished goto search is printed in the run's window.
    if (skip_depth > 0) return script_error("* /" + skip_error + ": close bracket not found");
    if (!r.goto_search.empty()) {
        Pp(c, c.windows.findhwnd(r.hwnd), "* /goto: \"" + r.goto_search + "\" not found", c.colours.INFO);
        return kRunError;
    }
    return kRunDone;
}

// The order matters. Literals run even inside skipped blocks. Skipped commands only adjust the
// bracket depth, so their labels are never registered. Labels are still handled during a goto
// search so the search can end, while every other command is passed over.
int Runner::run_command(std::string_view cmd, bool literal) {
    if (literal) return look_up(std::string(cmd));
    if (skip_depth > 0) {
        skip_depth = countbrackets(cmd, skip_depth);
        return kRunDone;
    }
    if (cmd.front() == ';' || is_comment_line(cmd)) return kRunDone;
    if (cmd.front() == ':') return label(cmd) ? kRunDone : kRunError;
    if (!r.goto_search.empty()) return kRunDone;
    return frame_and_evaluate(cmd);
}

// if/elseif/else framing, then evaluation and look-up.
int Runner::frame_and_evaluate(std::string_view cmd) {
    split_run_words(r); // $1, $2 ... of the alias, from the first evaluated command on
    const std::string_view word = first_word(cmd);
    const std::string_view rest = after_first_word(cmd);
    // if_state is 2 after a false condition, 1 while a condition is being evaluated, and 0
    // otherwise. Only after a false condition does elseif test and else run its command. Any other
    // command resets the state, so an else must directly follow its if.
    if (equals_nocase(word, "if") || (equals_nocase(word, "elseif") && r.if_state == 2))
        return run_condition(equals_nocase(word, "if") ? "if" : "elseif", rest);
    if (equals_nocase(word, "else") && r.if_state == 2) {
        r.if_state = 0;
        if (rest.empty()) return script_error("* /else: insufficient parameters");
        return evaluate_and_look_up(rest);
    }
    // An else or elseif that follows a true or absent condition is ignored. If it opens a "{"
    // block, that block is skipped.
    if (equals_nocase(word, "else") || equals_nocase(word, "elseif")) {
        r.if_state = 0;
        if (auto after = findopenbracket(rest)) {
            skip_error = equals_nocase(word, "else") ? "else" : "elseif";
            skip_block_from(*after);
        }
        return kRunDone;
    }
    r.if_state = 0;
    return evaluate_and_look_up(cmd);
}

// A true condition runs its command at once. A "{" there is erased by evaluation, so the block's
// following commands simply run. A false condition sets if_state to 2 and, if the command starts
// with a standalone "{", skips the block.
int Runner::run_condition(std::string_view word, std::string_view rest) {
    const std::string name(word);
    if (rest.empty()) return script_error("* /" + name + ": insufficient parameters");
    if (!c.script.condition) return script_error("* /" + name + ": conditions are not available");
    r.if_state = 1;
    const ConditionOutcome o = c.script.condition(c, r, rest);
    switch (o.kind) {
    case ConditionOutcome::InvalidFormat:
        return script_error("* /" + name + ": invalid format");
    case ConditionOutcome::UnknownOperator:
        return script_error(o.op.empty() ? "* /" + name + ": unknown operator"
                                         : "* /" + name + ": \"" + o.op + "\" unknown operator");
    case ConditionOutcome::Ambiguous:
        return script_error("* /" + name + ": ambiguous format");
    case ConditionOutcome::Stopped:
        // A stopped condition reports whatever error the hook left in r.error, or fails silently
        // when it left none.
        return r.error.empty() ? kRunError : script_error(std::move(r.error));
    case ConditionOutcome::True:
    case ConditionOutcome::False:
        break;
    }
    const std::string_view command = skip_blanks(o.command);
    if (command.empty()) return script_error("* /" + name + ": insufficient parameters");
    if (o.kind == ConditionOutcome::True) {
        r.if_state = 0;
        return evaluate_and_look_up(command);
    }
    r.if_state = 2;
    if (first_word(command) == "{") {
        skip_error = name;
        skip_block_from(command.substr(1));
    }
    return kRunDone;
}

// Without an evaluate hook the tokens go through unchanged, apart from the erased braces. If the
// evaluator asks for a loop, every word of r.params is run from a fresh copy of the original
// tokens with r.loop_word set to that word. The loop stops at the first result other than
// kRunDone.
int Runner::evaluate_and_look_up(std::string_view command) {
    const std::vector<std::string> tokens = split_blanks(command);
    auto evaluate = [&](std::vector<std::string>& t, bool& loop) {
        // Standalone braces only frame blocks.
        std::erase_if(t, [](const std::string& s) { return s == "{" || s == "}"; });
        return !c.script.evaluate || c.script.evaluate(c, r, t, loop);
    };
    std::vector<std::string> t = tokens;
    bool loop = false;
    bool cut = false;
    if (!evaluate(t, loop)) return r.error.empty() ? kRunError : script_error(std::move(r.error));
    if (!loop) {
        std::string line = join_tokens(t, cut);
        return line.empty() ? kRunDone : look_up(std::move(line), cut);
    }
    // Once for each parameter word, standing where the evaluator marked.
    const std::vector<std::string> params = split_blanks(r.params);
    for (const auto& p : params) {
        r.loop_word = p;
        t = tokens;
        bool again = false;
        if (!evaluate(t, again)) return r.error.empty() ? kRunError : script_error(std::move(r.error));
        std::string line = join_tokens(t, cut);
        const int result = line.empty() ? kRunDone : look_up(std::move(line), cut);
        if (result != kRunDone) return result;
    }
    r.loop_word.clear();
    return kRunDone;
}

// One leading "/" is stripped, then one "." marks the command quiet, so "/.echo hi" runs echo
// quietly.
int Runner::look_up(std::string line, bool cut) {
    std::string_view word = first_word(line);
    std::string_view rest = after_first_word(line);
    if (!word.empty() && word.front() == '/') word.remove_prefix(1);
    bool quiet = false;
    if (!word.empty() && word.front() == '.') {
        word.remove_prefix(1);
        quiet = true;
    }
    if (word.empty()) return kRunDone;

    if (r.depth < kMaxAliasDepth && c.script.find_alias) {
        // An alias is skipped when it is the alias already running, so an alias can call the
        // built-in of its own name. Past kMaxAliasDepth, aliases are no longer looked up at all.
        if (auto alias = c.script.find_alias(c, word); alias && alias->id != r.alias) {
            const int mode = r.mode == 2 ? 2 : 1;
            std::string returned;
            const int result = ndocommand(c, r.hwnd, alias->lines, rest, mode, r.depth + 1, alias->id, &returned);
            // Only error and halt propagate. A return stores its text, and every other result, a
            // goto included, ends at the alias boundary as kRunDone.
            if (result == kRunError || result == kRunHalt) return result;
            if (result == kRunReturn) r.returned = std::move(returned);
            return kRunDone;
        }
    }
    // The whole line is split again, and the first word is replaced by the name with its "/" and
    // "." removed.
    std::vector<std::string> words = command_words(line);
    words.front() = std::string(word);
    return run_builtin(std::move(words), quiet, cut);
}

int Runner::run_builtin(std::vector<std::string> words, bool quiet, bool cut) {
    CommandArgs a{c, r.hwnd, std::move(words), r.flood, quiet, &r, cut};
    const BuiltinCommand* b = find_builtin(a.words.front());
    const int result = b != nullptr ? b->handler(a) : donormalcommand(a);
    // The goto's target is the built-in's first argument, which is matched against labels as
    // run_command meets them.
    if (result == kRunGoto) r.goto_search = a.word(1);
    return result;
}

} // namespace

// An empty list returns kRunDone before any mode is applied. Mode 3 sends the first line as a
// message. Modes 0 and 4 send it as a message unless it starts with "/" or the command character.
// That character is replaced by "/" in a copy, leaving the caller's lines untouched, and mode 4
// then runs as script mode 1.
int ndocommand(Client& c, WindowHandle hwnd, const std::vector<std::string>& lines, std::string_view params,
               int mode, int depth, const void* alias, std::string* returned) {
    const RunScope scope(c);
    CommandRun r;
    r.hwnd = hwnd;
    r.mode = mode;
    r.depth = depth;
    r.flood = mode == 2 ? 1 : 0;
    r.alias = alias;
    r.params = params;
    if (lines.empty()) return kRunDone;

    std::vector<std::string> own; // the first line with the command character made "/"
    const std::vector<std::string>* run_lines = &lines;
    if (mode == 3) return donormalmessage(c, hwnd, lines.front(), r.flood);
    if (mode == 0 || mode == 4) {
        const std::string_view first = skip_blanks(lines.front());
        if (first.empty()) return kRunDone;
        if (first.front() != '/' && first.front() != c.settings.commandchar)
            return donormalmessage(c, hwnd, std::string(first), r.flood);
        own = lines;
        own.front() = "/" + std::string(first.substr(1));
        run_lines = &own;
        if (mode == 4) r.mode = 1;
    }
    Runner runner(c, r, *run_lines);
    const int result = runner.run();
    // Each call prints only its own stored error. A nested alias call prints its error itself and
    // leaves the caller's r.error empty, so an error is never printed twice.
    if (result == kRunError && !r.error.empty()) showerror(c, hwnd, r.error_line, r.error);
    // The return text is passed back whatever the result, error included.
    if (returned != nullptr) *returned = r.return_text;
    return result;
}

int docommand(Client& c, WindowHandle hwnd, std::string_view text, std::string_view params, int mode) {
    return ndocommand(c, hwnd, {std::string(text)}, params, mode, 0);
}

// The error mark goes back to "*" before printing. The message goes to the run's window when it
// still exists, otherwise to the status window.
void showerror(Client& c, WindowHandle hwnd, std::string_view line, std::string_view error) {
    std::string text(error);
    if (!text.empty() && text.front() == kErrorMark) text.front() = '*';
    if (c.script.find_script_line) {
        if (auto place = c.script.find_script_line(c, line))
            text += " (line " + std::to_string(place->line) + ", " + place->name + place->extension + ")";
    }
    WindowRecord* w = c.windows.findhwnd(hwnd);
    Pp(c, w != nullptr ? w : c.status_window(), text, c.colours.INFO, {.mw = 0});
}

} // namespace orlo
