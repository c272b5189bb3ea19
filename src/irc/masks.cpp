/*
 * Builds ban masks from a nick!user@host address and matches wildcard patterns. addrmask picks one
 * of several mask shapes, trimming the user with short_user and widening the host with
 * wildcard_host. findmatch matches a pattern against plain text. findbanmatch compares two masks
 * that may both hold wildcards, memoising its recursion in BanMatcher.
 */
#include "irc/masks.h"

#include <cstdint>
#include <vector>

#include "core/text.h"

namespace orlo {

namespace {

bool has_letter(std::string_view s) {
    for (char ch : s)
        if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) return true;
    return false;
}

std::string wildcard_host(std::string_view host) {
    if (!has_letter(host)) {
        const std::size_t dot = host.rfind('.');
        return dot == std::string_view::npos ? std::string(host) : std::string(host.substr(0, dot)) + ".*";
    }
    const std::size_t first = host.find('.');
    if (first == std::string_view::npos || host.find('.', first + 1) == std::string_view::npos)
        return std::string(host);
    return "*" + std::string(host.substr(first));
}

// Leading '+', '-', '*' and '~' are stripped and the last 9 characters kept, so "~abcdefghijk"
// becomes "cdefghijk".
std::string_view short_user(std::string_view user) {
    while (!user.empty() && (user.front() == '+' || user.front() == '-' || user.front() == '*' || user.front() == '~'))
        user.remove_prefix(1);
    if (user.size() >= 10) user.remove_prefix(user.size() - 9);
    return user;
}

bool same(char a, char b) { return to_lower_ascii(a) == to_lower_ascii(b); }

} // namespace

bool addrmask(std::string& address, int type) {
    const std::size_t bang = address.find('!');
    const std::size_t at = bang == std::string::npos ? std::string::npos : address.find('@', bang + 1);
    // The address is rejected and cleared when '!' is missing, '@' does not follow it, the user is
    // empty or the host is empty; an empty nick passes.
    if (bang == std::string::npos || at == std::string::npos || at == bang + 1 || at + 1 == address.size()) {
        address.clear();
        return false;
    }
    const std::string nick = address.substr(0, bang);
    const std::string_view full(address);
    const std::string user(full.substr(bang + 1, at - bang - 1));
    const std::string host(full.substr(at + 1));
    const std::string shorter(short_user(user));
    std::string mask;
    switch (type) {
    case 0: mask = "*!" + user + "@" + host; break;
    case 1: mask = "*!*" + shorter + "@" + host; break;
    case 2: mask = "*!*@" + host; break;
    case 3: mask = "*!*" + shorter + "@" + wildcard_host(host); break;
    case 4: mask = "*!*@" + wildcard_host(host); break;
    case 6: mask = nick + "!*" + shorter + "@" + host; break;
    case 7: mask = nick + "!*@" + host; break;
    case 8: mask = nick + "!*" + shorter + "@" + wildcard_host(host); break;
    case 9: mask = nick + "!*@" + wildcard_host(host); break;
    default: mask = nick + "!" + user + "@" + host; break;
    }
    address = std::move(mask);
    return true;
}

// '*' matches any run of characters, '?' matches one, and '&' at the end or before a blank
// consumes a word up to the next blank. Other characters compare ignoring ASCII case.
bool findmatch(std::string_view pattern, std::string_view text) {
    // Greedy with one resume point, the last "*": every element but "*"
    // consumes a fixed amount or, for "&", up to a blank, so a later start
    // never ends earlier and retrying from the last "*" is enough.
    std::size_t p = 0, t = 0;
    std::size_t star_p = std::string_view::npos, star_t = 0;
    const std::size_t P = pattern.size(), T = text.size();
    for (;;) {
        if (p < P && pattern[p] == '*') {
            while (p < P && pattern[p] == '*') ++p;
            star_p = p;
            star_t = t;
            continue;
        }
        if (p < P && t < T) {
            const char pc = pattern[p];
            if (pc == '?' || same(pc, text[t])) {
                ++p;
                ++t;
                continue;
            }
            // A '&' equal to the text character was already consumed above as a literal.
            if (pc == '&' && (p + 1 == P || pattern[p + 1] == ' ')) {
                while (t < T && text[t] != ' ') ++t;
                ++p;
                continue;
            }
        } else if (p == P && t == T) {
            return true;
        }
        // On a mismatch the last '*' takes one more text character and matching resumes after it.
        // Without a '*', or once the '*' has reached the end of the text, the match fails.
        if (star_p == std::string_view::npos || star_t >= T) return false;
        p = star_p;
        t = ++star_t;
    }
}

namespace {

// The mask-against-mask walk, remembering positions already tried.
class BanMatcher {
public:
    // The memo table has (|a|+1)(|b|+1) cells: 0 means unknown, 1 no match, 2 match. Each position
    // pair is walked at most once.
    BanMatcher(std::string_view a, std::string_view b)
        : a(a), b(b), seen((a.size() + 1) * (b.size() + 1), 0) {}

    bool match(std::size_t i, std::size_t j) {
        std::uint8_t& memo = seen[i * (b.size() + 1) + j];
        if (memo != 0) return memo == 2;
        const bool result = walk(i, j);
        memo = result ? 2 : 1;
        return result;
    }

private:
    bool walk(std::size_t i, std::size_t j) {
        // Literal characters are compared while neither side is at a '*'; a '?' on either side
        // matches any character.
        while (i < a.size() && j < b.size() && a[i] != '*' && b[j] != '*') {
            if (a[i] != '?' && b[j] != '?' && !same(a[i], b[j])) return false;
            ++i;
            ++j;
        }
        // A '*' in b may absorb any run of a, so each later start in a is tried. If none matches,
        // the result is true only when that '*' ended b.
        if (j < b.size() && b[j] == '*') {
            ++j;
            for (std::size_t k = i; k < a.size(); ++k)
                if (match(k, j)) return true;
            i = a.size();
        }
        // A '*' in a is handled the same way against b. If no later start in b matches, it
        // succeeds only as the last character of a.
        if (i >= a.size() || a[i] != '*') return i == a.size() && j == b.size();
        ++i;
        for (std::size_t k = j; k < b.size(); ++k)
            if (match(i, k)) return true;
        return i == a.size();
    }

    std::string_view a, b;
    std::vector<std::uint8_t> seen;
};

} // namespace

// A fresh matcher is built for each call, so its memory grows with the product of the two lengths.
bool findbanmatch(std::string_view a, std::string_view b) { return BanMatcher(a, b).match(0, 0); }

} // namespace orlo
