#pragma once
// Address masks and the wildcard matchers used by the ignore, ban, protect,
// auto-op, user-level and event code.
#include <string>
#include <string_view>

namespace orlo {

// Rewrites a full address nick!user@host in place into a mask of `type`
// (0-9; any other type keeps the full address). False, with the text left
// unusable, when the address has no "!", an empty user part, no "@" or an
// empty host.
//   0 *!user@host    1 *!*ser@host    2 *!*@host    3 *!*ser@*.domain   4 *!*@*.domain
//   5 nick!user@host 6 nick!*ser@host 7 nick!*@host 8 nick!*ser@*.domain 9 nick!*@*.domain
// ("ser": the user name without leading + - * ~, at most its last 9 bytes;
// "*.domain": a named host from its first dot, or a numeric host's last
// number as "*").
[[nodiscard]] bool addrmask(std::string& address, int type);

// Wildcard match of a pattern against plain text, ASCII case ignored: "*"
// any run (also empty), "?" any one byte, and "&" before a blank or at the
// pattern's end one word of the text (up to the next blank, maybe empty).
// Linear backtracking only: no input makes it exponential.
[[nodiscard]] bool findmatch(std::string_view pattern, std::string_view text);

// Match of two texts that may both hold "*" and "?" (two ban masks).
[[nodiscard]] bool findbanmatch(std::string_view a, std::string_view b);

} // namespace orlo
