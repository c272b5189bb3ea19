/*
 * Drives the client's reader over a real loopback connection, recording the lines it hands on
 * instead of parsing them. The tests cover how bytes become lines across reads, entering the
 * connected state on the first data, and how a server close or a handler that ends the connection
 * tears down the socket, the queue and the pause flag. Others check that throttling runs pending
 * loop work first and that a nested event loop inside a handler neither reenters the reader nor
 * frees the socket before the handler returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/connection_failure.h"
#include "net/net_test_client.h"
#include "net/receiver.h"

using namespace orlo;
using orlo::test::NetTestClient;

namespace {

using Lines = std::vector<std::string>;

struct Receiver : NetTestClient {
    void SetUp() override {
        // The recording handler is set before connecting, so every line from the first byte on
        // lands in lines.
        record_lines();
        connect();
    }
};

TEST_F(Receiver, OverLongLineArrivesAs680ThenTheRest) {
    server.send(std::string(1000, 'x'));
    // Waiting until LineBuf holds the 320 leftover bytes shows the first 680 were already
    // delivered.
    ASSERT_TRUE(run_until([&] { return c.receive.LineBuf.size() == 320; }));
    EXPECT_EQ(lines, Lines{std::string(680, 'x')});
    server.send("\r\n");
    ASSERT_TRUE(run_until([&] { return lines.size() == 2; }));
    EXPECT_EQ(lines[1], std::string(320, 'x'));
}

TEST_F(Receiver, LineEndInALaterReadDeliversTheLineOnce) {
    server.send("PING :irc.test\r");
    // The trailing CR is not kept in LineBuf; the line waits for its LF.
    ASSERT_TRUE(run_until([&] { return c.receive.LineBuf == "PING :irc.test"; }));
    EXPECT_TRUE(lines.empty());
    // The LF after the first one makes an empty line, which must not be delivered; the extra steps
    // give a duplicate delivery time to show.
    server.send("\n\n:a B\r\n");
    ASSERT_TRUE(run_until([&] { return lines.size() == 2; }));
    run_steps(3);
    EXPECT_EQ(lines, (Lines{"PING :irc.test", ":a B"}));
}

TEST_F(Receiver, FirstBytesEnterTheConnectedState) {
    // Stale state as if left by an earlier connection; the delivered line has no stale prefix, so
    // the old LineBuf is dropped before the new bytes are framed, and bytecount returns to 0.
    c.server.Connected = false;
    c.server.Connecting = true;
    c.receive.LineBuf = "stale from the last connection";
    c.send.bytecount = 123;
    server.send(":irc.test NOTICE * :hello\r\n");
    ASSERT_TRUE(run_until([&] { return !lines.empty(); }));
    EXPECT_TRUE(c.server.Connected);
    EXPECT_FALSE(c.server.Connecting);
    EXPECT_EQ(c.send.bytecount, 0);
    EXPECT_EQ(lines, Lines{":irc.test NOTICE * :hello"});
}

struct CloseCase {
    const char* name;
    bool connected;   // the server had answered before it closed
    Lines shown;
};

class ServerCloses : public Receiver, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ServerCloses, EndsTheConnectionAndFreesTheQueue) {
    const auto& tc = GetParam();
    // A queued line, a pause and SentQuit are set so the close can be seen to clear each of them.
    c.server.Connected = tc.connected;
    c.server.Connecting = !tc.connected;
    c.server.SentQuit = true;
    c.send.wsln.push_back(QueuedLine{"PRIVMSG a :queued\n", "@h", 1});
    c.send.floodpause = true;
    server.close_peer();
    ASSERT_TRUE(run_until([&] { return c.server.Sock == nullptr; }));
    EXPECT_FALSE(c.server.Connected);
    EXPECT_FALSE(c.server.Connecting);
    EXPECT_FALSE(c.server.SentQuit);
    EXPECT_TRUE(c.send.wsln.empty());
    EXPECT_FALSE(c.send.floodpause);
    // Only a connection that had answered reports the disconnect, the fixture's linesep "-" coming
    // first.
    EXPECT_EQ(ui.texts(), tc.shown);
    EXPECT_TRUE(lines.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ServerCloses,
                         ::testing::Values(CloseCase{"AfterAnswering", true, {"-", "*** Disconnected"}},
                                           // A close with no data never enters the connected state.
                                           CloseCase{"BeforeAnyByte", false, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Receiver, ALineThatEndsTheConnectionStopsTheRestOfTheRead) {
    c.receive.line_handler = [this](Client& cl, std::string line) {
        lines.push_back(line);
        // The handler ends the connection with werr; "three", from the same read, must never be
        // delivered.
        if (line == "QUIT") werr(cl, "");
    };
    server.send("one\nQUIT\nthree\n");
    ASSERT_TRUE(run_until([&] { return c.server.Sock == nullptr; }));
    run_steps(3);
    EXPECT_EQ(lines, (Lines{"one", "QUIT"}));
}

// Heavy output lets other work run first, and reading stops when that work
// ended the connection.
TEST_F(Receiver, ThrottleRunsPendingWorkBeforeReading) {
    std::vector<std::string> order;
    c.receive.line_handler = [&](Client&, std::string line) { order.push_back(line); };
    // With bpsa at 25, the task posted before the data arrived runs before "a" is handled, and
    // bpsa reads 20 afterwards.
    c.receive.bpsa = 25;
    loop.post([&] { order.push_back("posted"); });
    server.send("a\n");
    ASSERT_TRUE(run_until([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (Lines{"posted", "a"}));
    EXPECT_EQ(c.receive.bpsa, 20);
}

TEST_F(Receiver, ThrottleStopsWhenPendingWorkEndsTheConnection) {
    c.receive.bpsa = 20;
    c.server.Connected = true;
    server.send("never handled\n");
    // The read event and the posted disconnect arrive in one step only if
    // the data is there first.
    pollfd p{c.server.Sock->native_handle(), POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, 5000), 1);
    loop.post([&] { werr(c, ""); });
    // One step runs both the read event and the posted werr; the socket is gone on return, and the
    // line never reaches the handler.
    loop.dispatch(0);
    EXPECT_EQ(c.server.Sock, nullptr);
    run_steps(3);
    EXPECT_TRUE(lines.empty());
}

// A nested loop inside a line's handling (a dialog, say) does not read the
// server socket again; the rest arrives, in order, after the handler ends.
TEST_F(Receiver, NestedLoopDoesNotReenterTheReader) {
    std::string sent;
    // All 100 lines go in one send, so many are still unread when the first line's handler starts
    // its nested loop.
    for (int i = 0; i < 100; ++i) sent += "line " + std::to_string(i) + "\r\n";
    int depth = 0, deepest = 0;
    c.receive.line_handler = [&](Client&, std::string line) {
        deepest = std::max(deepest, ++depth);
        lines.push_back(line);
        // Only the first line runs the nested loop; deepest stays 1 if the reader is not entered
        // again from inside it.
        if (lines.size() == 1) {
            for (int i = 0; i < 5; ++i) loop.dispatch(5);
        }
        --depth;
    };
    server.send(sent);
    ASSERT_TRUE(run_until([&] { return lines.size() == 100; }));
    EXPECT_EQ(deepest, 1);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)], "line " + std::to_string(i));
}

// The close itself can arrive inside such a nested loop: the connection
// ends once the outer step is done, not under its feet.
TEST_F(Receiver, CloseDuringANestedLoopEndsTheConnectionAfterTheOuterStep) {
    bool socket_kept = false;
    c.receive.line_handler = [&](Client&, std::string line) {
        lines.push_back(line);
        // The peer closes while the handler is still running; the nested dispatches see the close,
        // yet the socket must survive until the handler returns.
        server.close_peer();
        for (int i = 0; i < 5; ++i) loop.dispatch(5);
        socket_kept = c.server.Sock != nullptr;
    };
    server.send("one\n");
    ASSERT_TRUE(run_until([&] { return c.server.Sock == nullptr; }));
    EXPECT_TRUE(socket_kept);
    EXPECT_EQ(lines, Lines{"one"});
    // The disconnect is reported once the outer step ends, as for any close after the server had
    // answered.
    EXPECT_EQ(ui.texts(), (Lines{"-", "*** Disconnected"}));
}

} // namespace
