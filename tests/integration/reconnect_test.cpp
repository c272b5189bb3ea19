// A Client whose ngIRCd restarts on the same port: the logged-on connection
// is lost, refused tries go on while the server is down, and once it is
// back the client logs on again and joins the channels whose windows stayed
// open, a keyed one with its key, in the same windows. A user disconnect
// ends the tries. The client's timers run on its manual clock; only the
// sockets take real time.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/client.h"
#include "core/frame.h"
#include "irc/nick_list.h"
#include "net/connection.h"
#include "support/irc_peer.h"
#include "support/ngircd_server.h"
#include "support/test_client.h"

namespace orlo::test {
namespace {

using Clock = std::chrono::steady_clock;

class Reconnect : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(server.error(), "");
        c.settings.linesep = kSeparator;
        c.frame.InitializedWS = true;
        c.settings.szUser = "Back Again";
        c.settings.szEmail = "back@example.org";
        c.settings.szNickName = {"back", "back_"};
        c.settings.ipmethod = 1; // the local address comes from the socket
        c.settings.rcod = 1;
        c.settings.rtc = 1;
        c.settings.rtct = 1;
        c.server.target.szHostName = "127.0.0.1";
        c.server.target.Port = server.port();
        start_frame(c);
        DoInitConnect(c, 1);
        ASSERT_TRUE(run_until([&] { return logged_on(); })) << transcript();
    }

    bool logged_on() const { return c.server.Connected && c.server.FirstMOTD == 0; }

    // Lets the sockets work (real time, bounded) while the clock stands.
    bool run_until(const std::function<bool()>& done, int seconds = 10) {
        const auto deadline = Clock::now() + std::chrono::seconds(seconds);
        while (Clock::now() < deadline) {
            if (done()) return true;
            c.loop.dispatch(20);
            if (peer) peer->pump();
        }
        return done();
    }
    // Moves the client's clock a second at a time until done() holds (at
    // most `seconds`, and 20 seconds of real time); a try that starts is
    // given real time to fail or to reach done().
    bool client_seconds_until(const std::function<bool()>& done, int seconds) {
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        for (int i = 0; i < seconds && !done() && Clock::now() < deadline; ++i) {
            t.clock.advance(MonoTime(1000));
            c.loop.dispatch(0);
            (void)run_until([&] { return done() || (!c.server.Connecting && !c.server.Connected); }, 2);
        }
        return done();
    }
    bool printed(const std::string& text, const std::string& window = kStatusWindowName) const {
        for (const Shown& s : ui.shown)
            if (s.window == window && s.text.find(text) != std::string::npos) return true;
        return false;
    }
    int count_printed(const std::string& text) const {
        int n = 0;
        for (const Shown& s : ui.shown) n += s.text.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    std::vector<std::string> rows(const std::string& channel) {
        std::vector<std::string> out;
        if (WindowRecord* w = c.windows.exists(channel))
            for (const DisplayLine& row : w->items) out.push_back(nick_row_text(row));
        return out;
    }
    bool window_holds(const std::string& channel, const std::string& text) {
        WindowRecord* w = c.windows.exists(channel);
        if (w == nullptr) return false;
        for (const DisplayLine& line : w->lines)
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }
    std::string transcript() const {
        std::string out;
        for (const Shown& s : ui.shown) out += "[" + s.window + "] " + s.text + "\n";
        return out;
    }
    // The server goes down; the client sees the loss and its first try refused.
    void server_goes_down() {
        server.stop();
        ASSERT_TRUE(run_until([&] {
            return printed("*** Unable to connect to IRC server") && !c.server.Connecting && !c.server.Connected;
        })) << transcript();
        ASSERT_TRUE(c.server.reconnecting);
    }

    NgircdServer server;
    TestClient t;
    RecordingUi& ui = t.ui;
    Client& c = t.c;
    std::unique_ptr<IrcPeer> peer;
};

TEST_F(Reconnect, AfterARestartTheChannelsAreJoinedAgainInTheirWindows) {
    t.run("/join #plain");
    t.run("/join #keyed");
    ASSERT_TRUE(run_until([&] { return rows("#plain") == std::vector<std::string>{"@back"} &&
                                       rows("#keyed") == std::vector<std::string>{"@back"}; }))
        << transcript();
    t.run("/mode #keyed +k secret");
    ASSERT_TRUE(run_until([&] { return c.windows.exists("#keyed")->key == "secret"; })) << transcript();
    peer = std::make_unique<IrcPeer>(server.port());
    ASSERT_TRUE(peer->log_on("pal"));
    ASSERT_TRUE(peer->send("JOIN #plain"));
    ASSERT_TRUE(peer->send("PRIVMSG #plain :said before the restart"));
    ASSERT_TRUE(run_until([&] { return window_holds("#plain", "said before the restart"); })) << transcript();
    const WindowHandle plain = c.windows.exists("#plain")->hwnd;
    const WindowHandle keyed = c.windows.exists("#keyed")->hwnd;

    server_goes_down();
    // The server stays down for a while: the tries go on without the help.
    ASSERT_TRUE(client_seconds_until([&] { return printed("*** Connect retry #2 "); }, 10)) << transcript();
    EXPECT_TRUE(ui.helps.empty());
    EXPECT_EQ(c.frame.connect_item, "&Cancel Connect");
    EXPECT_TRUE(rows("#plain").empty()); // nobody is known to be there meanwhile

    ASSERT_TRUE(server.start()) << server.error();
    // Someone else is back first and keys the channel again.
    peer = std::make_unique<IrcPeer>(server.port());
    ASSERT_TRUE(peer->log_on("pal"));
    ASSERT_TRUE(peer->send("JOIN #keyed"));
    ASSERT_TRUE(peer->send("MODE #keyed +k secret"));
    ASSERT_TRUE(peer->wait_for("MODE #keyed +k"));

    ASSERT_TRUE(client_seconds_until([&] { return logged_on() && rows("#plain") == std::vector<std::string>{"@back"} &&
                                                  rows("#keyed") == std::vector<std::string>{"@pal", "back"}; },
                                     90))
        << transcript();
    EXPECT_TRUE(peer->wait_for(" JOIN :#keyed")) << peer->received;
    EXPECT_EQ(c.windows.exists("#plain")->hwnd, plain);
    EXPECT_EQ(c.windows.exists("#keyed")->hwnd, keyed);
    EXPECT_TRUE(window_holds("#plain", "said before the restart"));
    EXPECT_TRUE(printed("*** Rejoined channel #keyed", "#keyed"));
    EXPECT_FALSE(c.server.reconnecting);
    EXPECT_EQ(c.frame.connect_item, "Dis&connect");
    EXPECT_TRUE(ui.helps.empty());
}

struct StopCase {
    const char* name;
    std::function<void(TestClient&)> stop;
};

class UserStopsTheReconnect : public Reconnect, public ::testing::WithParamInterface<StopCase> {};

TEST_P(UserStopsTheReconnect, NoTryFollows) {
    server_goes_down();
    ASSERT_TRUE(client_seconds_until([&] { return printed("*** Connect retry #1 "); }, 5)) << transcript();
    GetParam().stop(t);
    EXPECT_TRUE(printed("*** Connect cancelled")) << transcript();
    EXPECT_FALSE(c.server.reconnecting);
    EXPECT_FALSE(timer_running(c, kTimerRetry));
    EXPECT_EQ(c.frame.connect_item, "&Connect");

    ASSERT_TRUE(server.start()) << server.error();
    const int tries = count_printed("*** Connect");
    EXPECT_FALSE(client_seconds_until([&] { return c.server.Connected || c.server.Connecting; }, 150));
    EXPECT_EQ(count_printed("*** Connect"), tries) << transcript();
    EXPECT_TRUE(ui.helps.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, UserStopsTheReconnect,
                         ::testing::Values(StopCase{"DisconnectTyped", [](TestClient& t) { t.run("/disconnect"); }},
                                           StopCase{"ConnectMenuCancels",
                                                    [](TestClient& t) { (void)CommandHandler(t.c, kCmdConnect); }}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace orlo::test
