// What the status window shows for lines that reach the default output,
// ERROR, PONG and the per-line reset.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <utility>
#include <string>
#include <vector>

#include "core/text.h"
#include "irc/handlers.h"
#include "irc/parser.h"
#include "support/test_client.h"

namespace orlo {
namespace {

using test::kStatus;

// A pointer to a ColourIndexes member, resolved against the client under test at run time, so a
// case names a colour class and not a fixed number.
struct Expected {
    std::string text;
    int ColourIndexes::*colour;
};

// One server line and the texts it must leave in the status window, in order with their colours;
// an empty list means nothing is shown.
struct ShowCase {
    const char* name;
    std::string line;
    std::vector<Expected> shown; // all in the status window
};

// Makes gtest print the raw line when a case fails, instead of the struct's bytes.
void PrintTo(const ShowCase& t, std::ostream* os) { *os << '"' << t.line << '"'; }

// ERROR output sits between two separators in INFO with its text in INFO2; "Closing Link" is
// matched without regard to case and loses the word ERROR, and a prefixed ERROR or PING falls
// through to the default output.
const ShowCase kShowCases[] = {
    {"unknown command from a server", ":irc.x.net FOO a b", {{"irc.x.net FOO a b", &ColourIndexes::NORMAL}}},
    {"unknown command shows the nick without its address", ":nick!u@h FOO a :b c",
     {{"nick FOO a b c", &ColourIndexes::NORMAL}}},
    {"output stops at the first empty token", ":irc.x.net FOO a  b", {{"irc.x.net FOO a", &ColourIndexes::NORMAL}}},
    {"numeric goes out through the numeric entry", ":irc.x.net 999 me :Welcome home",
     {{"Welcome home", &ColourIndexes::NORMAL}}},
    {"one word is ignored", "oneword", {}},
    {"a prefix alone is ignored", ":irc.x.net", {}},
    {"an empty line is ignored", "", {}},
    {"ERROR Closing Link shows only the text", "ERROR :Closing Link: me[host] (Quit: bye)",
     {{"-", &ColourIndexes::INFO},
      {"Closing Link: me[host] (Quit: bye)", &ColourIndexes::INFO2},
      {"-", &ColourIndexes::INFO}}},
    {"ERROR closing link in any case", "error :closing LINK: x",
     {{"-", &ColourIndexes::INFO}, {"closing LINK: x", &ColourIndexes::INFO2}, {"-", &ColourIndexes::INFO}}},
    {"other ERROR shows the word ERROR", "ERROR :Server going down",
     {{"-", &ColourIndexes::INFO}, {"ERROR Server going down", &ColourIndexes::INFO2}, {"-", &ColourIndexes::INFO}}},
    {"ERROR with too short a text to compare", "ERROR :Closing",
     {{"-", &ColourIndexes::INFO}, {"ERROR Closing", &ColourIndexes::INFO2}, {"-", &ColourIndexes::INFO}}},
    {"ERROR with a prefix is an unknown command", ":irc.x.net ERROR :Closing Link: x",
     {{"irc.x.net ERROR Closing Link: x", &ColourIndexes::NORMAL}}},
    {"PING with a prefix is shown, not answered", ":nick!u@h PING :x", {{"nick PING x", &ColourIndexes::NORMAL}}},
    {"PONG from a server", ":irc.x.net PONG irc.x.net :12345",
     {{"*** PONG from irc.x.net: 12345", &ColourIndexes::INFO}}},
    {"PONG without text", ":irc.x.net PONG irc.x.net", {{"*** PONG from irc.x.net", &ColourIndexes::INFO}}},
    {"prefix-less PONG is from the configured server", "PONG irc.x.net :12345",
     {{"*** PONG from irc.example.net: 12345", &ColourIndexes::INFO}}},
    {"PONG from a sender without a dot is dropped", ":nick!u@h PONG me :x", {}},
};

class ShowTable : public ::testing::TestWithParam<ShowCase> {};

TEST_P(ShowTable, StatusWindow) {
    const ShowCase& t = GetParam();
    // A fresh client for each case, so output from one line cannot reach the next.
    test::IrcTestClient client;
    parseline(client.c, t.line);
    std::vector<test::Shown> expected;
    for (const Expected& e : t.shown)
        expected.push_back({kStatus, e.text, client.c.colours.*e.colour});
    EXPECT_EQ(client.ui.shown, expected);
}

// case_name turns each description into a test name, so "one word is ignored" becomes
// OneWordIsIgnored.
INSTANTIATE_TEST_SUITE_P(Dispatch, ShowTable, ::testing::ValuesIn(kShowCases),
                         [](const auto& info) { return test::case_name(info.param.name); });

// Colour indexes that differ from each other and from the defaults, so a
// wrong colour class cannot pass by coincidence.
TEST(Dispatch, ColoursComeFromTheCurrentClasses) {
    test::IrcTestClient client;
    client.c.colours.NORMAL = 11;
    client.c.colours.INFO = 12;
    client.c.colours.INFO2 = 13;
    parseline(client.c, ":irc.x.net FOO a");
    parseline(client.c, "ERROR :Closing Link: x");
    const std::vector<test::Shown> expected = {
        {kStatus, "irc.x.net FOO a", 11}, {kStatus, "-", 12}, {kStatus, "Closing Link: x", 13}, {kStatus, "-", 12}};
    EXPECT_EQ(client.ui.shown, expected);
}

// ERROR turns character wrapping off for its text; the separator printed
// before it must not use that setting up, and the next line has it back.
TEST(Dispatch, ErrorTextIsNotCharacterWrapped) {
    test::IrcTestClient client;
    parseline(client.c, "ERROR :Closing Link: x");
    parseline(client.c, ":irc.x.net FOO a");
    std::vector<std::pair<std::string, std::uint32_t>> wraps;
    for (const DisplayLine& line : client.c.status_window()->lines)
        if (line.text != test::kSeparator) wraps.emplace_back(line.text, line.wrapchars);
    const std::vector<std::pair<std::string, std::uint32_t>> expected = {{"Closing Link: x", 0},
                                                                         {"irc.x.net FOO a", kDefaultWrapChars}};
    EXPECT_EQ(wraps, expected);
}

TEST(Dispatch, CommandWordsIgnoreCase) {
    // The lookup ignores case, and the entry it finds still matches the word that was asked for.
    for (const char* word : {"PRIVMSG", "privmsg", "PrivMsg", "wallops", "Invite", "pong"}) {
        const ServerCommand* entry = find_server_command(word);
        ASSERT_NE(entry, nullptr) << word;
        EXPECT_TRUE(equals_nocase(entry->word, word)) << word;
    }
    // An empty word, a prefix or an extension of a command word, and a word with no entry are all
    // not found, so a match must be the whole word.
    for (const char* word : {"", "P", "PRIVMS", "PRIVMSGX", "PIN", "FOO", "ZZZ", "@", "\xff"})
        EXPECT_EQ(find_server_command(word), nullptr) << word;
}

TEST(Dispatch, EveryBoundWordIsFound) {
    // PING and ERROR are not in this list; each of the other bound words must be found.
    for (const char* word : {"INVITE", "JOIN", "KICK", "KILL", "MODE", "NICK", "NOTICE", "PART", "PONG", "PRIVMSG",
                             "QUIT", "TOPIC", "WALLOPS"})
        EXPECT_NE(find_server_command(word), nullptr) << word;
}

TEST(Dispatch, NumericValueOfCommandWords) {
    struct Case {
        const char* word;
        int value;
    };
    // numeric_value reads an optional sign and the leading digits and stops at the first other
    // character ("12abc" is 12). It gives 0 when there are no digits, and clamps values outside
    // int to INT_MAX or INT_MIN.
    const Case cases[] = {
        {"001", 1},       {"353", 353},          {"12abc", 12},         {"PRIVMSG", 0},
        {"0", 0},         {"000", 0},            {"-5", -5},            {"+7", 7},
        {"", 0},          {"99999999999999", INT_MAX}, {"-99999999999999", INT_MIN},
    };
    for (const Case& t : cases)
        EXPECT_EQ(numeric_value(t.word), t.value) << t.word;
}

} // namespace
} // namespace orlo
