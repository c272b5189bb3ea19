/*
 * Exercises AsyncSocket on an EventLoop over real loopback sockets: numeric address parsing, a
 * refused connect, echo both ways on IPv4 and IPv6, orderly close, paused reading, a reset from
 * the peer, writes that block and resume, writable notifications, and owners destroying or closing
 * a socket inside its own handlers. The fixture steps the loop a bounded number of times. It
 * builds connected pairs whose handlers are cleared before each test installs its own. Errors are
 * compared both as numbers and as the text WSerror gives for them.
 */
#include "platform/async_socket.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ws_error.h"

using namespace orlo;

namespace {

struct SocketFixture : ::testing::Test {
    // The loop runs on a manual clock that no test here advances, so socket readiness alone moves
    // each step.
    ManualClock clock;
    EventLoop loop{clock};

    // Steps the loop until done() holds, at most max_steps times.
    bool run_until(const std::function<bool()>& done, int max_steps = 200) {
        // The final done() decides the result: a goal reached on the last step still succeeds, and
        // running out of steps returns false.
        for (int i = 0; i < max_steps && !done(); ++i) loop.dispatch(50);
        return done();
    }
    void run_steps(int n) {
        for (int i = 0; i < n; ++i) loop.dispatch(50);
    }

    // A listener on the loopback address of the given text, port 0.
    std::unique_ptr<AsyncSocket> listen_on(const std::string& ip) {
        // Port 0 lets the system pick a free port, read back later through local_address(). Text
        // that does not parse, or a listen that returns nonzero (as on a host without IPv6
        // loopback), yields nullptr.
        auto listener = std::make_unique<AsyncSocket>(loop);
        const auto at = SocketAddress::parse(ip, 0);
        if (!at || listener->listen(*at) != 0) return nullptr;
        return listener;
    }

    struct Pair {
        std::unique_ptr<AsyncSocket> listener, client, server;
    };

    // A connected client and its accepted server side, no handlers set.
    Pair connect_pair(const std::string& ip = "127.0.0.1") {
        // If the listener cannot be made, all three pointers come back null, which callers check
        // through p.server.
        Pair p;
        p.listener = listen_on(ip);
        if (!p.listener) return p;
        // The accept and connect handlers capture this function's locals. Clearing both handlers
        // before returning keeps a later event from calling into them.
        p.listener->set_handlers({.on_accept = [&p] {
            int code = -1;
            p.server = p.listener->accept(code);
            EXPECT_EQ(code, 0);
        }});
        bool connected = false;
        p.client = std::make_unique<AsyncSocket>(loop);
        p.client->set_handlers({.on_connect = [&](int code) {
            EXPECT_EQ(code, 0);
            connected = code == 0;
        }});
        EXPECT_EQ(p.client->connect(*p.listener->local_address()), 0);
        // Both the client's connect report and the accepted server side must exist before the pair
        // is usable.
        EXPECT_TRUE(run_until([&] { return connected && p.server; }));
        p.listener->set_handlers({});
        p.client->set_handlers({});
        return p;
    }
};

// Reads everything available into out; returns the last result.
AsyncSocket::IoResult drain(AsyncSocket& s, std::string& out) {
    // Reads in chunks until a read returns no bytes. The final result carries the code that ended
    // the drain, for callers that inspect it.
    char buffer[65536];
    for (;;) {
        const auto r = s.read(buffer, sizeof buffer);
        if (r.count <= 0) return r;
        out.append(buffer, static_cast<std::size_t>(r.count));
    }
}

TEST(SocketAddressTest, NumericTextAndPorts) {
    const auto v4 = SocketAddress::parse("127.0.0.1", 6667);
    ASSERT_TRUE(v4);
    EXPECT_TRUE(v4->is_ipv4());
    EXPECT_EQ(v4->ipv4_address(), 0x7f000001u);
    EXPECT_EQ(v4->port(), 6667);
    EXPECT_EQ(v4->ip(), "127.0.0.1");
    EXPECT_TRUE(v4->is_loopback());

    const auto dcc = SocketAddress::ipv4(3232235777u, 59); // 192.168.1.1
    EXPECT_EQ(dcc.ip(), "192.168.1.1");
    EXPECT_FALSE(dcc.is_loopback());

    auto v6 = SocketAddress::parse("::1", 0);
    ASSERT_TRUE(v6);
    EXPECT_FALSE(v6->is_ipv4());
    // For an IPv6 address ipv4_address() yields 0, and set_port changes only the port.
    EXPECT_EQ(v6->ipv4_address(), 0u);
    v6->set_port(113);
    EXPECT_EQ(v6->port(), 113);
    EXPECT_EQ(v6->ip(), "::1");
    EXPECT_TRUE(v6->is_loopback());

    // Only numeric text parses. A host name, empty text, an octet over 255, three octets, an empty
    // scope after % and a non-hex digit all fail.
    for (const char* bad : {"localhost", "", "127.0.0.256", "1.2.3", "::1%", "::g"})
        EXPECT_FALSE(SocketAddress::parse(bad, 1)) << bad;
}

TEST_F(SocketFixture, ConnectToAClosedPortIsRefused) {
    // A port that was just free: listen on it, then close it.
    auto listener = listen_on("127.0.0.1");
    ASSERT_TRUE(listener);
    // This address, kept after closing, now names a port with no listener.
    const SocketAddress closed_port = *listener->local_address();
    listener->close();

    AsyncSocket client(loop);
    std::vector<int> connect_codes;
    int closed_calls = 0;
    client.set_handlers({.on_connect = [&](int code) { connect_codes.push_back(code); },
                         .on_closed = [&](int) { ++closed_calls; }});
    // A refused connect may be reported at once as the return value, or as 0 now and later through
    // on_connect. Both paths must give 10061, which WSerror names Connection refused.
    const int started = client.connect(closed_port);
    int code = started;
    if (started == 0) {
        ASSERT_TRUE(run_until([&] { return !connect_codes.empty(); }));
        code = connect_codes.front();
    }
    EXPECT_EQ(code, 10061);
    EXPECT_EQ(WSerror(code), "[10061] Connection refused");
    EXPECT_FALSE(client.is_connected());

    run_steps(3);
    EXPECT_LE(connect_codes.size(), 1u) << "a failed connect is reported once";
    EXPECT_EQ(closed_calls, 0) << "a connection that never opened does not close";
}

class EchoTest : public SocketFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(EchoTest, AcceptedConnectionEchoesBothWays) {
    // Runs once per loopback address. The IPv6 case is skipped where listening on ::1 fails.
    auto listener = listen_on(GetParam());
    if (!listener) GTEST_SKIP() << "no " << GetParam() << " loopback here";
    const SocketAddress at = *listener->local_address();
    ASSERT_NE(at.port(), 0);

    std::unique_ptr<AsyncSocket> server;
    std::string server_got;
    // The accepted side echoes every byte it drains straight back, asserting that one write takes
    // the whole echo.
    listener->set_handlers({.on_accept = [&] {
        int code = -1;
        server = listener->accept(code);
        ASSERT_EQ(code, 0);
        ASSERT_TRUE(server && server->is_connected());
        server->set_handlers({.on_readable = [&] {
            std::string got;
            drain(*server, got);
            server_got += got;
            ASSERT_EQ(server->write(got.data(), got.size()).count, static_cast<long>(got.size()));
        }});
    }});

    AsyncSocket client(loop);
    std::string client_got;
    int connect_code = -1;
    client.set_handlers({
        .on_connect = [&](int code) {
            connect_code = code;
            // The first write happens only after on_connect reports success.
            EXPECT_EQ(client.write("PING :one\r\n", 11).count, 11);
        },
        .on_readable = [&] { drain(client, client_got); },
    });
    ASSERT_EQ(client.connect(at), 0);
    EXPECT_FALSE(client.is_connected()) << "connected only once on_connect says so";
    ASSERT_TRUE(run_until([&] { return client_got == "PING :one\r\n"; }));
    EXPECT_EQ(connect_code, 0);
    EXPECT_EQ(server_got, "PING :one\r\n");

    ASSERT_EQ(client.write("two", 3).count, 3);
    // 14 bytes: the 11 of the first line plus the 3 of two, echoed back.
    ASSERT_TRUE(run_until([&] { return client_got.size() == 14; }));
    EXPECT_EQ(client_got, "PING :one\r\ntwo");

    // Each side sees the other's address.
    EXPECT_EQ(client.peer_address()->port(), at.port());
    EXPECT_EQ(client.peer_address()->ip(), at.ip());
    // The server's peer port must be the client's local port, and its local port the listener's.
    EXPECT_EQ(server->peer_address()->port(), client.local_address()->port());
    EXPECT_EQ(server->local_address()->port(), at.port());
}

INSTANTIATE_TEST_SUITE_P(Loopback, EchoTest, ::testing::Values("127.0.0.1", "::1"));

TEST_F(SocketFixture, OrderlyCloseComesOnceAfterTheData) {
    auto p = connect_pair();
    ASSERT_TRUE(p.server);
    std::vector<std::string> events;
    p.client->set_handlers({
        // One byte per notification: the close must wait for the last one.
        .on_readable = [&] {
            char c;
            const auto r = p.client->read(&c, 1);
            // A read that returns no byte is recorded with its count and code, so an unexpected
            // empty or failing read shows up in the event list.
            if (r.count == 1) events.push_back(std::string("byte ") + c);
            else events.push_back("read " + std::to_string(r.count) + "/" + std::to_string(r.code));
        },
        .on_closed = [&](int code) { events.push_back("closed " + std::to_string(code)); },
    });
    ASSERT_EQ(p.server->write("bye", 3).count, 3);
    // Writing before closing puts the data ahead of the end of stream.
    p.server->close();

    ASSERT_TRUE(run_until([&] { return !events.empty() && events.back().starts_with("closed"); }));
    run_steps(3);
    // An orderly close carries code 0 and is reported once, after all three bytes.
    EXPECT_EQ(events, (std::vector<std::string>{"byte b", "byte y", "byte e", "closed 0"}));
    EXPECT_TRUE(p.client->is_open()) << "the owner closes the socket";
}

TEST_F(SocketFixture, PausedReadingHoldsDataAndCloseUntilResumed) {
    auto p = connect_pair();
    ASSERT_TRUE(p.server);
    std::string got;
    std::vector<int> closed;
    p.client->set_handlers({.on_readable = [&] { drain(*p.client, got); },
                            .on_closed = [&](int code) { closed.push_back(code); }});
    // Pausing before the peer writes keeps both the data and the close from being delivered.
    p.client->want_readable(false);
    ASSERT_EQ(p.server->write("held", 4).count, 4);
    p.server->close();

    run_steps(5);
    EXPECT_EQ(got, "");
    EXPECT_TRUE(closed.empty());
    EXPECT_FALSE(loop.is_armed(p.client->native_handle()))
        << "a paused socket with nothing wanted must not stay in the epoll set";

    p.client->want_readable(true);
    // Resuming delivers the held data first, then a single close with code 0.
    ASSERT_TRUE(run_until([&] { return !closed.empty(); }));
    EXPECT_EQ(got, "held");
    EXPECT_EQ(closed, std::vector<int>{0});
}

// The peer aborts the connection: SO_LINGER with a zero time sends a reset.
void reset_by_peer(AsyncSocket& peer) {
    const linger abort_now{1, 0};
    ASSERT_EQ(setsockopt(peer.native_handle(), SOL_SOCKET, SO_LINGER, &abort_now, sizeof abort_now), 0);
    peer.close();
}

// Waits (bounded) until the kernel has the reset on fd.
bool reset_arrived(int fd) {
    // POLLERR or POLLHUP is required, not just POLLIN, so ordinary data does not count. Returns
    // false if neither comes within 5 seconds.
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 5000) == 1 && (p.revents & (POLLERR | POLLHUP));
}

TEST_F(SocketFixture, PeerResetReportsTheError) {
    // Whether the owner's own read met the reset first or not, the close
    // notification carries the reset's code.
    for (const bool owner_reads_first : {false, true}) {
        SCOPED_TRACE(owner_reads_first ? "owner read first" : "notified directly");
        auto p = connect_pair();
        ASSERT_TRUE(p.server);
        std::vector<int> closed;
        p.client->set_handlers({.on_readable = [&] {
                                    std::string ignored;
                                    drain(*p.client, ignored);
                                },
                                .on_closed = [&](int code) { closed.push_back(code); }});
        // In the owner-first pass, reading is paused so the loop cannot meet the reset before the
        // direct read does.
        if (owner_reads_first) p.client->want_readable(false);
        reset_by_peer(*p.server);
        if (owner_reads_first) {
            ASSERT_TRUE(reset_arrived(p.client->native_handle()));
            char c;
            // The owner's own read sees the reset as 10054. Resuming reading must still produce
            // one close notification with that code.
            EXPECT_EQ(p.client->read(&c, 1).code, 10054);
            p.client->want_readable(true);
        }
        ASSERT_TRUE(run_until([&] { return !closed.empty(); }));
        run_steps(2);
        // Exactly one close, even after the extra steps.
        EXPECT_EQ(closed, std::vector<int>{10054});
        EXPECT_EQ(WSerror(closed.front()), "[10054] Connection reset by peer");
        // Writing after a reset fails with a code and raises no SIGPIPE.
        const auto w = p.client->write("x", 1);
        EXPECT_EQ(w.count, -1);
        EXPECT_NE(w.code, 0);
        // 10035 is the code this file's blocked writes report, so a reset must give a different
        // error.
        EXPECT_NE(w.code, 10035);
    }
}

TEST_F(SocketFixture, BlockedWriteResumesWhenThePeerReads) {
    auto p = connect_pair();
    ASSERT_TRUE(p.server);
    // A 64 KiB send buffer makes the 16 MiB payload block long before it is all written.
    const int small = 64 * 1024;
    ASSERT_EQ(setsockopt(p.client->native_handle(), SOL_SOCKET, SO_SNDBUF, &small, sizeof small), 0);

    std::string payload(16 * 1024 * 1024, '\0');
    // Each byte depends on its position and its 4096-byte block (i = 1 gives 'h'), so a lost,
    // repeated or reordered chunk breaks the final comparison.
    for (std::size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<char>('a' + (i * 7 + i / 4096) % 26);

    std::size_t sent = 0;
    int would_block = 0;
    int writable = 0;
    // Writes until the socket takes no more; true when all is sent.
    auto pump = [&] {
        while (sent < payload.size()) {
            const auto r = p.client->write(payload.data() + sent, payload.size() - sent);
            // A failed write must carry the blocked code 10035. pump then returns and waits for
            // on_writable to call it again.
            if (r.count < 0) {
                EXPECT_EQ(r.code, 10035);
                ++would_block;
                return;
            }
            sent += static_cast<std::size_t>(r.count);
        }
        // Only after the last byte is taken does the client shut down its sending side, which the
        // server sees as an orderly close with code 0.
        p.client->shutdown_write();
    };
    p.client->set_handlers({.on_writable = [&] {
        ++writable;
        pump();
    }});

    std::string received;
    std::vector<int> closed;
    p.server->want_readable(false); // the peer does not read yet
    p.server->set_handlers({.on_readable = [&] { drain(*p.server, received); },
                            .on_closed = [&](int code) { closed.push_back(code); }});

    // The first pump must block exactly once while the peer is not reading.
    pump();
    ASSERT_EQ(would_block, 1);
    ASSERT_LT(sent, payload.size());
    run_steps(3);
    EXPECT_TRUE(received.empty());

    p.server->want_readable(true);
    // Up to 20000 steps, since moving 16 MiB through small buffers takes many.
    ASSERT_TRUE(run_until([&] { return !closed.empty(); }, 20000));
    EXPECT_GE(writable, 1);
    EXPECT_EQ(writable, would_block) << "one notification per blocked write";
    EXPECT_EQ(sent, payload.size());
    EXPECT_EQ(closed, std::vector<int>{0});
    ASSERT_EQ(received.size(), payload.size());
    EXPECT_TRUE(received == payload) << "bytes arrived changed or out of order";
}

TEST_F(SocketFixture, WantWritableNotifiesUntilTurnedOff) {
    auto p = connect_pair();
    ASSERT_TRUE(p.server);
    int writable = 0;
    p.client->set_handlers({.on_writable = [&] {
        // The handler turns writable interest off on its third call, so a fourth call would show
        // notifications outliving that request.
        if (++writable == 3) p.client->want_writable(false);
    }});
    run_steps(2);
    EXPECT_EQ(writable, 0) << "no writable events unless asked";
    // While wanted, writable notifications repeat step after step with no write in between.
    p.client->want_writable(true);
    ASSERT_TRUE(run_until([&] { return writable >= 3; }));
    run_steps(3);
    EXPECT_EQ(writable, 3);
}

// Every notification of a connected socket, with the owner destroying the
// socket inside it while the same event also carries the others' bits.
TEST_F(SocketFixture, OwnerMayDestroyTheSocketInsideEachNotification) {
    enum class In { Readable, Writable, Closed };
    for (const In where : {In::Readable, In::Writable, In::Closed}) {
        // Each pass destroys the client from a different handler.
        SCOPED_TRACE(static_cast<int>(where));
        auto p = connect_pair();
        ASSERT_TRUE(p.server);
        int calls = 0;
        auto destroy = [&] {
            ++calls;
            p.client.reset();
        };
        AsyncSocket::Handlers h;
        if (where == In::Readable) h.on_readable = destroy;
        if (where == In::Writable) h.on_writable = destroy;
        if (where == In::Closed) h.on_closed = [&](int) { destroy(); };
        p.client->set_handlers(h);
        if (where == In::Writable) p.client->want_writable(true);
        // Except in the close pass, data is written before the close, so one event can carry
        // several bits. The loop must stop using the socket once a handler has destroyed it,
        // giving exactly one handler call.
        if (where != In::Closed) {
            ASSERT_EQ(p.server->write("data", 4).count, 4);
        }
        p.server->close();
        // Done once a handler has destroyed the client. The extra steps then confirm that no
        // further call reaches it.
        ASSERT_TRUE(run_until([&] { return !p.client; }));
        run_steps(2);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(SocketFixture, OwnerMayDestroyOrCloseInsideConnectAndAccept) {
    auto listener = listen_on("127.0.0.1");
    ASSERT_TRUE(listener);
    const SocketAddress at = *listener->local_address();
    int accepts = 0;
    // The listener is destroyed in its first accept notification without accepting.
    listener->set_handlers({.on_accept = [&] {
        ++accepts;
        listener.reset(); // the pending connection is dropped with it
    }});

    auto client = std::make_unique<AsyncSocket>(loop);
    int connects = 0;
    // The listener may be gone by the time the connect completes, so the
    // code is not checked.
    client->set_handlers({.on_connect = [&](int) {
        // The client closes, starts a new connect to the same address, then destroys itself while
        // that connect may still be pending.
        ++connects;
        client->close();
        // A closed socket can start again from inside the handler.
        EXPECT_NE(client->connect(at), 10056);
        client.reset();
    }});
    ASSERT_EQ(client->connect(at), 0);
    // Both sockets are destroyed from their own handlers. The steps after show neither handler
    // runs again.
    ASSERT_TRUE(run_until([&] { return !client && !listener; }));
    run_steps(2);
    EXPECT_EQ(connects, 1);
    EXPECT_EQ(accepts, 1);
}

} // namespace
