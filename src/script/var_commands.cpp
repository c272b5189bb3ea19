#include "script/var_commands.h"

#include <cmath>
#include <optional>

#include "commands/command_output.h"
#include "core/client.h"
#include "core/text.h"
#include "display/print.h"
#include "remote/remote_file.h"
#include "script/calc_number.h"
#include "script/variables.h"

namespace orlo {

namespace {

// A leading "-" word is a switch; only "s" (show the change) means
// anything. Returns the index of the first word after it.
std::size_t take_switch(const CommandArgs& a, bool& show) {
    show = false;
    const std::string_view w = a.word(1);
    if (w.empty() || w.front() != '-') return 1;
    show = w.size() > 1 && to_lower_ascii(w[1]) == 's';
    return 2;
}

// The variable name at index, or the error of the command (printed).
std::optional<std::string> take_name(CommandArgs& a, std::size_t at, std::string_view command) {
    const std::string_view name = a.word(at);
    if (name.empty()) {
        (void)command_error(a, "* /" + std::string(command) + ": insufficient parameters");
        return std::nullopt;
    }
    if (name.front() != '%') {
        (void)command_error(a, "* /" + std::string(command) + ": invalid parameters");
        return std::nullopt;
    }
    return std::string(name);
}

// "A op B" for two numbers; nothing for an unknown operator or a zero
// divisor, so the words are stored as text.
std::optional<double> arithmetic(std::string_view left, std::string_view op, std::string_view right) {
    if (!isfloat(left) || !isfloat(right) || op.size() != 1) return std::nullopt;
    const double x = read_number(left);
    const double y = read_number(right);
    switch (op.front()) {
    case '+': return x + y;
    case '-': return x - y;
    case '*': return x * y;
    case '/': return y == 0 ? std::nullopt : std::optional<double>(x / y);
    case '%': return y == 0 ? std::nullopt : std::optional<double>(std::fmod(x, y));
    // A fractional power counts up to the next whole one.
    case '^': return y <= 0 ? 1.0 : std::pow(x, std::ceil(y));
    default: return std::nullopt;
    }
}

int incdec(CommandArgs& a, bool inc) {
    const std::string_view command = inc ? "inc" : "dec";
    bool show = false;
    const std::size_t at = take_switch(a, show);
    const auto name = take_name(a, at, command);
    if (!name) return kRunError;
    if (getrid(a.c.remote, kRemoteVariables) == nullptr) return kRunDone;
    const std::optional<std::string> current = getvar(a.c, *name);
    if (current && !isfloat(*current)) return kRunDone;
    const std::string_view step_word = a.word(at + 1);
    const double step = isfloat(step_word) ? read_number(step_word) : 1;
    const double base = current ? read_number(*current) : 0;
    const auto value = format_number(inc ? base + step : base - step);
    if (!value) return command_error(a, "* /" + std::string(command) + ": error in evaluation");
    (void)setvar(a.c, a.window(), *name, *value, show, inc ? kSetModeInc : kSetModeDec, false);
    return kRunDone;
}

} // namespace

int dosetcommand(CommandArgs& a) {
    bool show = false;
    const std::size_t at = take_switch(a, show);
    const auto name = take_name(a, at, "set");
    if (!name) return kRunError;
    // Part of the value was left out of the line: storing the rest, or
    // nothing (which unsets), would lose the old value.
    if (a.cut) return command_error(a, "* /set: value too long, " + *name + " is unchanged");
    if (getrid(a.c.remote, kRemoteVariables) == nullptr) return kRunDone;
    if (a.words.size() == at + 4) {
        if (const auto result = arithmetic(a.word(at + 1), a.word(at + 2), a.word(at + 3))) {
            const auto value = format_number(*result);
            if (!value) return command_error(a, "* /set: error in evaluation");
            (void)setvar(a.c, a.window(), *name, *value, show, kSetModeSet, false);
            return kRunDone;
        }
    }
    const std::string value = a.from(at + 1);
    // No value: removed as /unset removes it.
    (void)setvar(a.c, a.window(), *name, value, show, kSetModeSet, value.empty());
    return kRunDone;
}

int doinccommand(CommandArgs& a) { return incdec(a, true); }
int dodeccommand(CommandArgs& a) { return incdec(a, false); }

int dounsetcommand(CommandArgs& a) {
    bool show = false;
    std::size_t at = take_switch(a, show);
    if (a.word(at).empty()) return command_error(a, "* /unset: insufficient parameters");
    for (; at < a.words.size(); ++at)
        if (!a.words[at].empty()) (void)setvar(a.c, a.window(), a.words[at], std::nullopt, show, kSetModeSet, true);
    return kRunDone;
}

int dounsetallcommand(CommandArgs& a) {
    bool show = false;
    (void)take_switch(a, show);
    RemoteFile* file = getrid(a.c.remote, kRemoteVariables);
    if (file == nullptr) return kRunDone;
    file->lines.freelines();
    file->modified = true;
    if (show) Pp(a.c, a.window(), "* Variables list cleared", a.c.colours.INFO);
    return kRunDone;
}

} // namespace orlo
