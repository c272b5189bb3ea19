#pragma once
// Keys a terminal sends as escape sequences, read from a whole input line:
// a line that is exactly one key's sequence presses that key in the window
// the line goes to.
#include <optional>
#include <string_view>

namespace orlo::cli {

struct TerminalKey {
    enum class Kind { Function, NextChannel };
    Kind kind = Kind::Function;
    int n = 0; // function key 1-12
    bool shift = false;
    bool ctrl = false;
};

// xterm's function keys F1-F12 ("ESC O P", "ESC [15~" ...; with a modifier
// "ESC [1;2P", "ESC [15;5~"; the VT220 forms "ESC [11~".."ESC [14~" too)
// and Ctrl+Space (a lone NUL, or "ESC [32;5u"). Anything else is text.
std::optional<TerminalKey> terminal_key(std::string_view line);

} // namespace orlo::cli
