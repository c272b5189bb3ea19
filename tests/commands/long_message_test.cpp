// Long messages, notices and actions leave in pieces that fit the line the
// server relays, by every command that sends text, each piece echoed as
// it was sent.
#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "commands/command_fixture.h"
#include "core/client.h"
#include "irc/numeric_state.h"
#include "net/message_split.h"

namespace orlo::test {
namespace {

// The address the server shows before our lines in these tests.
constexpr std::string_view kAddress = "~me@host.example.org";

// About 600 bytes of words (none longer than 20 bytes) with two-, three-
// and four-byte characters and colour codes between them.
std::string long_text() {
    std::string text;
    for (int i = 0; text.size() < 560; ++i)
        text += (i == 0 ? "" : " ") + ("w" + std::to_string(i)) + "\xc3\xa9\xe2\x82\xac" "\x03" "4,12" "\xf0\x9f\x98\x80";
    return text;
}

struct Route {
    const char* what;
    const char* window; // where the line runs ("" the status window)
    std::string line;   // {T} stands for the text
    int mode;           // 0 typed, 1 a script line
    std::string sent;   // what each sent line begins with
    std::string framed; // and ends with
    const char* echo_window;
    std::string echo; // what each echo begins with
};

const Route kRoutes[] = {
    {"plain text", "#a", "{T}", 0, "PRIVMSG #a :", "", "#a", "> "},
    {"say", "#a", "/say {T}", 0, "PRIVMSG #a :", "", "#a", "> "},
    {"msg to an open channel", "", "/msg #a {T}", 0, "PRIVMSG #a :", "", "#a", "> "},
    {"msg to a nick", "", "/msg bob {T}", 0, "PRIVMSG bob :", "", kStatus, "-> *bob* "},
    {"msg from a script", "", "msg bob {T}", 1, "PRIVMSG bob :", "", kStatus, "-> *bob* "},
    {"query", "", "/query bob {T}", 0, "PRIVMSG bob :", "", "bob", "> "},
    {"notice", "", "/notice bob {T}", 0, "NOTICE bob :", "", kStatus, "-> -bob- "},
    {"me", "#a", "/me {T}", 0, "PRIVMSG #a :\x01" "ACTION ", "\x01", "#a", "* me "},
    {"describe", "", "/describe bob {T}", 0, "PRIVMSG bob :\x01" "ACTION ", "\x01", kStatus, "-> *bob* "},
    {"amsg", "", "/amsg {T}", 0, "PRIVMSG #a :", "", "#a", "> "},
    {"ame", "", "/ame {T}", 0, "PRIVMSG #a :\x01" "ACTION ", "\x01", "#a", "* me "},
    {"onotice", "#a", "/onotice {T}", 0, "NOTICE op :", "", "#a", "-> Ops #a: "},
    {"omsg where the server takes @#chan", "#a", "/omsg {T}", 0, "PRIVMSG @#a :", "", "#a", "-> Ops #a: "},
};

void PrintTo(const Route& r, std::ostream* os) { *os << r.what; }

class LongMessage : public CommandTest, public ::testing::WithParamInterface<Route> {};

TEST_P(LongMessage, LeavesInPiecesThatFitWhenRelayedAndEchoesEachPiece) {
    const Route& r = GetParam();
    c.settings.pom = 0;
    c.send.own_address = kAddress;
    WindowRecord& channel = open("#a", WindowKind::Channel);
    channel.items.aline("me", false, 3);
    channel.items.aline("op", false, 3);
    if (std::string_view(r.what).find("@#chan") != std::string_view::npos) c.numerics.servertype |= kServerOpMsg;
    const std::string text = long_text();
    std::string line = r.line;
    line.replace(line.find("{T}"), 3, text);
    WindowRecord* w = *r.window != '\0' ? c.windows.exists(r.window) : &status();
    (void)sent();

    run(line, w, r.mode);

    std::vector<std::string> pieces;
    for (const std::string& l : sent()) {
        SCOPED_TRACE(l);
        // The line as others receive it, CR LF included.
        EXPECT_LE(1 + 2 + 1 + kAddress.size() + 1 + l.size() + 2, kIrcLineMax);
        ASSERT_TRUE(l.starts_with(r.sent));
        ASSERT_TRUE(l.ends_with(r.framed));
        pieces.push_back(l.substr(r.sent.size(), l.size() - r.sent.size() - r.framed.size()));
    }
    ASSERT_GE(pieces.size(), 2u);
    std::string joined;
    for (const std::string& piece : pieces) joined += (joined.empty() ? "" : " ") + piece;
    EXPECT_EQ(joined, text) << "cut at spaces, nothing lost";

    std::vector<std::string> echoed;
    for (const Shown& s : shown())
        if (s.window == r.echo_window) echoed.push_back(s.text);
    std::vector<std::string> expected;
    for (const std::string& piece : pieces) expected.push_back(r.echo + piece);
    EXPECT_EQ(echoed, expected);
}

INSTANTIATE_TEST_SUITE_P(Routes, LongMessage, ::testing::ValuesIn(kRoutes),
                         [](const auto& info) { return case_name(info.param.what); });

TEST_F(CommandTest, AmsgToManyChannelsSendsEveryPieceToEveryChannelInLinesThatFit) {
    c.settings.pom = 0;
    std::vector<std::string> channels;
    for (int i = 0; i < 12; ++i) {
        channels.push_back("#a-long-channel-name-" + std::to_string(i));
        open(channels.back(), WindowKind::Channel);
    }
    const std::string text = long_text();
    (void)sent();
    run("/amsg " + text);

    // Each channel's pieces, in the order its lines left.
    std::map<std::string, std::vector<std::string>> got;
    for (const std::string& l : sent()) {
        SCOPED_TRACE(l);
        EXPECT_LE(l.size() + 2, kIrcLineMax);
        ASSERT_TRUE(l.starts_with("PRIVMSG "));
        const std::size_t colon = l.find(" :");
        ASSERT_NE(colon, std::string::npos);
        const std::string targets = l.substr(8, colon - 8);
        const std::string piece = l.substr(colon + 2);
        // Relayed to one channel, with the longest address a server gives.
        EXPECT_LE(relay_prefix_size(c) + 8 + channels.back().size() + 2 + piece.size() + 2, kIrcLineMax);
        for (std::size_t at = 0; at <= targets.size();) {
            const std::size_t comma = std::min(targets.find(',', at), targets.size());
            got[targets.substr(at, comma - at)].push_back(piece);
            at = comma + 1;
        }
    }
    ASSERT_EQ(got.size(), channels.size());
    for (const auto& [channel, pieces] : got) {
        SCOPED_TRACE(channel);
        std::string joined;
        for (const std::string& piece : pieces) joined += (joined.empty() ? "" : " ") + piece;
        EXPECT_EQ(joined, text);
        const WindowRecord* w = c.windows.exists(channel);
        ASSERT_NE(w, nullptr);
        std::vector<std::string> echoed;
        for (const Shown& s : shown())
            if (s.window == channel) echoed.push_back(s.text);
        EXPECT_EQ(echoed.size(), pieces.size());
    }
}

TEST_F(CommandTest, AShortMessageIsOneLineAsTyped) {
    open("#a", WindowKind::Channel);
    (void)sent();
    run("hello  there ", c.windows.exists("#a"));
    EXPECT_EQ(sent(), std::vector<std::string>{"PRIVMSG #a :hello  there "});
}

} // namespace
} // namespace orlo::test
