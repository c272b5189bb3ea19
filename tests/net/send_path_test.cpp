/*
 * Exercises Sendline and AddLineToQueue: flood pacing, in which a PING is sent and automatic
 * replies are held until its PONG, the per-host turn-taking and limits of the reply queue,
 * trimming the queue to maxfq, cutting a line at an inner break, and the failure paths with no
 * socket or a failed send. The SendPath fixture sets the sender of the server line being handled
 * through reply_to, and that sender's host is the key queued replies are grouped by. Tests that
 * call connect() go through the fake server; the others look at the queue alone.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "net/net_test_client.h"
#include "net/send_path.h"

using namespace orlo;
using orlo::test::NetTestClient;

namespace {

using Lines = std::vector<std::string>;

struct SendPath : NetTestClient {
    // The server line being handled comes from nick!userhost.
    void from(std::string nick, std::string userhost) {
        // has_userhost follows whether userhost is empty, so from(nick, "") models a sender with
        // no address.
        c.send.reply_to.has_userhost = !userhost.empty();
        c.send.reply_to.nick = std::move(nick);
        c.send.reply_to.userhost = std::move(userhost);
    }

    Lines queued() const {
        Lines out;
        for (const auto& q : c.send.wsln) out.push_back(q.text);
        return out;
    }

};

// An automatic reply of exactly 50 bytes.
std::string reply(const std::string& tag) {
    // "NOTICE a :" is 10 bytes; the tag is padded with dots to 49 bytes, or cut to 49 if longer,
    // and the LF makes 50.
    std::string line = "NOTICE a :" + tag;
    line.resize(49, '.');
    return line + "\n";
}

// No separator is added, since each line already ends in its LF.
std::string joined(const Lines& lines) {
    std::string out;
    for (const auto& l : lines) out += l;
    return out;
}

TEST_F(SendPath, PacingHoldsAutomaticRepliesUntilThePongButNeverTypedLines) {
    connect();
    c.settings.pflood = 1;
    // maxqm goes to 10 so the five held replies of one sender are not cut down by its per-host
    // limit of 4.
    c.settings.maxqm = 10;
    from("alice", "alice@host.a");

    Lines sent, held;
    // Five 50-byte replies bring the byte count to 250, which the fixture's maxbytes of 300
    // allows; from the sixth on, each is held.
    for (int i = 1; i <= 10; ++i) {
        const std::string line = reply("r" + std::to_string(i));
        (Sendline(c, line, 1) == 1 ? sent : held).push_back(line);
    }
    EXPECT_EQ(sent.size(), 5u) << "250 bytes leave; the sixth line would reach 300";
    EXPECT_TRUE(c.send.floodpause);
    const std::string typed = "PRIVMSG #c :typed while paused\n";
    // A typed line leaves at once even during the pause, going out after the PING.
    EXPECT_EQ(Sendline(c, typed, 0), 1);

    const std::string before_pong = joined(sent) + "PING :irc.test\n" + typed;
    EXPECT_EQ(server_receives(before_pong.size()), before_pong);
    run_steps(5);
    EXPECT_EQ(server.take(), "") << "nothing more leaves before the PONG";

    // The PONG ends the pause, and the held replies leave in the order they were given.
    server.send(":irc.test PONG irc.test :irc.test\r\n");
    const std::string after_pong = joined(held);
    EXPECT_EQ(server_receives(after_pong.size()), after_pong);
    EXPECT_FALSE(c.send.floodpause);
    EXPECT_TRUE(c.send.wsln.empty());
    EXPECT_TRUE(ui.shown.empty()) << "the pacing PONG is not shown";
}

// The byte count paces within a handshake; the running average paces the
// first line after one, and a line paced from the queue stays queued.
TEST_F(SendPath, PacingFromByteCountAndFromAverageLength) {
    connect();
    c.settings.pflood = 1;
    from("alice", "alice@host.a");
    const std::string long_line = "NOTICE a :" + std::string(400, 'x') + "\n"; // 411 bytes
    const std::string line200 = "NOTICE a :" + std::string(189, 'y') + "\n";   // 200 bytes
    const std::string ping = "PING :irc.test\n";
    const std::string pong = ":irc.test PONG irc.test :irc.test\r\n";

    EXPECT_EQ(Sendline(c, long_line, 1), 1) << "the first line always leaves";
    EXPECT_EQ(c.send.bytecount, 300) << "capped at maxbytes";
    // The byte count already stands at the 300 cap, so this reply is queued and a PING goes out.
    EXPECT_EQ(Sendline(c, line200, 1), 0);
    EXPECT_EQ(server_receives(long_line.size() + ping.size()), long_line + ping);

    // Byte count 0 now, but (411 + 200) / 2 reaches 300: pace again.
    server.send(pong);
    EXPECT_EQ(server_receives(ping.size()), ping);
    EXPECT_TRUE(c.send.floodpause);
    // After the first PONG the reply is still queued, because pacing started again with a second
    // PING.
    EXPECT_EQ(queued(), Lines{line200});
    EXPECT_EQ(c.send.avgbytes, 411 - 150);

    // The second PONG finally releases line200, leaving the queue empty.
    server.send(pong);
    EXPECT_EQ(server_receives(line200.size()), line200);
    EXPECT_TRUE(c.send.wsln.empty());
}

TEST_F(SendPath, HostsTakeTurnsInTheQueue) {
    connect();
    c.settings.pflood = 1;
    // Use up the allowance so that the following replies queue.
    from("x", "x@host.x");
    // 300 bytes of text plus "NOTICE x :" and the LF make 311 bytes, above maxbytes, so every
    // reply after it queues.
    const std::string first = "NOTICE x :" + std::string(300, 'x') + "\n";
    ASSERT_EQ(Sendline(c, first, 1), 1);

    from("a", "a@host.a");
    EXPECT_EQ(Sendline(c, "NOTICE a :A1\n", 1), 0);
    EXPECT_EQ(Sendline(c, "NOTICE a :A2\n", 1), 0);
    from("b", "b@HOST.B");
    EXPECT_EQ(Sendline(c, "PRIVMSG b :B1\n", 1), 0);
    // A2 was added before B1 yet sits after it: a host's second reply waits for the next round,
    // behind the first replies of other hosts.
    EXPECT_EQ(queued(), (Lines{"NOTICE a :A1\n", "PRIVMSG b :B1\n", "NOTICE a :A2\n"}));

    const std::string before = first + "PING :irc.test\n";
    EXPECT_EQ(server_receives(before.size()), before);
    server.send(":irc.test PONG irc.test :irc.test\r\n");
    const std::string expected = "NOTICE a :A1\nPRIVMSG b :B1\nNOTICE a :A2\n";
    EXPECT_EQ(server_receives(expected.size()), expected);
}

struct TurnCase {
    const char* name;
    std::string hosts; // one reply per letter, each letter a host
    std::string order; // the queue afterwards, as "A1 B1 A2"
};

class TurnTaking : public SendPath, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnTaking, RepliesOfDifferentHostsAlternateAndOneHostKeepsItsOrder) {
    // maxqm goes to 10 so "AAAAA" keeps all five of its replies.
    c.settings.maxqm = 10;
    std::map<char, int> numbers;
    for (const char h : GetParam().hosts) {
        from("n", std::string("u@host.") + h);
        // numbers counts replies per letter, so each host's tags run 1, 2, 3 in the order they
        // were added.
        AddLineToQueue(c, "NOTICE n :" + std::string(1, h) + std::to_string(++numbers[h]) + "\n", 1);
    }
    std::string order;
    // substr(10, size - 11) drops the 10 bytes of "NOTICE n :" and the final LF, leaving just the
    // tag.
    for (const auto& q : c.send.wsln) order += (order.empty() ? "" : " ") + q.text.substr(10, q.text.size() - 11);
    EXPECT_EQ(order, GetParam().order);
}

// In "ABCABCD", D's only reply comes last yet joins the first round, ahead of every host's second
// reply.
INSTANTIATE_TEST_SUITE_P(Cases, TurnTaking,
                         ::testing::Values(TurnCase{"SecondHostJoinsTheFirstRound", "AAB", "A1 B1 A2"},
                                           TurnCase{"OneHostInOrder", "AAAAA", "A1 A2 A3 A4 A5"},
                                           TurnCase{"Alternating", "ABABA", "A1 B1 A2 B2 A3"},
                                           TurnCase{"LateHostInFirstRound", "ABCABCD", "A1 B1 C1 D1 A2 B2 C2"},
                                           TurnCase{"ThirdReplyInThirdRound", "AAABB", "A1 B1 A2 B2 A3"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ShareCase {
    const char* name;
    int fqit;
    const char* nick;
    const char* userhost; // empty: no address
    std::size_t queued;
    std::vector<std::pair<std::string, int>> ignores;
};

class HostShare : public SendPath, public ::testing::WithParamInterface<ShareCase> {};

// Five replies for one sender with maxqm 4 (no socket: the queue alone).
TEST_P(HostShare, FifthReplyToOneHostIsDropped) {
    const auto& tc = GetParam();
    c.settings.fqit = tc.fqit;
    std::vector<std::pair<std::string, int>> ignores;
    // Ignore requests are recorded, not applied, so the mask and seconds can be compared.
    c.send.add_flood_ignore = [&](Client&, const std::string& mask, int seconds) {
        ignores.emplace_back(mask, seconds);
    };
    from(tc.nick, tc.userhost);
    // With maxqm 4, a fifth reply from one host is expected to be refused, and only then is an
    // ignore asked for.
    for (int i = 1; i <= 5; ++i) AddLineToQueue(c, "PRIVMSG n :" + std::to_string(i) + "\n", 1);
    EXPECT_EQ(c.send.wsln.size(), tc.queued);
    EXPECT_EQ(ignores, tc.ignores);
}

// The ignore mask is built from the host after the '@'. No ignore is asked for when fqit is 0 or
// the nick is empty, and without an '@' there is no host key, so all five replies stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostShare,
    ::testing::Values(ShareCase{"NoIgnoreWithoutFqit", 0, "n", "u@flood.host", 4, {}},
                      ShareCase{"IgnoredForFqitSeconds", 60, "n", "u@flood.host", 4, {{"*!*@flood.host", 60}}},
                      ShareCase{"UnknownNickIsNotIgnored", 60, "", "u@flood.host", 4, {}},
                      // Without a host the replies share no key and are not limited.
                      ShareCase{"AddressWithoutAt", 60, "n", "weird", 5, {}},
                      ShareCase{"NoAddress", 60, "n", "", 5, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct TrimCase {
    const char* name;
    int maxfq;
    std::vector<std::pair<std::string, std::string>> adds; // sender host, line
    Lines expected;
};

class QueueTrim : public SendPath, public ::testing::WithParamInterface<TrimCase> {};

// Trimming must stop once nothing removable is left, even while the queue is still longer than
// maxfq, as the last two cases show.
TEST_P(QueueTrim, KeepsAtMostMaxfqRemovingFlaggedLinesFromTheTail) {
    const auto& tc = GetParam();
    c.settings.maxfq = tc.maxfq;
    for (const auto& [host, line] : tc.adds) {
        from("n", "u@" + host);
        AddLineToQueue(c, line, 1);
    }
    EXPECT_EQ(queued(), tc.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QueueTrim,
    ::testing::Values(
        TrimCase{"NewestFlaggedLineGoes", 2,
                 {{"a", "NOTICE a :1\n"}, {"b", "NOTICE b :2\n"}, {"c", "NOTICE c :3\n"}},
                 {"NOTICE a :1\n", "NOTICE b :2\n"}},
        // A1 A2 and B1 make A1 B1 A2: the tail line A2 is removed.
        TrimCase{"TailNotNewest", 2,
                 {{"a", "NOTICE a :A1\n"}, {"a", "NOTICE a :A2\n"}, {"b", "NOTICE b :B1\n"}},
                 {"NOTICE a :A1\n", "NOTICE b :B1\n"}},
        // Lines other than messages lose their flag and are never removed;
        // the head is never removed either.
        TrimCase{"PlainLinesStay", 1,
                 {{"a", "NOTICE a :1\n"}, {"a", "MODE #c +o a\n"}, {"b", "NOTICE b :2\n"}, {"c", "JOIN #d\n"}},
                 {"NOTICE a :1\n", "MODE #c +o a\n", "JOIN #d\n"}},
        TrimCase{"NothingRemovableEndsTheTrim", 0,
                 {{"a", "MODE #c +v a\n"}, {"b", "MODE #c +v b\n"}, {"c", "MODE #c +v c\n"}},
                 {"MODE #c +v a\n", "MODE #c +v b\n", "MODE #c +v c\n"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SendPath, QueuedLinesAreKeptWhole) {
    from("n", "u@h");
    const std::string long_reply = "PRIVMSG n :" + std::string(2000, 'z') + "\n";
    // A 2000-byte reply is stored as one queue entry, not split, and its host key is "@h", the
    // address from the '@' on.
    AddLineToQueue(c, long_reply, 1);
    EXPECT_EQ(queued(), Lines{long_reply});
    EXPECT_EQ(c.send.wsln.front().hostkey, "@h");
}

struct NoSocketCase {
    const char* name;
    bool connecting;
    Lines shown;
};

class WithoutSocket : public SendPath, public ::testing::WithParamInterface<NoSocketCase> {};

TEST_P(WithoutSocket, SendlineFailsThroughTheFailurePath) {
    const auto& tc = GetParam();
    c.server.Connecting = tc.connecting;
    // Without connect() there is no socket, so Sendline returns 0 and Connecting ends up false.
    EXPECT_EQ(Sendline(c, "PRIVMSG #c :hi\n", 0), 0);
    EXPECT_FALSE(c.server.Connecting);
    // Only a send while connecting reports "Not connected".
    EXPECT_EQ(ui.texts(), tc.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, WithoutSocket,
                         ::testing::Values(NoSocketCase{"WhileConnecting", true, {"*** Not connected to IRC server"}},
                                           // Nothing was ending, so nothing is reported.
                                           NoSocketCase{"Idle", false, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LineBreakCase {
    const char* name;
    std::string line;
    int flag;
    std::string sent;
};

class LineBreaks : public SendPath, public ::testing::WithParamInterface<LineBreakCase> {};

// Whatever a script built, one Sendline is one command at the server.
TEST_P(LineBreaks, ALineLeavesAsOneCommandCutAtAnInnerBreak) {
    const auto& tc = GetParam();
    connect();
    from("n", "u@h");
    (void)Sendline(c, tc.line, tc.flag);
    (void)Sendline(c, "PING :end\n", 0);
    const std::string expected = tc.sent + "PING :end\n";
    EXPECT_EQ(server_receives(expected.size()), expected);
    // A line counts as cut when what left differs from what was given; only then is the notice
    // expected.
    const bool cut = tc.sent != tc.line;
    EXPECT_EQ(ui.texts(), cut ? Lines{"*** Text after a line break or NUL was not sent"} : Lines{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreaks,
    ::testing::Values(LineBreakCase{"CrLfThenASecondCommand", "PRIVMSG #c :a\r\nQUIT :x\n", 0, "PRIVMSG #c :a\n"},
                      LineBreakCase{"LoneCr", "PRIVMSG #c :a\rQUIT :x\n", 0, "PRIVMSG #c :a\n"},
                      LineBreakCase{"LoneLf", "TOPIC #c :t\nQUIT :x\n", 0, "TOPIC #c :t\n"},
                      LineBreakCase{"Nul", std::string("PRIVMSG #c :a\0QUIT :x\n", 22), 0, "PRIVMSG #c :a\n"},
                      LineBreakCase{"BreakFirstKeepsTheLogonEnd", "\rQUIT :x\r\n", 0, "\r\n"},
                      LineBreakCase{"AutomaticReply", "NOTICE n :a\r\nQUIT :x\n", 1, "NOTICE n :a\n"},
                      LineBreakCase{"LogonLineEndIsNotABreak", "NICK me\r\n", 0, "NICK me\r\n"},
                      LineBreakCase{"PlainLine", "PRIVMSG #c :hi\n", 0, "PRIVMSG #c :hi\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SendPath, SendErrorEndsTheConnection) {
    connect();
    const linger reset{1, 0};
    // SO_LINGER with a zero timeout makes the close send a reset; the poll waits until the reset
    // has reached the client, so the next send fails.
    ASSERT_EQ(::setsockopt(server.peer, SOL_SOCKET, SO_LINGER, &reset, sizeof reset), 0);
    server.close_peer();
    pollfd p{c.server.Sock->native_handle(), POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, 5000), 1);
    EXPECT_EQ(Sendline(c, "PRIVMSG #c :into the void\n", 0), 0);
    // The failed send tears down the socket at once and reports the failure in one message.
    EXPECT_EQ(c.server.Sock, nullptr);
    EXPECT_EQ(ui.texts(), Lines{"*** Unable to send text to IRC server"});
}

} // namespace
