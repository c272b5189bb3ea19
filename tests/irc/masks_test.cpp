// Address masks and the two wildcard matchers.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/text.h"
#include "irc/masks.h"

namespace orlo {
namespace {

// One row of the addrmask table: the full nick!user@host, the mask type, and the text expected
// afterwards; an empty expected means addrmask must refuse the address.
struct MaskCase {
    std::string address;
    int type;
    std::string expected; // "" = refused
};

// In the table, type 1 keeps the last 9 characters of the user after a "*": "~longusername" gives
// "*gusername". Types 3 and 4 put "*" for the first host label only when the host has two or more
// dots, or for the last part of a numeric address. Types 5 and 42 leave the address as it was.
TEST(Addrmask, EveryType) {
    const std::string named = "nick!~longusername@ppp12.dialup.example.net";
    const std::vector<MaskCase> cases = {
        {named, 0, "*!~longusername@ppp12.dialup.example.net"},
        {named, 1, "*!*gusername@ppp12.dialup.example.net"},
        {named, 2, "*!*@ppp12.dialup.example.net"},
        {named, 3, "*!*gusername@*.dialup.example.net"},
        {named, 4, "*!*@*.dialup.example.net"},
        {named, 5, named},
        {named, 6, "nick!*gusername@ppp12.dialup.example.net"},
        {named, 7, "nick!*@ppp12.dialup.example.net"},
        {named, 8, "nick!*gusername@*.dialup.example.net"},
        {named, 9, "nick!*@*.dialup.example.net"},
        {named, 42, named},
        {"nick!user@10.1.2.3", 4, "*!*@10.1.2.*"},
        {"nick!user@10.1.2.3", 3, "*!*user@10.1.2.*"},
        {"nick!user@localhost", 4, "*!*@localhost"},
        {"nick!user@example.net", 4, "*!*@example.net"},  // one dot: the host itself
        {"nick!user@1234", 4, "*!*@1234"},                // numeric without a dot
        {"nick!+-*~abc@h.net", 1, "*!*abc@h.net"},       // leading marks dropped
        {"nick!123456789@h", 1, "*!*123456789@h"},       // 9 characters stay
        {"nick!user", 2, ""},
        {"nickuser@host", 2, ""},
        {"nick!@host", 2, ""},
        {"nick!user@", 2, ""},
    };
    for (const MaskCase& mc : cases) {
        // addrmask rewrites its argument in place, so it works on a copy and mc.address stays
        // whole for the failure message.
        std::string text = mc.address;
        // The return value must say whether the address was accepted, which here means a non-empty
        // expected text.
        EXPECT_EQ(addrmask(text, mc.type), !mc.expected.empty()) << mc.address << " " << mc.type;
        if (!mc.expected.empty()) {
            EXPECT_EQ(text, mc.expected) << mc.address << " " << mc.type;
        }
    }
}

struct MatchCase {
    std::string pattern, text;
    bool matches;
};

// An "&" before a blank or at the end matches one word, which may be empty as in "hi  there", and
// never crosses a blank. "?" takes exactly one character, and letters compare without regard to
// ASCII case.
TEST(Findmatch, Table) {
    const std::vector<MatchCase> cases = {
        {"hi & there", "hi bob there", true},
        {"hi & there", "hi  there", true},
        {"hi & there", "hi bob jones there", false},
        {"hi &", "hi bob", true},
        {"hi&", "hi&", true},                // "&" not before a blank is literal
        {"*", "", true},
        {"**", "", true},
        {"a*", "a", true},
        {"*!*@*.example.net", "bob!b@host.EXAMPLE.net", true},
        {"*!*@*.example.net", "bob!b@example.net", false},
        {"b?b", "BOB", true},
        {"b?b", "bb", false},
        {"*a*b*c", "xxaxxbxxc", true},
        {"*a*b*c", "xxaxxbxxcx", false},
        {"", "", true},
        {"", "x", false},
        {"*& x", "a b x", true},
    };
    for (const MatchCase& mc : cases) EXPECT_EQ(findmatch(mc.pattern, mc.text), mc.matches) << mc.pattern << " ~ " << mc.text;
}

// The matcher as first described: recursion at every "*". Slow, but the
// meaning to compare against.
bool reference_match(std::string_view p, std::string_view t) {
    // Consumes the literal part of the pattern up to the next "*", one character at a time.
    while (!p.empty() && !t.empty() && p.front() != '*') {
        // A literal match is tried before the "&" rule, so "&" in the pattern also matches an "&"
        // in the text.
        if (p.front() == '?' || to_lower_ascii(p.front()) == to_lower_ascii(t.front())) {
            p.remove_prefix(1);
            t.remove_prefix(1);
        } else if (p.front() == '&' && (p.size() == 1 || p[1] == ' ')) {
            // Drops the "&", then eats text up to the next blank or the end, leaving the blank for
            // the pattern's own blank.
            p.remove_prefix(1);
            while (!t.empty() && t.front() != ' ') t.remove_prefix(1);
        } else {
            return false;
        }
    }
    // Without a star left, success needs both sides used up; a lone "&" facing empty text
    // therefore fails here.
    if (p.empty() || p.front() != '*') return p.empty() && t.empty();
    p.remove_prefix(1);
    // The star tries every split of the rest of the text, including the empty rest at i ==
    // t.size(); that is exponential on many stars.
    for (std::size_t i = 0; i <= t.size(); ++i)
        if (reference_match(p, t.substr(i))) return true;
    return false;
}

// With the fixed seed every run checks the same 20000 pairs, so any mismatch can be reproduced.
TEST(Findmatch, AgreesWithTheRecursiveMeaning) {
    std::mt19937 rng(7);
    const std::string pattern_chars = "ab *?&";
    const std::string text_chars = "abAB ";
    for (int i = 0; i < 20000; ++i) {
        std::string p, t;
        // rng() % 7 gives pattern lengths 0 to 6 and rng() % 9 gives text lengths 0 to 8, so empty
        // sides are drawn too.
        for (int n = static_cast<int>(rng() % 7); n > 0; --n) p += pattern_chars[rng() % pattern_chars.size()];
        for (int n = static_cast<int>(rng() % 9); n > 0; --n) t += text_chars[rng() % text_chars.size()];
        // ASSERT stops at the first disagreement and prints the pair that caused it.
        ASSERT_EQ(findmatch(p, t), reference_match(p, t)) << "'" << p << "' ~ '" << t << "'";
    }
}

TEST(Findmatch, ManyStarsStayFast) {
    // Exponential backtracking would never finish this.
    const std::string pattern = std::string(30, '*') + "*a" + std::string(30, '*') + "b";
    EXPECT_FALSE(findmatch(pattern, std::string(600, 'a')));
}

// Both sides may hold wildcards here, and several pairs are checked in both orders; the last row
// also needs to finish quickly on long runs of stars.
TEST(Findbanmatch, Table) {
    const std::vector<MatchCase> cases = {
        {"*!*@*.example.net", "*!*@host.example.net", true},
        {"*!*@host.example.net", "*!*@*.example.net", true},
        {"*!*@a.net", "*!*@b.net", false},
        {"n?ck!*@*", "nick!u@h", true},
        {"nick!u@h", "n?ck!*@*", true},
        {"", "*", true},
        {"abc", "ab", false},
        {std::string(40, '*') + "x", std::string(300, '*') + "y", false},
    };
    for (const MatchCase& mc : cases) EXPECT_EQ(findbanmatch(mc.pattern, mc.text), mc.matches) << mc.pattern << " ~ " << mc.text;
}

} // namespace
} // namespace orlo
