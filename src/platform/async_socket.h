#pragma once
// Non-blocking TCP socket with the notification model the protocol code is
// written for: connect done, readable, writable, closed and accepted, each
// delivered by the event loop to the owner's handler. Errors are the numbered
// socket error codes of ws_error.h (e.g. 10061 for a refused connection).
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

#include "platform/event_loop.h"
#include "platform/socket_address.h"

namespace orlo {

class AsyncSocket {
public:
    struct Handlers {
        // Connect finished: 0 on success, else the error code.
        std::function<void(int code)> on_connect;
        // Data (or end of stream) can be read; level-triggered while unread.
        std::function<void()> on_readable;
        // Once after a write would have blocked, when the socket drains; or
        // on every writable edge while want_writable(true).
        std::function<void()> on_writable;
        // The peer closed (0) or the connection failed (code), with no unread
        // data left. Delivered once; the socket stays open until close().
        std::function<void(int code)> on_closed;
        // A listening socket has a connection to accept().
        std::function<void()> on_accept;
    };

    // Result of read/write: count > 0 bytes moved; count == 0 end of stream
    // (read only); count < 0 failed with code (10035 = would block).
    struct IoResult {
        long count = 0;
        int code = 0;
    };

    explicit AsyncSocket(EventLoop& loop);
    ~AsyncSocket();
    AsyncSocket(const AsyncSocket&) = delete;
    AsyncSocket& operator=(const AsyncSocket&) = delete;

    void set_handlers(Handlers handlers);

    // Starts a connection; 0 when under way (on_connect follows), else the code.
    [[nodiscard]] int connect(const SocketAddress& to);
    // Binds and listens; port 0 picks a free port (see local_address()).
    [[nodiscard]] int listen(const SocketAddress& on, int backlog = 5);
    // Takes one pending connection; nullptr with code set when none.
    std::unique_ptr<AsyncSocket> accept(int& code);

    IoResult read(char* buffer, std::size_t size);
    IoResult write(const char* data, std::size_t size);
    void want_writable(bool on);

    void shutdown_write();
    void close();
    bool is_open() const { return fd >= 0; }
    bool is_connected() const { return connected; }
    int native_handle() const { return fd; }

    std::optional<SocketAddress> local_address() const;
    std::optional<SocketAddress> peer_address() const;

private:
    void adopt(int fd, bool connected);
    void update_interest();
    void on_events(unsigned events);

    EventLoop& loop;
    Handlers handlers;
    int fd = -1;
    bool connecting = false;
    bool connected = false;
    bool listening = false;
    bool write_pending = false;  // a write would have blocked
    bool write_wanted = false;   // the owner asked for writable events
    bool close_reported = false;
};

} // namespace orlo
