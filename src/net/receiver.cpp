#include "net/receiver.h"

#include <array>

#include "core/client.h"
#include "core/text.h"
#include "net/connection.h"
#include "net/connection_failure.h"
#include "net/send_path.h"
#include "platform/ws_error.h"

namespace orlo {

namespace {

// Where a full line ends: before a UTF-8 character whose first bytes close
// the line, when what comes before is valid UTF-8; otherwise at the byte.
std::size_t full_line_cut(std::string_view line) {
    const std::size_t n = line.size();
    for (std::size_t back = 1; back <= 3 && back <= n; ++back) {
        const auto b = static_cast<unsigned char>(line[n - back]);
        if ((b & 0xC0) == 0x80) continue; // continuation byte: look further back
        const std::size_t need = (b >= 0xC2 && b <= 0xDF) ? 2 : (b >= 0xE0 && b <= 0xEF) ? 3 : (b >= 0xF0 && b <= 0xF4) ? 4 : 1;
        if (need > back && is_valid_utf8(line.substr(0, n - back))) return n - back;
        return n;
    }
    return n;
}

// Identifies the socket a step began on: a nested loop may end the
// connection, or even start a new one, before the step resumes.
struct SocketIdentity {
    const AsyncSocket* sock;
    unsigned long generation;

    explicit SocketIdentity(const ServerLink& s) : sock(s.Sock.get()), generation(s.sock_generation) {}
    bool still(const ServerLink& s) const {
        return s.has_socket() && s.Sock.get() == sock && s.sock_generation == generation;
    }
};

void hand_on(Client& c, std::string line) {
    ReceiveState& r = c.receive;
    r.lpsa = true;
    if (r.line_handler) r.line_handler(c, std::move(line));
    r.lpsa = false;
}

// A close event with no unread data: the read reports the end.
void server_closed(Client& c) {
    if (c.receive.reading) {
        // A nested loop inside a read step: the outer step finishes first.
        c.receive.close_pending = true;
        return;
    }
    const SocketIdentity self(c.server);
    DoRetrieval(c);
    if (self.still(c.server)) lost_connection(c);
}

} // namespace

std::size_t frame_lines(std::string& line_buf, std::string_view bytes,
                        const std::function<bool(std::string line)>& on_line) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        // A run of plain bytes is taken whole, up to the room left in the line.
        const std::size_t room = kMaxLineLength - line_buf.size();
        std::size_t run = 0;
        while (run < room && i + run < bytes.size() && bytes[i + run] != '\r' && bytes[i + run] != '\n') ++run;
        line_buf.append(bytes.substr(i, run));
        i += run;
        std::string line;
        if (line_buf.size() >= kMaxLineLength) {
            const std::size_t cut = full_line_cut(line_buf);
            line = line_buf.substr(0, cut);
            line_buf.erase(0, cut);
        } else if (i == bytes.size()) {
            break;
        } else if (bytes[i++] == '\n') {
            line.swap(line_buf);
        } else {
            continue; // a CR
        }
        if (!line.empty() && !on_line(std::move(line))) return i;
    }
    return bytes.size();
}

void DoRetrieval(Client& c) {
    ServerLink& s = c.server;
    ReceiveState& r = c.receive;
    if (!s.has_socket()) return;
    if (r.reading) {
        // Reached from a nested loop: leave the data unread instead of being
        // called for it again and again; the outer step watches reads again.
        s.Sock->want_readable(false);
        return;
    }

    const SocketIdentity self(s);
    r.reading = true;
    struct Release {
        Client& c;
        const SocketIdentity& self;
        ~Release() {
            c.receive.reading = false;
            if (!self.still(c.server)) return;
            c.server.Sock->want_readable(true);
            if (c.receive.close_pending) {
                c.receive.close_pending = false;
                lost_connection(c);
            }
        }
    } release{c, self};

    // Heavy output: let the rest of the program run before reading more.
    if (r.bpsa >= kThrottleLines) {
        r.bpsa = kThrottleLines;
        s.Sock->want_readable(false);
        c.loop.dispatch(0);
        if (!self.still(s)) return;
    }

    std::array<char, kReadChunk> buffer;
    const auto got = s.Sock->read(buffer.data(), buffer.size());
    if (got.count > 0) {
        if (s.Connecting) ResetConnectValues(c);
        // Lines after one that ended the connection belong to no one.
        frame_lines(r.LineBuf, std::string_view(buffer.data(), static_cast<std::size_t>(got.count)),
                    [&](std::string line) {
                        hand_on(c, std::move(line));
                        return self.still(c.server);
                    });
        return;
    }
    if (got.count < 0 && (got.code == kWsWouldBlock || got.code == kWsInProgress)) return;
    lost_connection(c);
}

void attach_server_socket(Client& c, std::function<void(int code)> on_connect) {
    ServerLink& s = c.server;
    if (!s.Sock) return;
    ++s.sock_generation;
    c.receive.close_pending = false;
    AsyncSocket::Handlers h;
    h.on_connect = std::move(on_connect);
    h.on_readable = [&c] { DoRetrieval(c); };
    h.on_closed = [&c](int) { server_closed(c); };
    h.on_writable = [&c] { SendRemainingLines(c); };
    s.Sock->set_handlers(std::move(h));
}

} // namespace orlo
