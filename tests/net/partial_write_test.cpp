/*
 * Checks the send path after the socket has taken only part of a line. The fixture shrinks both
 * socket buffers, sends a 1 MiB line and insists that a tail is left in the unsent bytes. Typed
 * lines, automatic replies and a pacing PING sent afterwards must all reach the server after that
 * tail, each byte once and in the expected order.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <string>

#include "net/net_test_client.h"
#include "net/send_path.h"

using namespace orlo;
using orlo::test::NetTestClient;

namespace {

// The client's socket takes only part of a huge line; the rest waits in the
// unsent bytes and everything sent later must follow it.
struct PartialWrite : NetTestClient {
    void SetUp() override {
        connect();
        // With 64 KiB buffers at both ends, a line over 1 MiB cannot go out in one write.
        const int small = 64 * 1024;
        ASSERT_EQ(::setsockopt(c.server.Sock->native_handle(), SOL_SOCKET, SO_SNDBUF, &small, sizeof small), 0);
        ASSERT_EQ(::setsockopt(server.peer, SOL_SOCKET, SO_RCVBUF, &small, sizeof small), 0);
        c.send.reply_to = {"n", "u@h", true};
        huge = "PRIVMSG #c :" + std::string(1 << 20, 'h') + "\n";
        ASSERT_EQ(Sendline(c, huge, 0), 1) << "a line the socket took in part counts as sent";
        ASSERT_FALSE(c.send.unsent.empty()) << "the test needs a partial write";
    }

    std::string huge;
};

TEST_F(PartialWrite, LaterLinesFollowTheUnsentTailInOrder) {
    const std::string t1 = "PRIVMSG #c :typed 1\n";
    const std::string r1 = "NOTICE n :automatic\n";
    const std::string t2 = "PRIVMSG #c :typed 2\n";
    // Each line behind the unsent tail is expected to return 0, typed or automatic alike.
    EXPECT_EQ(Sendline(c, t1, 0), 0);
    EXPECT_EQ(Sendline(c, r1, 1), 0);
    EXPECT_EQ(Sendline(c, t2, 0), 0);

    const std::string expected = huge + t1 + r1 + t2;
    EXPECT_EQ(server_receives(expected.size()), expected);
    // More steps give any duplicated bytes time to arrive before checking that none came.
    run_steps(5);
    EXPECT_EQ(server.take(), "") << "every byte exactly once";
    EXPECT_TRUE(c.send.unsent.empty());
    EXPECT_TRUE(c.send.wsln.empty());
}

TEST_F(PartialWrite, PacingPingJoinsTheUnsentBytes) {
    c.settings.pflood = 1;
    const std::string t1 = "PRIVMSG #c :typed 1\n";
    const std::string r1 = "NOTICE n :automatic\n";
    const std::string t2 = "PRIVMSG #c :typed 2\n";
    EXPECT_EQ(Sendline(c, t1, 0), 0);
    // The huge line used up the byte allowance: this reply starts pacing.
    EXPECT_EQ(Sendline(c, r1, 1), 0);
    EXPECT_TRUE(c.send.floodpause);
    EXPECT_EQ(Sendline(c, t2, 0), 0);

    // The pacing PING goes straight after the tail, ahead of t1 and t2, and the automatic reply r1
    // does not leave at all.
    const std::string expected = huge + "PING :irc.test\n" + t1 + t2;
    EXPECT_EQ(server_receives(expected.size()), expected);
    run_steps(5);
    EXPECT_EQ(server.take(), "") << "the reply waits for the PONG";
    // The paced reply is the only line left in the queue.
    ASSERT_EQ(c.send.wsln.size(), 1u);
    EXPECT_EQ(c.send.wsln.front().text, r1);
}

} // namespace
