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
    // Set only the ones needed: {.on_readable = ..., .on_closed = ...}.
    struct Handlers {
        // Connect finished: 0 on success, else the error code.
        std::function<void(int code)> on_connect{};
        // Data (or end of stream) can be read; level-triggered while unread.
        std::function<void()> on_readable{};
        // Once after a write would have blocked, when the socket drains; or
        // on every writable edge while want_writable(true).
        std::function<void()> on_writable{};
        // The peer closed (0) or the connection failed (code), with no unread
        // data left. Delivered once; the socket stays open until close().
        // A connect that fails is reported by on_connect alone.
        std::function<void(int code)> on_closed{};
        // A listening socket has a connection to accept().
        std::function<void()> on_accept{};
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

    // Starts a connection; 0 when under way (on_connect follows), else the
    // code, and the socket is left closed.
    [[nodiscard]] int connect(const SocketAddress& to);
    // Binds and listens; port 0 picks a free port (see local_address()).
    [[nodiscard]] int listen(const SocketAddress& on, int backlog = 5);
    // Takes one pending connection; nullptr with code set when none.
    std::unique_ptr<AsyncSocket> accept(int& code);

    // A failed read or write (other than would block) is also remembered as
    // the code on_closed reports. Writes never raise SIGPIPE.
    IoResult read(char* buffer, std::size_t size);
    IoResult write(const char* data, std::size_t size);
    void want_writable(bool on);
    // Readable and closed notifications are on by default; turning them off
    // lets a busy owner leave unread data waiting without being called again.
    void want_readable(bool on);

    void shutdown_write();
    // Stops all notifications and closes; safe to call again, and from inside
    // any handler (as is destroying the socket there).
    void close();
    bool is_open() const { return fd >= 0; }
    bool is_connected() const { return connected; }
    int native_handle() const { return fd; }

    std::optional<SocketAddress> local_address() const;
    std::optional<SocketAddress> peer_address() const;

private:
    void adopt(int fd, bool connected);
    [[nodiscard]] int open_socket(int family);
    // Closes a socket whose set-up failed; the code of errno.
    int abandon();
    [[nodiscard]] bool update_interest();
    void on_events(unsigned events);
    void finish_connect();
    void on_connected_events(unsigned events);
    void report_close(int code);

    EventLoop& loop;
    Handlers handlers;
    // Replaced at every close and cleared by the destructor: a handler may
    // close or destroy the socket, so code after a handler checks its copy.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    int fd = -1;
    bool connecting = false;
    bool connected = false;
    bool listening = false;
    bool write_pending = false;  // a write would have blocked
    bool write_wanted = false;   // the owner asked for writable events
    bool read_wanted = true;     // the owner takes readable/closed events
    bool close_reported = false;
    // A hang-up or error arrived that no wanted notification could carry;
    // the fd is left without interest, so out of the epoll set (it would
    // fire without end), until the owner asks for notifications again.
    bool stalled = false;
    int last_error = 0;          // the last hard failure of read or write
};

} // namespace orlo
