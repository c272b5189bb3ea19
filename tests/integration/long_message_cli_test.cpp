// orlo-cli on a real ngIRCd sends texts longer than one line to a second
// user, by every route: every character arrives, in order, and the sender's
// window shows each piece as it went.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/cli_client.h"
#include "support/irc_peer.h"
#include "support/ngircd_server.h"
#include "support/test_client.h"

namespace orlo::test {
namespace {

using Json = CliClient::Json;

const std::string kE = "\xc3\xa9";           // é
const std::string kEuro = "\xe2\x82\xac";    // €
const std::string kFace = "\xf0\x9f\x98\x80"; // four bytes

// About 620 bytes of short words: every cut falls on a space.
std::string words_text() {
    std::string text;
    for (int i = 0; text.size() < 600; ++i)
        text += (i == 0 ? "" : " ") + ("w" + std::to_string(i)) + kE + kEuro + "\x03" "4,12" + kFace + "\x02" "b";
    return text;
}

// About 620 bytes without a space: cuts fall between characters and codes.
std::string unbroken_text() {
    std::string text;
    for (int i = 0; text.size() < 600; ++i) text += kE + std::to_string(i % 10) + kFace + "\x03" "12,04" + kEuro + "x";
    return text;
}

// The texts of the lines from ann that begin `head` ("PRIVMSG #test :"),
// without the framing `tail`, in the order they arrived.
std::vector<std::string> pieces_from(const std::string& received, const std::string& head, const std::string& tail) {
    std::vector<std::string> out;
    for (std::size_t at = 0; at < received.size();) {
        std::size_t end = received.find("\r\n", at);
        if (end == std::string::npos) break;
        const std::string line = received.substr(at, end - at);
        at = end + 2;
        if (!line.starts_with(":ann!")) continue;
        const std::size_t h = line.find(" " + head);
        if (h == std::string::npos || h != line.find(' ')) continue;
        std::string text = line.substr(h + 1 + head.size());
        if (!text.ends_with(tail)) continue;
        text.resize(text.size() - tail.size());
        out.push_back(text);
    }
    return out;
}

std::string joined(const std::vector<std::string>& pieces, const std::string& separator) {
    std::string out;
    for (std::size_t i = 0; i < pieces.size(); ++i) out += (i == 0 ? "" : separator) + pieces[i];
    return out;
}

struct Route {
    const char* what;
    std::string typed;     // before the text, typed in #test
    std::string head;      // what bob receives before each piece
    std::string tail;      // and after it
    std::string echo_win;  // where ann sees what she sent
    std::string echo;      // before each piece there
};

const Route kRoutes[] = {
    {"typed text", "", "PRIVMSG #test :", "", "#test", "<ann> "},
    {"msg", "/msg bob ", "PRIVMSG bob :", "", "#test", "-> *bob* "},
    {"notice", "/notice bob ", "NOTICE bob :", "", "#test", "-> -bob- "},
    {"me", "/me ", "PRIVMSG #test :\x01" "ACTION ", "\x01", "#test", "* ann "},
};

void PrintTo(const Route& r, std::ostream* os) { *os << r.what; }

class LongMessageCli : public ::testing::TestWithParam<Route> {
protected:
    void SetUp() override {
        ASSERT_EQ(server.error(), "");
        ASSERT_TRUE(bob.ok());
        ASSERT_TRUE(bob.log_on("bob")) << bob.received;
        ASSERT_TRUE(bob.send("JOIN #test"));
        ASSERT_TRUE(bob.wait_for(" 366 bob #test ")) << bob.received;
        ASSERT_TRUE(ann.started());
        ASSERT_TRUE(ann.wait_for_logon(pump)) << ann.transcript();
        ASSERT_TRUE(ann.type("/join #test"));
        ASSERT_TRUE(ann.wait_for_open("#test", pump)) << ann.transcript();
        ASSERT_TRUE(bob.wait_for(":ann!")) << bob.received;
    }

    // Reads bob's lines until what came from ann, put together, is as long
    // as `text`; what came is left in `pieces`. True when it is `text`.
    bool arrived(const Route& r, const std::string& text, const std::string& separator,
                 std::vector<std::string>& pieces) {
        for (;;) {
            pieces = pieces_from(bob.received.substr(start), r.head, r.tail);
            if (joined(pieces, separator).size() >= text.size()) return joined(pieces, separator) == text;
            // The next line of the route, to its end.
            if (!bob.wait_for(r.head) || !bob.wait_for("\r\n")) return false;
        }
    }

    // ann's echoes in the window since the line was typed.
    std::vector<std::string> echoes(const Route& r, std::size_t from) const {
        std::vector<std::string> out;
        const std::vector<Json>& events = ann.events();
        for (std::size_t i = from; i < events.size(); ++i) {
            const Json& e = events[i];
            const std::string text = e.value("text", "");
            if (e.value("ev", "") == "print" && e.value("win", "") == r.echo_win && text.starts_with(r.echo))
                out.push_back(text.substr(r.echo.size()));
        }
        return out;
    }

    NgircdServer server;
    IrcPeer bob{server.port()};
    CliClient ann{"ann", server.port()};
    std::function<void()> pump = [this] { bob.pump(); };
    std::size_t start = 0; // of bob's text, where this send's lines begin
};

TEST_P(LongMessageCli, EveryCharacterArrivesInOrderAndEachPieceIsEchoed) {
    const Route& r = GetParam();
    struct Text {
        std::string text;
        std::string separator; // what the cuts took out
    };
    for (const Text& k : {Text{words_text(), " "}, Text{unbroken_text(), ""}}) {
        SCOPED_TRACE(k.separator.empty() ? "unbroken" : "words");
        bob.pump();
        start = bob.received.size();
        const std::size_t from = ann.events().size();
        ASSERT_TRUE(ann.type("#test\t" + r.typed + k.text));
        std::vector<std::string> pieces;
        ASSERT_TRUE(arrived(r, k.text, k.separator, pieces)) << joined(pieces, "|") << "\n" << ann.transcript();
        EXPECT_GE(pieces.size(), 2u);
        const auto all_echoed = [&] { return echoes(r, from).size() >= pieces.size(); };
        if (!all_echoed()) (void)ann.wait_for([&](const Json&) { return all_echoed(); }, 15, pump);
        EXPECT_EQ(echoes(r, from), pieces);
    }
}

INSTANTIATE_TEST_SUITE_P(Routes, LongMessageCli, ::testing::ValuesIn(kRoutes),
                         [](const auto& info) { return case_name(info.param.what); });

} // namespace
} // namespace orlo::test
