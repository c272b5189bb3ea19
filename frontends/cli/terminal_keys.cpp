#include "terminal_keys.h"

#include <array>
#include <utility>

namespace orlo::cli {

namespace {

// The number in "ESC [n~" of each function key.
constexpr std::array<std::pair<int, int>, 12> kTildeCodes{{
    {11, 1}, {12, 2}, {13, 3}, {14, 4}, {15, 5}, {17, 6},
    {18, 7}, {19, 8}, {20, 9}, {21, 10}, {23, 11}, {24, 12},
}};

// Reads decimal digits from the front of `s`; nothing when there are none.
std::optional<int> take_number(std::string_view& s) {
    int value = 0;
    std::size_t i = 0;
    for (; i < s.size() && i < 4 && s[i] >= '0' && s[i] <= '9'; ++i) value = value * 10 + (s[i] - '0');
    if (i == 0) return std::nullopt;
    s.remove_prefix(i);
    return value;
}

// xterm's modifier parameter: 1 plus Shift 1, Alt 2, Ctrl 4 (Alt is not a
// window-key modifier and is ignored).
bool apply_modifier(int param, TerminalKey& key) {
    if (param < 1 || param > 16) return false;
    key.shift = ((param - 1) & 1) != 0;
    key.ctrl = ((param - 1) & 4) != 0;
    return true;
}

std::optional<TerminalKey> function_key(int n) {
    TerminalKey key;
    key.n = n;
    return key;
}

} // namespace

std::optional<TerminalKey> terminal_key(std::string_view line) {
    if (line == std::string_view("\0", 1) || line == "\x1b[32;5u") {
        TerminalKey key;
        key.kind = TerminalKey::Kind::NextChannel;
        return key;
    }
    if (line.size() == 3 && line.substr(0, 2) == "\x1bO" && line[2] >= 'P' && line[2] <= 'S')
        return function_key(line[2] - 'P' + 1);
    if (line.substr(0, 2) != "\x1b[") return std::nullopt;
    std::string_view rest = line.substr(2);
    const auto code = take_number(rest);
    if (!code) return std::nullopt;
    int modifier = 1;
    if (!rest.empty() && rest.front() == ';') {
        rest.remove_prefix(1);
        const auto m = take_number(rest);
        if (!m) return std::nullopt;
        modifier = *m;
    }
    std::optional<TerminalKey> key;
    if (*code == 1 && rest.size() == 1 && rest[0] >= 'P' && rest[0] <= 'S') {
        key = function_key(rest[0] - 'P' + 1);
    } else if (rest == "~") {
        for (const auto& [number, n] : kTildeCodes)
            if (number == *code) key = function_key(n);
    }
    if (!key || !apply_modifier(modifier, *key)) return std::nullopt;
    return key;
}

} // namespace orlo::cli
