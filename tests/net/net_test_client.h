#pragma once
// A client whose server socket is connected over loopback to a plain POSIX
// socket playing the server, with the recording front end.
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/client.h"
#include "net/receiver.h"
#include "platform/async_socket.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "support/test_client.h"

namespace orlo::test {

// The server end: a listening socket on 127.0.0.1 port 0 and, once the
// client connects, the accepted connection.
class FakeServer {
public:
    FakeServer() {
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof at;
        if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&at), len) != 0 ||
            ::listen(listener, 1) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&at), &len) != 0) {
            ADD_FAILURE() << "no loopback listener";
            return;
        }
        port = ntohs(at.sin_port);
    }
    ~FakeServer() {
        if (peer >= 0) ::close(peer);
        if (listener >= 0) ::close(listener);
    }
    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;

    bool accept_client() {
        pollfd p{listener, POLLIN, 0};
        if (::poll(&p, 1, 5000) != 1) return false;
        peer = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        return peer >= 0;
    }
    void send(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t n = ::send(peer, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n < 0) {
                pollfd p{peer, POLLOUT, 0};
                if (::poll(&p, 1, 5000) != 1) {
                    ADD_FAILURE() << "fake server cannot send";
                    return;
                }
                continue;
            }
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
    }
    // Everything that has arrived so far (non-blocking).
    std::string take() {
        std::string out;
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::recv(peer, buffer, sizeof buffer, 0);
            if (n <= 0) return out;
            out.append(buffer, static_cast<std::size_t>(n));
        }
    }
    void close_peer() {
        ::close(peer);
        peer = -1;
    }

    int listener = -1;
    int peer = -1;
    std::uint16_t port = 0;
};

struct NetTestClient : ::testing::Test {
    NetTestClient() {
        c.settings.linesep = "-";
        c.server.szCHN = "irc.test";
        c.settings.pflood = 0;
        c.settings.maxbytes = 300;
        c.settings.maxfq = 10;
        c.settings.maxqm = 4;
        c.settings.fqit = 0;
    }

    // Connects c.server.Sock to the fake server; the client then counts as
    // connected (the first bytes from the server would do the same).
    void connect() {
        c.server.Sock = std::make_unique<AsyncSocket>(loop);
        bool done = false;
        attach_server_socket(c, [&](int code) { done = code == 0; });
        const auto at = SocketAddress::parse("127.0.0.1", server.port);
        ASSERT_TRUE(at);
        ASSERT_EQ(c.server.Sock->connect(*at), 0);
        ASSERT_TRUE(server.accept_client());
        ASSERT_TRUE(run_until([&] { return done; }));
        c.server.Connected = true;
    }

    // Steps the loop until done() holds; at most max_steps steps of <= 20 ms.
    bool run_until(const std::function<bool()>& done, int max_steps = 250) {
        for (int i = 0; i < max_steps && !done(); ++i) loop.dispatch(20);
        return done();
    }
    void run_steps(int n) {
        for (int i = 0; i < n; ++i) loop.dispatch(5);
    }

    // Collects what the fake server receives until it holds `expected`
    // bytes (or nothing more comes).
    std::string server_receives(std::size_t expected) {
        std::string got;
        run_until([&] {
            got += server.take();
            return got.size() >= expected;
        });
        return got;
    }

    // Lines the client hands to the parser, recorded instead of parsed.
    std::vector<std::string>& record_lines() {
        c.receive.line_handler = [this](Client&, std::string line) { lines.push_back(std::move(line)); };
        return lines;
    }

    TestClient t;
    ManualClock& clock = t.clock;
    EventLoop& loop = t.loop;
    RecordingUi& ui = t.ui;
    TempDir& dir = t.dir;
    Client& c = t.c;
    FakeServer server;
    std::vector<std::string> lines;
};

} // namespace orlo::test
