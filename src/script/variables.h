#pragma once
// Global script variables ("%name"), kept as lines of the variables file.
// Each line is the name (with its "%"), one space and the value; the line's
// `value` field holds the lower-cased byte after the "%", which look-ups
// compare first.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orlo {

struct Client;
struct WindowRecord;
class LineList;

// The value of a variable (name with its "%"), or nothing when it is not set.
// A stored "\"\"" reads as the empty value.
std::optional<std::string> getvar(const Client& c, std::string_view name);

// Indexes every line of a freshly loaded variables list (the key byte).
void markvars(LineList& lines);

inline constexpr int kSetModeSet = 0;
inline constexpr int kSetModeInc = 1;
inline constexpr int kSetModeDec = 2;

// Stores value under name, or removes the variable when value is empty or
// absent. Later duplicates of the name are removed. With `wildcard` the name
// is a pattern and every matching variable is removed. With `show` the
// change is reported in `window` ("*** Set ...", "*** Inc ...", "*** Dec ...",
// "*** Unset ..."). 0 when there is no variables file, else 1.
int setvar(Client& c, WindowRecord* window, std::string_view name, std::optional<std::string_view> value,
           bool show, int mode, bool wildcard);

// What the "%name" token at tokens[index] of a command evaluates to: the
// variable's value (empty when it is not set), or nothing when the token
// stays as written. It stays when it is "%" alone; when it is the first
// token and "=" follows (the assignment form); when the word before it,
// without leading "/" and ".", is set, inc, dec or unset (a "-s" or "-q"
// switch before it is looked past); and anywhere in an unset command.
// Tokens before `index` may already be evaluated: the command words are
// literal text, so that does not change the answer. A token holding blanks
// (an identifier's argument, "%x * 2") names the variable up to its first
// blank, and the rest follows the value unchanged ("5 * 2").
std::optional<std::string> dovarid(const Client& c, const std::vector<std::string>& tokens, std::size_t index);

// The assignment form "%name = value ..." as "set %name value ...": true
// when tokens had that form and were rewritten.
bool rewrite_assignment(std::vector<std::string>& tokens);

} // namespace orlo
