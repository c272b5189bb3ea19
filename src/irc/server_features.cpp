/*
 * Parses two ISUPPORT values into ServerFeatures and ranks a nick prefix character. set_prefix and
 * set_chanmodes change the fields only when the whole value is well formed, so a bad value keeps
 * the earlier ones. prefix_status reads prefix_chars as set_prefix left it.
 */
#include "irc/channel_state.h"

namespace orlo {

bool ServerFeatures::set_prefix(std::string_view value) {
    // "(modes)chars", one character for each letter.
    if (value.size() < 2 || value.front() != '(') return false;
    // Example "(ov)@+": close is 3, giving modes "ov" and chars "@+". A count mismatch such as
    // "(ov)@" is refused.
    const std::size_t close = value.find(')');
    if (close == std::string_view::npos) return false;
    const std::string_view modes = value.substr(1, close - 1);
    const std::string_view chars = value.substr(close + 1);
    if (modes.size() != chars.size()) return false;
    prefix_modes = modes;
    prefix_chars = chars;
    return true;
}

bool ServerFeatures::set_chanmodes(std::string_view value) {
    std::string parts[4];
    int n = 0;
    for (char ch : value) {
        if (ch == ',') {
            if (++n == 4) break; // later groups are unknown kinds: ignored
            continue;
        }
        parts[n] += ch;
    }
    // Fewer than three commas means fewer than four groups. "b,k,l,imnt" gives list b, key k,
    // limit l and flag imnt.
    if (n < 3) return false;
    list_modes = std::move(parts[0]);
    key_modes = std::move(parts[1]);
    limit_modes = std::move(parts[2]);
    flag_modes = std::move(parts[3]);
    return true;
}

int prefix_status(const ServerFeatures& f, char prefix) {
    if (prefix == '~' || prefix == '&' || prefix == '@') return 3;
    if (prefix == '%' || prefix == '+') return 2;
    // Any other character ranks by its place in prefix_chars. At or left of '@' it gives 3; right
    // of it, or with no '@', it gives 2. An unknown or zero character gives 0.
    const std::size_t rank = f.prefix_chars.find(prefix);
    if (prefix == 0 || rank == std::string::npos) return 0;
    const std::size_t op = f.prefix_chars.find('@');
    return op != std::string::npos && rank <= op ? 3 : 2;
}

} // namespace orlo
