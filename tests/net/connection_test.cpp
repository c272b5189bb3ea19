// The connection's life against loopback servers: logon lines, look-ups,
// titles, time-outs and retries, closes before logon, quit and reconnect.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/client.h"
#include "core/frame.h"
#include "support/test_client.h"
#include "ui/host.h"
#include "irc/address_list.h"
#include "irc/channel_events.h"
#include "irc/userhost_queue.h"
#include "net/connection.h"
#include "net/connection_drain.h"
#include "net/connection_failure.h"
#include "support/fake_server.h"

namespace orlo {
namespace {

using Lines = std::vector<std::string>;

struct Connection : ::testing::Test {
    Connection() {
        // Separator lines are "-", the text status_lines() drops.
        c.settings.linesep = "-";
        c.frame.InitializedWS = true;
        c.settings.szUser = "Full Name";
        c.settings.szEmail = "me@example.org";
        c.settings.szNickName = {"me", "me_"};
        c.settings.ipmethod = 1; // the local address comes from the socket: no local look-up
        c.server.target.szHostName = "127.0.0.1";
        c.server.target.Port = server.port();
        start_frame(c);
    }

    // Steps the loop (without moving the clock) until done() holds.
    bool run_until(const std::function<bool()>& done, int max_steps = 300) {
        for (int i = 0; i < max_steps; ++i) {
            server.pump();
            if (done()) return true;
            loop.dispatch(10);
        }
        // One last pump and check after the final step, so a condition reached by the last
        // dispatch still counts.
        server.pump();
        return done();
    }
    // Moves the clock one second at a time, letting due timers and I/O run.
    void seconds(int n) { steps(n, 1000); }
    // Each step advances the clock by ms, then runs five rounds of dispatch and pump, so a timer
    // due at the new time fires and the traffic it causes reaches both sides.
    void steps(int n, int ms) {
        for (int i = 0; i < n; ++i) {
            clock.advance(MonoTime(ms));
            for (int j = 0; j < 5; ++j) {
                loop.dispatch(2);
                server.pump();
            }
        }
    }
    bool logon_received(std::size_t i) {
        // i is the index of the accepted connection; it counts as logged on once a USER line has
        // arrived on it, which follows PASS and NICK.
        return run_until([&] { return server.connections() > i && server.received(i).find("USER ") != std::string::npos; });
    }
    Lines status_lines() const {
        Lines out;
        for (const auto& s : ui.shown)
            if (s.text != "-") out.push_back(s.text);
        return out;
    }
    bool shown(std::string_view text) const {
        const Lines texts = ui.texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    std::string port() const { return std::to_string(server.port()); }
    // Logs on (end of the MOTD), then the server closes the connection; with
    // `refuse`, it takes no more connections.
    void log_on_and_lose(bool refuse, const std::function<void()>& before_loss = {}) {
        DoInitConnect(c, 1);
        ASSERT_TRUE(logon_received(0));
        // 376 ends the MOTD; the wait below needs both Connected and FirstMOTD back at 0, the
        // state that the loss tests start from.
        server.send(0, ":irc.test 376 me :End of MOTD\r\n");
        ASSERT_TRUE(run_until([&] { return c.server.Connected && c.server.FirstMOTD == 0; }));
        if (before_loss) before_loss();
        // Stopping the listener before the close means every later try is refused rather than
        // accepted.
        if (refuse) server.stop_listening();
        server.close(0);
        ASSERT_TRUE(run_until([&] { return !c.server.Connected; }));
    }

    test::TestClient t;
    ManualClock& clock = t.clock;
    EventLoop& loop = t.loop;
    test::RecordingUi& ui = t.ui;
    test::TempDir& dir = t.dir;
    Client& c = t.c;
    // Declared after t; the constructor body reads its port, by which time every member has been
    // built.
    test::ScriptedServer server;
};

struct UserLineCase {
    const char* name;
    const char* uid;
    const char* email;
    const char* local_host;
    const char* expected;
};

class UserLine : public ::testing::TestWithParam<UserLineCase> {};

TEST_P(UserLine, NamesAndHostFieldFollowTheIdentity) {
    const auto& tc = GetParam();
    // With no uid, the user name is the email's local part, or "user" when that part is empty or
    // there is no '@', and the host field is the email's domain, else local_host, else empty. A
    // uid replaces the user name, and local_host then fills the host field even when the email has
    // a domain. In each case the server field is the given server name.
    EXPECT_EQ(build_user_line(tc.uid, tc.email, tc.local_host, "irc.example.net", "Full Name"), tc.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UserLine,
    ::testing::Values(
        UserLineCase{"FromEmail", "", "joe@example.org", "", "USER joe \"example.org\" \"irc.example.net\" :Full Name\r\n"},
        UserLineCase{"EmptyLocalPart", "", "@example.org", "", "USER user \"example.org\" \"irc.example.net\" :Full Name\r\n"},
        UserLineCase{"NoAt", "", "joe", "", "USER user \"\" \"irc.example.net\" :Full Name\r\n"},
        UserLineCase{"NoAtWithLocalHost", "", "joe", "box.lan", "USER user \"box.lan\" \"irc.example.net\" :Full Name\r\n"},
        UserLineCase{"UnknownLocalHost", "", "joe@example.org", "unknown",
                     "USER joe \"example.org\" \"irc.example.net\" :Full Name\r\n"},
        UserLineCase{"IdentUserId", "ident", "joe@example.org", "box.lan",
                     "USER ident \"box.lan\" \"irc.example.net\" :Full Name\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Connection, NumericAddressConnectsWithoutALookUpAndLogsOn) {
    c.server.target.szPassword = "secret";
    c.server.hooks.evaluate = [](Client&, std::uint32_t, const std::string& text) { return text + " (evaluated)"; };
    // The expected logon below shows the evaluate hook applied only to the full name in the USER
    // line; PASS comes first because a password is set.
    DoInitConnect(c, 1);
    // The socket exists before the loop runs: no look-up was started.
    EXPECT_NE(c.server.Sock, nullptr);
    // A numeric host skips the look-up: the socket exists straight away and no look-up task handle
    // is held.
    EXPECT_EQ(c.server.TaskHandle, 0u);
    EXPECT_EQ(c.frame.connect_item, "&Cancel Connect");
    ASSERT_TRUE(logon_received(0));
    EXPECT_EQ(server.received(0), "PASS secret\r\nNICK me\r\nUSER me \"example.org\" \"127.0.0.1\" :Full Name (evaluated)\r\n");
    EXPECT_EQ(status_lines(), Lines{"*** Connecting to 127.0.0.1 (" + port() + ")"});
    EXPECT_EQ(ui.titles.back(), "Status: me");
    EXPECT_TRUE(c.server.LoggingNick);

    // Connected becomes true only with the first line from the server; before that, the attempt is
    // still Connecting with LoggingNick set.
    server.send(0, ":irc.test NOTICE me :hello\r\n");
    ASSERT_TRUE(run_until([&] { return c.server.Connected; }));
    EXPECT_FALSE(c.server.Connecting);
    EXPECT_EQ(ui.titles.back(), "Status: me on 127.0.0.1");
    EXPECT_EQ(c.frame.connect_item, "Dis&connect");
    EXPECT_EQ(c.settings.szsip, "127.0.0.1"); // read from the connected socket
    EXPECT_EQ(c.server.connectretries, 0);

    server.close(0);
    ASSERT_TRUE(run_until([&] { return !c.server.Connected; }));
    EXPECT_EQ(ui.titles.back(), "Status");
    EXPECT_EQ(c.frame.connect_item, "&Connect");
}

// Nothing the last connection learned about users or had pending reaches
// the next attempt.
TEST_F(Connection, ANewAttemptStartsWithoutTheLastConnectionsState) {
    c.settings.mil = 1; // keep the address list
    DoInitConnect(c, 1);
    ASSERT_TRUE(logon_received(0));
    server.send(0, ":irc.test 001 me :Welcome\r\n"
                   ":irc.test 005 me PREFIX=(qaohv)~&@%+ STATUSMSG=~&@%+ CHANMODES=beI,k,l,imnpst :are supported\r\n"
                   ":me!u@me.host JOIN :#a\r\n:bob!b@bob.host JOIN :#a\r\n");
    std::string address;
    ASSERT_TRUE(run_until([&] { return findnick(c, "bob", address); }));
    ASSERT_EQ(c.chan.features.prefix_chars, "~&@%+");
    ASSERT_EQ(c.chan.features.statusmsg, "~&@%+");
    // The lines below plant pending state that a new attempt must not inherit: channel info
    // collection, the address book, pop, unban, userhost and WHOIS state, and the links list.
    c.numerics.chaninfo.collecting = true;
    c.numerics.chaninfo.bans.push_back("*!*@x.host\t(bob, now)");
    c.numerics.abook.active = true;
    pop(c, 10, "#a", "bob");
    c.chan.unbanln.aline("#a *!*@spam.host", false, 30);
    (void)adduhl(c, UhlEntry{.nick = "carol", .text = {}, .kind = UhlKind::Ban}, 0);
    c.numerics.InWhois = true;
    c.numerics.links.aline("irc.test,irc.test,0", false, 0);
    server.close(0);
    ASSERT_TRUE(run_until([&] { return !c.server.Connected; }));

    DoInitConnect(c, 1);
    // Checked right after DoInitConnect and before the loop runs, so all of this is already clear
    // before any line arrives from the new server.
    EXPECT_FALSE(findnick(c, "bob", address));
    EXPECT_TRUE(c.chan.popln.empty());
    EXPECT_TRUE(c.chan.unbanln.empty());
    EXPECT_TRUE(c.uhl.szuhl.empty());
    EXPECT_TRUE(c.uhl.requests.empty());
    EXPECT_FALSE(c.numerics.InWhois);
    EXPECT_TRUE(c.numerics.links.empty());
    EXPECT_FALSE(c.numerics.chaninfo.collecting);
    EXPECT_TRUE(c.numerics.chaninfo.bans.empty());
    EXPECT_FALSE(c.numerics.abook.active);

    // The next server sends no 005: its prefixes are the defaults.
    ASSERT_TRUE(logon_received(1));
    server.send(1, ":irc.test 001 me :Welcome\r\n:me!u@me.host JOIN :#a\r\n:carol!c@carol.host JOIN :#a\r\n");
    ASSERT_TRUE(run_until([&] { return findnick(c, "carol", address); }));
    // With no 005, the features fall back to "@+" for modes "ov", "@" for STATUSMSG and "b" as the
    // list mode, and none of the first server's values remain.
    EXPECT_EQ(c.chan.features.prefix_chars, "@+");
    EXPECT_EQ(c.chan.features.prefix_modes, "ov");
    EXPECT_EQ(c.chan.features.statusmsg, "@");
    EXPECT_EQ(c.chan.features.list_modes, "b");
}

// The old bounce form of 005 ends the connection and logs on to the server
// and port it names a second later.
TEST_F(Connection, ABounceReconnectsToTheServerItNames) {
    test::ScriptedServer other;
    ASSERT_TRUE(other.ok());
    const std::string other_port = std::to_string(other.port());
    DoInitConnect(c, 1);
    ASSERT_TRUE(logon_received(0));
    // The 005 names the port and server in free text; the client reads them from it and closes
    // this connection.
    server.send(0, ":irc.test 005 me :Try port " + other_port + " on server 127.0.0.1, please\r\n");
    ASSERT_TRUE(run_until([&] { return server.peer_closed(0); }));
    EXPECT_FALSE(c.server.Connected);
    bool logged_on = false;
    // steps() pumps only the first server, so the other one is pumped here; 30 steps of 100 ms
    // give it three seconds to see a USER line.
    for (int i = 0; i < 30 && !logged_on; ++i) {
        steps(1, 100);
        other.pump();
        logged_on = other.connections() == 1 && other.received(0).find("USER ") != std::string::npos;
    }
    EXPECT_TRUE(logged_on);
    // The first server saw only its one connection, so the bounce target was the only place
    // reconnected to.
    EXPECT_EQ(server.connections(), 1u);
    EXPECT_TRUE(shown("*** Connecting to 127.0.0.1 (" + other_port + ")"));
}

TEST_F(Connection, HostNameIsLookedUpFirst) {
    c.server.target.szHostName = "localhost";
    DoInitConnect(c, 1);
    // A host name needs a look-up first: there is no socket yet, and a look-up task is running.
    EXPECT_EQ(c.server.Sock, nullptr);
    EXPECT_NE(c.server.TaskHandle, 0u);
    ASSERT_TRUE(logon_received(0));
    // The USER line's server field is the name as configured, not the resolved address.
    EXPECT_NE(server.received(0).find("\"localhost\" :Full Name"), std::string::npos);
}

TEST_F(Connection, MissingIdentityOpensSetupInsteadOfConnecting) {
    c.settings.szEmail.clear();
    DoInitConnect(c, 1);
    // One dispatch lets queued work run: one setup request, recorded as 1, and one beep, and no
    // socket is made.
    loop.dispatch(0);
    EXPECT_FALSE(c.server.Connecting);
    EXPECT_EQ(c.server.Sock, nullptr);
    EXPECT_EQ(ui.setups, std::vector<int>{1});
    EXPECT_EQ(ui.beeps, 1);
}

// A server that accepts and never answers: each attempt times out after
// rtod seconds; with rtct = 2 there are three attempts in all.
TEST_F(Connection, TimedOutAttemptsRetryUpToTheRetryCount) {
    c.settings.rtc = 1;
    c.settings.rtct = 2;
    c.settings.rtod = 3;
    DoInitConnect(c, 1);
    ASSERT_TRUE(logon_received(0));
    // Thirty seconds cover three attempts of rtod = 3 seconds each, plus the gaps between retries.
    seconds(30);
    const std::string p = " 127.0.0.1 (" + port() + ")";
    EXPECT_EQ(status_lines(), (Lines{"*** Connecting to" + p, "*** Connection attempt timed out...",
                                     "*** Connect retry #1" + p, "*** Connection attempt timed out...",
                                     "*** Connect retry #2" + p, "*** Connection attempt timed out..."}));
    EXPECT_EQ(server.connections(), 3u);
    EXPECT_FALSE(c.server.Connecting);
    // After the last attempt the retry count is back at 0 and no retry timer runs; unlike a close
    // before logon, no help is offered.
    EXPECT_EQ(c.server.connectretries, 0);
    EXPECT_FALSE(timer_running(c, kTimerRetry));
    EXPECT_TRUE(ui.helps.empty());
}

TEST_F(Connection, RetriesWalkTheConnectListOfTheGroup) {
    test::ScriptedServer second;
    c.server.servers.servers.aline("One SERVER:127.0.0.1:" + port() + " GROUP:g", false, 0);
    c.server.servers.servers.aline("Two SERVER:127.0.0.1:" + std::to_string(second.port()) + " GROUP:g", false, 0);
    c.server.target.szDesc = "One";
    c.server.target.group = "g";
    c.settings.rtc = 1;
    c.settings.rtct = 1;
    c.settings.rtod = 2;
    DoInitConnect(c, 1);
    ASSERT_TRUE(logon_received(0));
    // Within five seconds the first try times out after rtod = 2, and retry #1 goes to the next
    // entry of group g, the second server, which steps() does not pump.
    seconds(5);
    second.pump();
    EXPECT_EQ(second.connections(), 1u);
    EXPECT_TRUE(shown("*** Connect retry #1 127.0.0.1 (" + std::to_string(second.port()) + ")"));
}

struct EarlyCloseCase {
    const char* name;
    int wizard;       // suppression bits of the help
    bool help_shown;  // the "Closing Link" help
    bool retried;
};

class CloseBeforeLogon : public Connection, public ::testing::WithParamInterface<EarlyCloseCase> {};

// A close before logon offers help 5 and stops retrying; with wizard 4 the help is not offered,
// and retry #1 follows within two seconds.
TEST_P(CloseBeforeLogon, HelpEndsTheRetriesUnlessSuppressed) {
    const auto& tc = GetParam();
    c.settings.wizard = tc.wizard;
    c.settings.rtc = 1;
    c.settings.rtct = 3;
    DoInitConnect(c, 1);
    ASSERT_TRUE(logon_received(0));
    server.close(0);
    ASSERT_TRUE(run_until([&] { return !c.server.Connecting; }));
    EXPECT_EQ(ui.helps, tc.help_shown ? std::vector<int>{5} : std::vector<int>{});
    seconds(2);
    EXPECT_EQ(server.connections(), tc.retried ? 2u : 1u);
    EXPECT_EQ(shown("*** Connect retry #1 127.0.0.1 (" + port() + ")"), tc.retried);
}

INSTANTIATE_TEST_SUITE_P(Cases, CloseBeforeLogon,
                         ::testing::Values(EarlyCloseCase{"HelpShown", 0, true, false},
                                           EarlyCloseCase{"HelpSuppressed", 4, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LogonLostCase {
    const char* name;
    bool user_quit; // the user sent QUIT before the server closed
    int beeps;
    std::size_t connections;
};

class LostAfterLogon : public Connection, public ::testing::WithParamInterface<LogonLostCase> {};

// After a completed logon, a close the user did not ask for beeps three times and reconnects once,
// while a close that follows the user's QUIT does neither.
TEST_P(LostAfterLogon, OnlyAnUnexpectedCloseBeepsAndReconnects) {
    const auto& tc = GetParam();
    c.settings.rcod = 1;
    c.settings.eeb = 1;
    c.settings.bod = 1;
    c.settings.times = 3;
    DoInitConnect(c, 1);
    ASSERT_TRUE(logon_received(0));
    server.send(0, ":irc.test 376 me :End of MOTD\r\n");
    ASSERT_TRUE(run_until([&] { return c.server.Connected; }));
    c.server.FirstMOTD = 0; // logon completed
    if (tc.user_quit) {
        SendQuitMsg(c);
        ASSERT_TRUE(run_until([&] { return server.received(0).find("QUIT :Leaving\n") != std::string::npos; }));
    }
    server.close(0);
    ASSERT_TRUE(run_until([&] { return !c.server.Connected; }));
    steps(10, c.settings.delay); // the beeps are paced by the beep delay
    EXPECT_EQ(ui.beeps, tc.beeps);
    // The result is not asserted: in the quit case no second connection ever comes, and the check
    // below decides.
    run_until([&] { return server.connections() == tc.connections && server.received(tc.connections - 1).size() > 0; }, 50);
    EXPECT_EQ(server.connections(), tc.connections);
}

INSTANTIATE_TEST_SUITE_P(Cases, LostAfterLogon,
                         ::testing::Values(LogonLostCase{"UserQuit", true, 0, 1},
                                           LogonLostCase{"ServerClosed", false, 3, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DelayCase {
    int retry;
    int quick_retries;
    int ms;
};

class ReconnectDelay : public ::testing::TestWithParam<DelayCase> {};

// Retries up to quick_retries wait 1500 ms; after that the wait starts at 3000 ms and doubles with
// each further retry, capped at 60000. With quick_retries 0, retry 5 gives 3000·2^4 = 48000, and
// retry 6 would give 96000, so it gets 60000; retry 1000000 still gets 60000.
TEST_P(ReconnectDelay, QuickRetriesThenDoublingToAMinute) {
    const auto& tc = GetParam();
    EXPECT_EQ(reconnect_delay_ms(tc.retry, tc.quick_retries), tc.ms);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReconnectDelay,
                         ::testing::Values(DelayCase{1, 0, 3000}, DelayCase{2, 0, 6000}, DelayCase{5, 0, 48000},
                                           DelayCase{6, 0, 60000}, DelayCase{1, 2, 1500}, DelayCase{2, 2, 1500},
                                           DelayCase{3, 2, 3000}, DelayCase{8, 2, 60000}, DelayCase{99, 99, 1500},
                                           DelayCase{100, 99, 3000}, DelayCase{1000000, 0, 60000}));

struct ReconnectTryCase {
    const char* name;
    bool refused; // else each try is accepted and closed before logon
};

class ReconnectAfterLoss : public Connection, public ::testing::WithParamInterface<ReconnectTryCase> {
protected:
    // Moves the clock from one due timer to the next for `ms` milliseconds,
    // letting each try end first; returns when each retry began, counted
    // from the start.
    std::vector<long> retry_times(long ms) {
        std::vector<long> at;
        const MonoTime start = clock.monotonic();
        // closed starts at 1 because connection 0 is the lost one, which log_on_and_lose has
        // already closed.
        std::size_t seen = ui.shown.size(), closed = 1;
        for (;;) {
            loop.dispatch(0);
            (void)run_until([&] {
                // Each new try is closed once its USER line arrives, so accepted tries end before
                // logon; when tries are refused, connections() stays at 1 and nothing is closed.
                for (; closed < server.connections() && server.received(closed).find("USER ") != std::string::npos;
                     ++closed)
                    server.close(closed);
                return !c.server.Connecting;
            });
            // Only lines shown since the last pass are scanned, and each retry line records its
            // time from start in milliseconds.
            for (; seen < ui.shown.size(); ++seen)
                if (ui.shown[seen].text.starts_with("*** Connect retry #")) at.push_back((clock.monotonic() - start).count());
            const MonoTime end = start + MonoTime(ms);
            if (clock.monotonic() >= end) return at;
            const auto next = loop.next_deadline();
            // The clock jumps straight to the next due timer, capped at end, or to end when
            // nothing is due later, so the recorded times fall exactly on the timers' deadlines.
            clock.advance((next && *next > clock.monotonic() ? std::min(*next, end) : end) - clock.monotonic());
        }
    }
};

TEST_P(ReconnectAfterLoss, TriesGoOnWithGrowingDelaysWithoutTheHelp) {
    c.settings.rcod = 1;
    c.settings.rtc = 1;
    c.settings.rtct = 2;
    c.settings.wizard = 0;
    log_on_and_lose(GetParam().refused);
    const std::vector<long> at = retry_times(220'000);
    std::vector<long> gaps;
    for (std::size_t i = 0; i < at.size(); ++i) gaps.push_back(at[i] - (i == 0 ? 0 : at[i - 1]));
    // The gaps match reconnect_delay_ms(retry, 2): 1500 and 1500, then 3000 doubling up to the
    // 60000 cap. They add up to 216000 ms, and a tenth retry would fall at 276000, past the 220000
    // window, so nine retries are seen.
    EXPECT_EQ(gaps, (std::vector<long>{1500, 1500, 3000, 6000, 12000, 24000, 48000, 60000, 60000}));
    EXPECT_TRUE(shown("*** Connect retry #9 127.0.0.1 (" + port() + ")"));
    // The lost connection, the first try and nine retries.
    EXPECT_EQ(server.connections(), GetParam().refused ? 1u : 11u);
    EXPECT_TRUE(ui.helps.empty());
    // Still reconnecting at the end, well past rtct tries, and the menu item still reads Cancel
    // Connect.
    EXPECT_TRUE(c.server.reconnecting);
    EXPECT_EQ(c.frame.connect_item, "&Cancel Connect");
}

INSTANTIATE_TEST_SUITE_P(Cases, ReconnectAfterLoss,
                         ::testing::Values(ReconnectTryCase{"Refused", true},
                                           ReconnectTryCase{"ClosedBeforeLogon", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// With retries off, a reconnect's try that the server never answers is
// still abandoned after rtod seconds, and the next one follows.
TEST_F(Connection, AnUnansweredReconnectTryTimesOut) {
    c.settings.rcod = 1;
    c.settings.rtc = 0;
    c.settings.rtod = 3;
    log_on_and_lose(false);
    // The first reconnect try is connection 1; it logs on but never hears back.
    ASSERT_TRUE(logon_received(1));
    seconds(8);
    EXPECT_TRUE(shown("*** Connection attempt timed out..."));
    EXPECT_TRUE(shown("*** Connect retry #1 127.0.0.1 (" + port() + ")"));
    // Three connections: the lost one, the unanswered try, and retry #1 after the rtod = 3
    // time-out, all within eight seconds.
    EXPECT_EQ(server.connections(), 3u);
    EXPECT_TRUE(ui.helps.empty());
}

// A reconnect that cannot start for want of the details ends, so that the
// setup dialog's Connect connects rather than cancels.
TEST_F(Connection, AReconnectWithoutTheDetailsAsksForThemAndEnds) {
    c.settings.rcod = 1;
    // The email is cleared while still connected, so the reconnect after the loss finds the
    // details missing.
    log_on_and_lose(false, [&] { c.settings.szEmail.clear(); });
    ASSERT_TRUE(run_until([&] { return !ui.setups.empty(); }));
    EXPECT_FALSE(c.server.reconnecting);
    EXPECT_EQ(c.frame.connect_item, "&Connect");
    c.settings.szEmail = "me@example.org";
    (void)CommandHandler(c, kCmdConnect);
    EXPECT_TRUE(c.server.Connecting);
    ASSERT_TRUE(logon_received(1));
}

TEST_F(Connection, DisconnectSendsQuitAndLetsItDrain) {
    c.settings.szQuitMsg = "bye now";
    DoInitConnect(c, 1);
    ASSERT_TRUE(logon_received(0));
    server.send(0, ":irc.test NOTICE me :hi\r\n");
    ASSERT_TRUE(run_until([&] { return c.server.Connected; }));
    // DoDisconnect clears Sock and Connected at once and reports it, while the QUIT still drains
    // on a socket that the connection no longer holds.
    DoDisconnect(c);
    EXPECT_EQ(c.server.Sock, nullptr);
    EXPECT_FALSE(c.server.Connected);
    EXPECT_TRUE(shown("*** Disconnected"));
    // The QUIT arrives, then our side's end of stream; the socket lingers
    // until the server closes.
    ASSERT_TRUE(run_until([&] { return server.peer_closed(0); }));
    EXPECT_NE(server.received(0).find("QUIT :bye now\n"), std::string::npos);
    EXPECT_TRUE(connection_draining(c));
    server.close(0);
    // The server's close ends the drain.
    ASSERT_TRUE(run_until([&] { return !connection_draining(c); }));
}

// The full name and the quit message are evaluated as typed lines are, by
// the interpreter the client is wired with.
TEST_F(Connection, FullNameAndQuitMessageAreEvaluated) {
    c.settings.szUser = "Name of $me";
    c.settings.szQuitMsg = "See you $me";
    DoInitConnect(c, 1);
    ASSERT_TRUE(logon_received(0));
    // $me is replaced by the current nick, me, in both the full name and the quit message.
    EXPECT_NE(server.received(0).find(" :Name of me\r\n"), std::string::npos) << server.received(0);
    server.send(0, ":irc.test 001 me :Welcome\r\n");
    ASSERT_TRUE(run_until([&] { return c.server.Connected; }));
    DoDisconnect(c);
    ASSERT_TRUE(run_until([&] { return server.peer_closed(0); }));
    EXPECT_NE(server.received(0).find("QUIT :See you me\n"), std::string::npos) << server.received(0);
}

TEST_F(Connection, DrainEndsAfterTwoSecondsWhenTheServerStaysOpen) {
    DoInitConnect(c, 1);
    ASSERT_TRUE(logon_received(0));
    server.send(0, ":irc.test NOTICE me :hi\r\n");
    ASSERT_TRUE(run_until([&] { return c.server.Connected; }));
    DoDisconnect(c);
    // Still draining after one second and done after two, although the server never closes.
    seconds(1);
    EXPECT_TRUE(connection_draining(c));
    seconds(1);
    EXPECT_FALSE(connection_draining(c));
}

TEST_F(Connection, CancelWhileConnecting) {
    DoInitConnect(c, 1);
    // A disconnect before the loop runs cancels the attempt rather than disconnecting: the socket
    // goes and no drain follows.
    DoDisconnect(c);
    EXPECT_TRUE(shown("*** Connect cancelled"));
    EXPECT_FALSE(c.server.Connecting);
    EXPECT_EQ(c.server.Sock, nullptr);
    EXPECT_FALSE(connection_draining(c));
}

TEST_F(Connection, RefusedConnectOffersServerHelpAndDoesNotRetry) {
    server.stop_listening();
    c.settings.rtc = 1;
    c.settings.rtct = 3;
    DoInitConnect(c, 1);
    // A refused connect ends the attempt at once with help 4 and no retry timer, although rtc and
    // rtct allow three retries.
    ASSERT_TRUE(run_until([&] { return !c.server.Connecting; }));
    EXPECT_TRUE(shown("*** Unable to connect to IRC server"));
    EXPECT_EQ(ui.helps, std::vector<int>{4});
    EXPECT_FALSE(timer_running(c, kTimerRetry));
}

TEST_F(Connection, CommandLineTargetsAndChannelsSurviveAFailedFirstTry) {
    c.server.IsServer = true;
    c.server.szCHN = "127.0.0.1:" + port();
    c.server.target.szHostName = "stored.example.net";
    c.server.joinstr = "#orlo";
    c.settings.wizard = 4;
    c.settings.rtc = 1;
    c.settings.rtct = 1;
    DoInitConnect(c, 1);
    EXPECT_FALSE(c.server.IsServer);
    EXPECT_EQ(c.server.target.szHostName, "127.0.0.1");
    EXPECT_EQ(c.server.target.Port, server.port());
    ASSERT_TRUE(logon_received(0));
    server.close(0);
    ASSERT_TRUE(run_until([&] { return !c.server.Connecting; }));
    // With wizard 4 no help is offered, so the close before logon schedules a retry, and joinstr
    // is kept for it.
    EXPECT_TRUE(timer_running(c, kTimerRetry));
    EXPECT_EQ(c.server.joinstr, "#orlo");
}

TEST_F(Connection, NotConnectedIsReportedOnRequest) {
    // With false as the second argument the state is only returned; with true, the status line is
    // also shown.
    EXPECT_FALSE(connected(c, false));
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_FALSE(connected(c, true));
    EXPECT_TRUE(shown("*** Not connected to server"));
}

} // namespace
} // namespace orlo
