#pragma once
// A server socket for a test client: a connected loopback pair whose client
// end becomes c.server.Sock, with the far end kept to read what was sent.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/client.h"
#include "net/send_path.h"
#include "platform/async_socket.h"
#include "platform/socket_address.h"

namespace orlo::test {

class LoopbackLink {
public:
    // Attaches the near end to c; check connected() before use.
    explicit LoopbackLink(Client& c) : c(c), listener(c.loop) {
        auto any = SocketAddress::parse("127.0.0.1", 0);
        if (!any || listener.listen(*any) != 0) return;
        auto bound = listener.local_address();
        if (!bound) return;
        auto near = std::make_unique<AsyncSocket>(c.loop);
        bool done = false;
        near->set_handlers({.on_connect = [&](int) { done = true; }});
        if (near->connect(*bound) != 0) return;
        int code = 0;
        for (int i = 0; i < 200 && (!done || !far); ++i) {
            c.loop.dispatch(10);
            if (!far) far = listener.accept(code);
        }
        if (!done || !far || !near->is_connected()) return;
        near->set_handlers({});
        c.server.Sock = std::move(near);
        c.server.Connected = true;
    }

    bool connected() const { return far != nullptr && c.server.has_socket(); }

    // What reached the far end, read until it ends in a line feed or a
    // second passes with no more bytes.
    std::string received() {
        std::string got;
        char buf[1024];
        for (int idle = 0; idle < 100 && (got.empty() || got.back() != '\n');) {
            const auto r = far->read(buf, sizeof buf);
            if (r.count > 0) {
                got.append(buf, static_cast<std::size_t>(r.count));
                idle = 0;
                continue;
            }
            if (r.count == 0) break;
            c.loop.dispatch(10);
            ++idle;
        }
        return got;
    }

    // The lines the server got since the last call, line ends removed. A
    // marker line sent after them ends the read without waiting.
    std::vector<std::string> sent_lines() {
        (void)Sendline(c, "MARK\n", 0);
        std::string got;
        while (got.size() < 5 || got.substr(got.size() - 5) != "MARK\n") {
            const std::string more = received();
            if (more.empty()) break;
            got += more;
        }
        std::vector<std::string> lines;
        for (std::size_t at = 0; at < got.size();) {
            const auto nl = got.find('\n', at);
            const std::string line = got.substr(at, nl - at);
            if (line != "MARK") lines.push_back(line);
            at = nl == std::string::npos ? got.size() : nl + 1;
        }
        return lines;
    }

private:
    Client& c;
    AsyncSocket listener;
    std::unique_ptr<AsyncSocket> far;
};

} // namespace orlo::test
