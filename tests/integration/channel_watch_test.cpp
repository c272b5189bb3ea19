// A Client on a real ngIRCd watches a channel while a second connection
// joins, talks, changes nick, is opped and quits: the nick list, the
// address list and the shown lines follow each step.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/client.h"
#include "irc/address_list.h"
#include "irc/nick_list.h"
#include "net/receiver.h"
#include "net/send_path.h"
#include "platform/async_socket.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/socket_address.h"
#include "support/irc_peer.h"
#include "support/ngircd_server.h"
#include "support/test_client.h"
#include "ui/host.h"

namespace orlo::test {
namespace {

using Clock = std::chrono::steady_clock;

// Every test starts from the state SetUp builds: the Client "watch" logged on to the ngIRCd and
// alone in #room, shown in its nick list as "@watch".
class ChannelWatch : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty error text means the server process is up; the steps below would only time out
        // without it.
        ASSERT_EQ(server.error(), "");
        c.settings.szNickName = {"watch", "watch_"};
        c.settings.mil = 1;
        c.settings.sjpc = 1;
        c.settings.sua = 1;
        c.settings.ajpf = 0;
        c.settings.sqoc = 1;
        c.settings.smic = 1;
        c.server.szCHN = server.name();
        auto address = SocketAddress::parse("127.0.0.1", server.port());
        ASSERT_TRUE(address.has_value());
        // The socket runs on the client's own loop, so its connect result arrives only while
        // run_until dispatches that loop.
        c.server.Sock = std::make_unique<AsyncSocket>(c.loop);
        bool connected = false;
        // A nonzero code leaves connected false, so the wait below times out after 10 seconds and
        // the assertion fails.
        attach_server_socket(c, [&](int code) { connected = code == 0; });
        ASSERT_EQ(c.server.Sock->connect(*address), 0);
        ASSERT_TRUE(run_until([&] { return connected; }));
        c.server.Connected = true;
        (void)Sendline(c, "NICK watch\n", 0);
        (void)Sendline(c, "USER watch 0 * :Watcher\n", 0);
        // NICK and USER go out raw through Sendline; the welcome text in any window shows that the
        // server accepted the logon.
        ASSERT_TRUE(run_until([&] { return printed("Welcome"); })) << transcript();
        (void)Sendline(c, "JOIN #room\n", 0);
        // The window for #room must exist and hold only "@watch" before any test runs, so a test
        // sees the join already complete.
        ASSERT_TRUE(run_until([&] { return rows() == std::vector<std::string>{"@watch"}; })) << transcript();
    }

    // Polls done before each turn, dispatches the client's loop for up to 20 ms and then pumps the
    // peer if there is one, so both sides progress in this one thread; done is checked once more
    // after the deadline, so a condition met on the last turn still counts.
    bool run_until(const std::function<bool()>& done, int seconds = 10) {
        const auto deadline = Clock::now() + std::chrono::seconds(seconds);
        while (Clock::now() < deadline) {
            if (done()) return true;
            c.loop.dispatch(20);
            if (peer) peer->pump();
        }
        return done();
    }
    // An empty window name matches lines in any window, and text only has to occur somewhere in
    // the line.
    bool printed(const std::string& text, const std::string& window = "") const {
        for (const auto& [w, t, colour] : ui.shown)
            if ((window.empty() || w == window) && t.find(text) != std::string::npos) return true;
        return false;
    }
    // Gives an empty list while #room has no window, so comparisons with an expected list fail
    // until the join has opened it.
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        if (WindowRecord* w = c.windows.exists("#room"))
            for (const DisplayLine& row : w->items) out.push_back(nick_row_text(row));
        return out;
    }
    std::string transcript() const {
        std::string out;
        for (const auto& [w, t, colour] : ui.shown) out += "[" + w + "] " + t + "\n";
        return out;
    }

    NgircdServer server;
    TestClient t;
    RecordingUi& ui = t.ui;
    Client& c = t.c;
    // Null during SetUp, so run_until pumps no peer until a test creates one.
    std::unique_ptr<IrcPeer> peer;
};

TEST_F(ChannelWatch, ASecondUserComesTalksIsOppedAndGoes) {
    peer = std::make_unique<IrcPeer>(server.port());
    ASSERT_TRUE(peer->ok());
    ASSERT_TRUE(peer->send("NICK pal"));
    ASSERT_TRUE(peer->send("USER pal 0 * :Pal"));
    // The peer's raw input is searched for the 001 numeric to know it has logged on before it
    // joins.
    ASSERT_TRUE(run_until([&] { return peer->received.find(" 001 ") != std::string::npos; })) << peer->received;
    ASSERT_TRUE(peer->send("JOIN #room"));
    ASSERT_TRUE(run_until([&] { return rows() == std::vector<std::string>{"@watch", "pal"}; })) << transcript();
    EXPECT_TRUE(printed("*** pal (", "#room"));
    std::string address;
    // findnick fills address for a known nick; the address must begin with the nick and "!".
    ASSERT_TRUE(findnick(c, "pal", address));
    EXPECT_EQ(address.rfind("pal!", 0), 0u);

    ASSERT_TRUE(peer->send("PRIVMSG #room :hello watchers"));
    ASSERT_TRUE(run_until([&] { return printed("hello watchers", "#room"); })) << transcript();

    ASSERT_TRUE(peer->send("NICK Pal2"));
    ASSERT_TRUE(run_until([&] { return rows() == std::vector<std::string>{"@watch", "Pal2"}; })) << transcript();
    EXPECT_TRUE(printed("*** pal is now known as Pal2", "#room"));
    // The lowercase "pal2" still finds "Pal2", so the address list lookup does not depend on case,
    // and the entry now carries the new nick.
    ASSERT_TRUE(findnick(c, "pal2", address));
    EXPECT_EQ(address.rfind("Pal2!", 0), 0u);

    (void)Sendline(c, "MODE #room +o Pal2\n", 0);
    // With both nicks opped, "@Pal2" now comes before "@watch".
    ASSERT_TRUE(run_until([&] { return rows() == std::vector<std::string>{"@Pal2", "@watch"}; })) << transcript();
    EXPECT_TRUE(printed("*** watch sets mode: +o Pal2", "#room"));

    ASSERT_TRUE(peer->send("QUIT :off to bed"));
    ASSERT_TRUE(run_until([&] { return rows() == std::vector<std::string>{"@watch"}; })) << transcript();
    EXPECT_TRUE(printed("*** Pal2 has quit IRC", "#room"));
    // The quit is also reported in the status window, in a line containing ") Quit".
    EXPECT_TRUE(printed(") Quit", kStatusWindowName));
    // After the quit, the address list no longer has the nick.
    EXPECT_FALSE(findnick(c, "pal2", address));
}

} // namespace
} // namespace orlo::test
