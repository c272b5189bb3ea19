// How a received line is cut into tokens, sender address and trailing index.
#include "irc/parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_client.h"

namespace orlo {
namespace {

using Tokens = std::vector<std::string>;

// Checks cut_line, which splits a received line into the null-ended tk array, the userhost after
// the sender's first "!" and the index of the trailing token. The table shows the rules: a leading
// colon marks the sender, each blank separates tokens so two blanks give an empty token, and only
// a word starting with a colon begins the trailing text. Prefix-less NOTICE and PONG lines are
// rewritten with the server name and the current nick. The named tests check that tokens point
// into the ParsedLine's own buffer, that rewritten tokens keep their text after settings change,
// the overflow of the token array, the bounds of token() and chanprefix.
struct ParseCase {
    const char* name;
    std::string line;
    Tokens tokens;          // every token before the null
    const char* userhost;   // null when the sender has no "!"
    int trailing;
};

// Lets gtest show a failing case as its quoted line.
void PrintTo(const ParseCase& t, std::ostream* os) { *os << '"' << t.line << '"'; }

// Collects tokens up to the first null and never reads past kMaxTokens slots.
Tokens tokens_of(const ParsedLine& p) {
    Tokens out;
    for (std::size_t i = 0; i < kMaxTokens && p.tk[i] != nullptr; ++i)
        out.emplace_back(p.tk[i]);
    return out;
}

// trailing is 0 when the line has no trailing part. An empty line still yields one empty token,
// and a prefix-less line takes its first word as the sender even after the colon rule applies to
// the next one.
const ParseCase kParseCases[] = {
    {"user prefix, trailing with blanks", ":nick!user@host PRIVMSG #chan :hello there",
     {"nick", "PRIVMSG", "#chan", "hello there"}, "user@host", 3},
    {"server prefix, numeric", ":irc.x.net 001 me :Welcome to the net",
     {"irc.x.net", "001", "me", "Welcome to the net"}, nullptr, 3},
    {"split at the first bang only", ":a!b!c@d JOIN #x", {"a", "JOIN", "#x"}, "b!c@d", 0},
    {"two blanks give an empty token", ":srv FOO a  b", {"srv", "FOO", "a", "", "b"}, nullptr, 0},
    {"blank at the end gives an empty last token", ":srv FOO a ", {"srv", "FOO", "a", ""}, nullptr, 0},
    {"colon inside a word is not trailing", ":srv FOO a:b c", {"srv", "FOO", "a:b", "c"}, nullptr, 0},
    {"only the first colon word is trailing", ":srv FOO :a :b  c", {"srv", "FOO", "a :b  c"}, nullptr, 2},
    {"empty trailing", ":srv FOO a :", {"srv", "FOO", "a", ""}, nullptr, 3},
    {"prefix-less: first word is the sender", "FOO BAR baz", {"FOO", "BAR", "baz"}, nullptr, 0},
    {"prefix-less line's first word may start with a colon", "x :y", {"x", "y"}, nullptr, 1},
    {"one word", "oneword", {"oneword"}, nullptr, 0},
    {"prefix alone", ":irc.x.net", {"irc.x.net"}, nullptr, 0},
    {"empty line", "", {""}, nullptr, 0},
    {"NUL byte ends a token but not the walk", std::string(":s F a\0b c", 10), {"s", "F", "a", "c"}, nullptr, 0},
    {"prefix-less NOTICE comes from the server to the current nick",
     "NOTICE AUTH :*** Looking up your hostname...",
     {"irc.example.net", "NOTICE", "me", "*** Looking up your hostname..."}, nullptr, 3},
    {"prefix-less NOTICE without text", "notice AUTH", {"irc.example.net", "NOTICE", "me", ""}, nullptr, 0},
    {"prefix-less NOTICE with many parameters keeps only the text",
     "NOTICE a b c d :the text", {"irc.example.net", "NOTICE", "me", "the text"}, nullptr, 3},
    {"prefix-less PONG", "PONG irc.x.net :lag 1", {"irc.example.net", "PONG", "irc.x.net", "lag 1"}, nullptr, 3},
    {"prefix-less PONG with only a trailing", "PONG :irc.x.net",
     {"irc.example.net", "PONG", "irc.x.net", "irc.x.net"}, nullptr, 3},
    {"prefix-less PONG alone", "PONG", {"irc.example.net", "PONG", "", ""}, nullptr, 0},
};

class ParseTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTable, Tokens) {
    const ParseCase& t = GetParam();
    test::IrcTestClient client;
    ParsedLine p;
    (void)cut_line(client.c, p, t.line);
    EXPECT_EQ(tokens_of(p), t.tokens);
    if (t.userhost == nullptr)
        EXPECT_EQ(p.userhost, nullptr);
    else
        EXPECT_STREQ(p.userhost, t.userhost);
    EXPECT_EQ(p.trailing, t.trailing);
}

INSTANTIATE_TEST_SUITE_P(Parser, ParseTable, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return test::case_name(info.param.name); });

TEST(Parser, TokensPointIntoTheLineBuffer) {
    test::IrcTestClient client;
    ParsedLine p;
    // An ordinary prefixed line is routed to Dispatch.
    ASSERT_EQ(cut_line(client.c, p, ":nick!user@host PRIVMSG #chan :hello there"), LineRoute::Dispatch);
    const char* begin = p.buffer.data();
    const char* end = begin + p.buffer.size();
    // The upper bound allows a token that begins at the buffer's end, where an empty last token
    // lies.
    for (std::size_t i = 0; p.tk[i] != nullptr; ++i) {
        EXPECT_GE(p.tk[i], begin) << i;
        EXPECT_LE(p.tk[i], end) << i;
    }
    EXPECT_GE(p.userhost, begin);
    EXPECT_LT(p.userhost, end);
}

TEST(Parser, RewrittenTokensSurviveSettingChanges) {
    test::IrcTestClient client;
    ParsedLine p;
    (void)cut_line(client.c, p, "NOTICE AUTH :hi");
    // The host name and nick change after the cut, so tk[0] and tk[2] must hold their own text
    // instead of reading the settings.
    client.c.server.target.szHostName = "other.example.net";
    client.c.settings.szNickName[0] = "someone_else_entirely";
    EXPECT_STREQ(p.tk[0], "irc.example.net");
    EXPECT_STREQ(p.tk[2], "me");
}

TEST(Parser, AlternateNickIsTheTargetWhileInUse) {
    test::IrcTestClient client;
    // wnick 1 makes the second configured nick, "me_", the rewritten target.
    client.c.server.wnick = 1;
    ParsedLine p;
    (void)cut_line(client.c, p, "NOTICE AUTH :hi");
    EXPECT_STREQ(p.tk[2], "me_");
}

// Far more words than the token array holds: the array stays ended by a
// null and the words that do not fit stay, blanks included, in the last token.
TEST(Parser, OverlongLineFillsTheTokenArrayAndStops) {
    test::IrcTestClient client;
    std::string line = ":srv FOO";
    for (int i = 0; i < 1000; ++i)
        line += " w" + std::to_string(i);
    ParsedLine p;
    (void)cut_line(client.c, p, line);
    // The last slot holds the terminating null, so only kMaxTokens - 1 tokens carry words.
    EXPECT_EQ(p.tk[kMaxTokens - 1], nullptr);
    const Tokens tokens = tokens_of(p);
    ASSERT_EQ(tokens.size(), kMaxTokens - 1);
    // Token k holds word k - 2.
    EXPECT_EQ(tokens[kMaxTokens - 3], "w" + std::to_string(kMaxTokens - 5));
    const std::string& last = tokens.back();
    EXPECT_EQ(last.substr(0, 6), "w" + std::to_string(kMaxTokens - 4) + " w");
    EXPECT_EQ(last.substr(last.size() - 5), " w999");
}

TEST(Parser, TokenAccessorStopsAtTheEnd) {
    test::IrcTestClient client;
    ParsedLine p;
    (void)cut_line(client.c, p, ":srv FOO a");
    // token() returns "" both for the slot after the last token and for an index past the array.
    EXPECT_STREQ(p.token(2), "a");
    EXPECT_STREQ(p.token(3), "");
    EXPECT_STREQ(p.token(kMaxTokens + 5), "");
}

TEST(Parser, ChanprefixTellsChannelsFromNicks) {
    struct Case {
        const char* name;
        char expected;
    };
    // Only "#", "&" and "+" count as channel prefixes; a nick, an empty name and "!safe" all give
    // 0.
    const Case cases[] = {{"#chan", '#'}, {"&local", '&'}, {"+modeless", '+'},
                          {"nick", 0},     {"", 0},         {"!safe", 0}};
    for (const Case& t : cases)
        EXPECT_EQ(chanprefix(t.name), t.expected) << t.name;
}

} // namespace
} // namespace orlo
