/*
 * Moves a server socket into c.server.draining, writes the given output, shuts down its write side
 * once all of it has left, and reads and discards incoming bytes until the peer closes, a read or
 * write fails, or kQuitDrainMs pass. Each event handler and the timer hold the same shared Drain,
 * so its state lives as long as any of them. Whichever ending comes first calls finish, which
 * removes the socket from the list. waiting_output builds the output from the send state.
 */
#include "net/connection_drain.h"

#include <algorithm>

#include "core/client.h"
#include "net/send_path.h"
#include "platform/ws_error.h"

namespace orlo {

namespace {

// Shared by the handlers and the timer: timer 0 means no timer runs, and write_shut makes the
// write side shut down only once.
struct Drain {
    std::string output;
    EventLoop::TimerId timer = 0;
    bool write_shut = false;
};

// The timer is stopped before the socket goes, so it cannot fire for a removed socket; a second
// call finds no entry and erases nothing.
void finish(Client& c, AsyncSocket* sock, const std::shared_ptr<Drain>& d) {
    if (d->timer != 0) c.loop.stop_timer(d->timer);
    d->timer = 0;
    auto& list = c.server.draining;
    const auto it = std::find_if(list.begin(), list.end(), [sock](const auto& p) { return p.get() == sock; });
    if (it != list.end()) list.erase(it); // destroys the socket: callers return at once
}

// Writes what is left; false when the socket failed.
bool flush(AsyncSocket& sock, Drain& d) {
    // Partial writes drop what was sent and loop; would-block asks for a writable event and waits
    // for it; any other failure returns false.
    while (!d.output.empty()) {
        const auto r = sock.write(d.output.data(), d.output.size());
        if (r.count > 0) {
            d.output.erase(0, static_cast<std::size_t>(r.count));
            continue;
        }
        if (r.code == kWsWouldBlock || r.code == kWsInProgress) {
            sock.want_writable(true);
            return true;
        }
        return false;
    }
    sock.want_writable(false);
    if (!d.write_shut) {
        d.write_shut = true;
        sock.shutdown_write();
    }
    return true;
}

} // namespace

// Only queued lines with flag 0 follow the unsent tail; lines with any other flag are left out.
std::string waiting_output(const SendState& s) {
    std::string out = s.unsent;
    for (const QueuedLine& q : s.wsln)
        if (q.flag == 0) out += q.text;
    return out;
}

// A null or closed socket is dropped. raw stays valid while the list owns the socket, and each
// ending removes it from there.
void drain_and_close(Client& c, std::unique_ptr<AsyncSocket> sock, std::string output) {
    if (!sock || !sock->is_open()) return;
    AsyncSocket* raw = sock.get();
    auto d = std::make_shared<Drain>();
    d->output = std::move(output);
    c.server.draining.push_back(std::move(sock));

    AsyncSocket::Handlers h;
    h.on_readable = [&c, raw, d] {
        char buffer[4096];
        for (;;) {
            const auto r = raw->read(buffer, sizeof buffer);
            if (r.count > 0) continue;
            if (r.count < 0 && (r.code == kWsWouldBlock || r.code == kWsInProgress)) return;
            finish(c, raw, d);
            return;
        }
    };
    h.on_writable = [&c, raw, d] {
        if (!flush(*raw, *d)) finish(c, raw, d);
    };
    h.on_closed = [&c, raw, d](int) { finish(c, raw, d); };
    raw->set_handlers(std::move(h));
    raw->want_readable(true);
    // Clears its own id first so finish does not try to stop a timer that has already fired.
    d->timer = c.loop.start_timer(MonoTime(kQuitDrainMs), [&c, raw, d] {
        d->timer = 0;
        finish(c, raw, d);
    });
    // The first flush may already write everything and shut down the write side; later events only
    // read.
    if (!flush(*raw, *d)) finish(c, raw, d);
}

bool connection_draining(const Client& c) { return !c.server.draining.empty(); }

} // namespace orlo
