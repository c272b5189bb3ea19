/*
 * Wraps a non-blocking TCP descriptor in the event loop. connect(), listen() and accept() open the
 * descriptor and register it. update_interest() folds the state flags into one interest mask, and
 * on_events() sends each loop callback to the accept, connect-finish or data path, which call the
 * owner's handlers. Every handler call goes through notify(), and the shared alive flag tells code
 * that runs after a handler whether close() or the destructor ran meanwhile. Failures come back as
 * ws_error.h codes converted from errno.
 */
#include "platform/async_socket.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "platform/ws_error.h"

namespace orlo {

namespace {

constexpr int kNotSocket = 10038;      // no open socket
constexpr int kInvalidArgument = 10022;
constexpr int kAlreadyInProgress = 10037;
constexpr int kAlreadyConnected = 10056;
constexpr int kFamilyNotSupported = 10047;

// Handlers run from a copy: the owner may replace the handlers, close the
// socket or destroy it while one runs.
template <class Fn, class... Args>
void notify(const Fn& handler, Args... args) {
    if (!handler) return;
    Fn copy = handler;
    copy(args...);
}

// Only IPv4 and IPv6 pass, and an address of length 0 is refused whatever its family field holds.
bool is_inet(const SocketAddress& address) {
    const auto family = address.storage.ss_family;
    return address.length > 0 && (family == AF_INET || family == AF_INET6);
}

int errno_code() { return ws_code_from_errno(errno); }

} // namespace

AsyncSocket::AsyncSocket(EventLoop& loop) : loop(loop) {}

// close() already clears the old alive flag and installs a fresh one, so the store below clears
// that fresh one; for a socket that was never open, close() returns early and only this store
// clears the flag.
AsyncSocket::~AsyncSocket() {
    close();
    *alive = false;
}

void AsyncSocket::set_handlers(Handlers h) { handlers = std::move(h); }

int AsyncSocket::open_socket(int family) {
    // Non-blocking, so connect() returns at once with EINPROGRESS; fd is stored only on success
    // and stays -1 otherwise.
    const int s = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (s < 0) return errno_code();
    fd = s;
    return 0;
}

int AsyncSocket::abandon() {
    // errno is read before close(), whose system calls may overwrite it.
    const int code = errno_code();
    close();
    return code;
}

int AsyncSocket::connect(const SocketAddress& to) {
    // A second call is refused according to state: a listener gets the invalid-argument code and a
    // connect under way gets the in-progress code. Any other open socket gets the
    // already-connected code, including one whose connect failed but was not yet closed.
    if (fd >= 0) return listening ? kInvalidArgument : connecting ? kAlreadyInProgress : kAlreadyConnected;
    if (!is_inet(to)) return kFamilyNotSupported;
    if (const int code = open_socket(to.storage.ss_family)) return code;
    // EINTR leaves the connect running in the background, like EINPROGRESS.
    if (::connect(fd, to.raw(), to.length) != 0 && errno != EINPROGRESS && errno != EINTR) {
        return abandon();
    }
    // Even an immediate success is reported through on_connect.
    connecting = true;
    // A connecting socket gets only Writable interest; finish_connect() then reads the outcome
    // when that event arrives.
    if (!update_interest()) {
        return abandon();
    }
    return 0;
}

int AsyncSocket::listen(const SocketAddress& on, int backlog) {
    if (fd >= 0) return kInvalidArgument;
    if (!is_inet(on)) return kFamilyNotSupported;
    if (const int code = open_socket(on.storage.ss_family)) return code;
    const int one = 1;
    // A restarted listener may take its port back while old connections linger.
    (void)::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // bind and listen share one failure path: whichever fails, its errno becomes the returned code
    // and the socket closes.
    if (::bind(fd, on.raw(), on.length) != 0 || ::listen(fd, backlog) != 0) {
        return abandon();
    }
    listening = true;
    if (!update_interest()) {
        return abandon();
    }
    return 0;
}

std::unique_ptr<AsyncSocket> AsyncSocket::accept(int& code) {
    if (fd < 0 || !listening) {
        code = fd < 0 ? kNotSocket : kInvalidArgument;
        return nullptr;
    }
    int s;
    // Interrupted accepts are retried; with no connection pending, the failure's errno code is
    // returned alongside nullptr.
    do s = ::accept4(fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    while (s < 0 && errno == EINTR);
    if (s < 0) {
        code = errno_code();
        return nullptr;
    }
    auto socket = std::make_unique<AsyncSocket>(loop);
    // The new socket starts connected with read_wanted true, so the update below watches it for
    // Readable; it has no handlers until the owner sets them, and notify() skips empty ones.
    socket->adopt(s, true);
    if (!socket->update_interest()) {
        code = errno_code();
        return nullptr; // its destructor closes the descriptor
    }
    code = 0;
    return socket;
}

void AsyncSocket::adopt(int descriptor, bool is_connected) {
    fd = descriptor;
    connected = is_connected;
}

AsyncSocket::IoResult AsyncSocket::read(char* buffer, std::size_t size) {
    if (fd < 0) return {-1, kNotSocket};
    // recv() of 0 bytes returns 0, which would read as end of stream.
    if (size == 0) return {-1, kInvalidArgument};
    ssize_t n;
    do n = ::recv(fd, buffer, size, 0);
    while (n < 0 && errno == EINTR);
    // n == 0 is end of stream and is passed on as count 0.
    if (n >= 0) return {static_cast<long>(n), 0};
    const int code = errno_code();
    // Would-block is not remembered, so a later on_closed never reports it.
    if (code != kWsWouldBlock) last_error = code;
    return {-1, code};
}

AsyncSocket::IoResult AsyncSocket::write(const char* data, std::size_t size) {
    if (fd < 0) return {-1, kNotSocket};
    // An empty write succeeds without a system call.
    if (size == 0) return {0, 0};
    ssize_t n;
    do n = ::send(fd, data, size, MSG_NOSIGNAL);
    while (n < 0 && errno == EINTR);
    if (n >= 0) return {static_cast<long>(n), 0};
    const int code = errno_code();
    // Would-block arms Writable through write_pending, and on_connected_events clears it before
    // on_writable, giving one notification per blocked write. Clearing stalled keeps the new
    // interest from being masked.
    if (code == kWsWouldBlock) {
        write_pending = true;
        stalled = false;
        (void)update_interest();
    } else {
        last_error = code;
    }
    return {-1, code};
}

void AsyncSocket::want_writable(bool on) {
    write_wanted = on;
    // Any request from the owner lifts a stall, so the fd is registered again with the new
    // interest.
    stalled = false;
    (void)update_interest();
}

void AsyncSocket::want_readable(bool on) {
    read_wanted = on;
    stalled = false;
    (void)update_interest();
}

void AsyncSocket::shutdown_write() {
    // Only the sending half closes; reads and notifications continue until the peer ends its side.
    if (fd >= 0) (void)::shutdown(fd, SHUT_WR);
}

void AsyncSocket::close() {
    if (fd < 0) return;
    // Unwatching comes first because removing the fd from the epoll set needs it still open.
    loop.unwatch(fd);
    ::close(fd);
    fd = -1;
    *alive = false;
    // Guards copied earlier now read false; the fresh flag serves a later connect() or listen() on
    // the same object.
    alive = std::make_shared<bool>(true);
    connecting = connected = listening = false;
    write_pending = write_wanted = close_reported = stalled = false;
    // read_wanted returns to its default, so a reused socket gets readable and closed
    // notifications again.
    read_wanted = true;
    last_error = 0;
}

std::optional<SocketAddress> AsyncSocket::local_address() const {
    if (fd < 0) return std::nullopt;
    sockaddr_storage s{};
    socklen_t len = sizeof s;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&s), &len) != 0) return std::nullopt;
    return SocketAddress::from_raw(reinterpret_cast<const sockaddr*>(&s), len);
}

std::optional<SocketAddress> AsyncSocket::peer_address() const {
    if (fd < 0) return std::nullopt;
    sockaddr_storage s{};
    socklen_t len = sizeof s;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&s), &len) != 0) return std::nullopt;
    return SocketAddress::from_raw(reinterpret_cast<const sockaddr*>(&s), len);
}

// Interest follows state in order. A listener wants Readable only and a connecting socket Writable
// only. A connected socket gets what the owner and pending writes ask for unless stalled. Any
// other state, such as after a failed connect, gets 0.
bool AsyncSocket::update_interest() {
    if (fd < 0) return true;
    unsigned interest = 0;
    if (listening) {
        interest = EventLoop::Readable;
    } else if (connecting) {
        interest = EventLoop::Writable;
    } else if (connected && !stalled) {
        if (read_wanted && !close_reported) interest |= EventLoop::Readable;
        if (write_pending || write_wanted) interest |= EventLoop::Writable;
    }
    // With nothing wanted the watch stays, silent: pausing and resuming
    // around a nested step then costs no system call.
    if (loop.is_watched(fd)) return loop.set_interest(fd, interest);
    if (interest == 0) return true;
    // The callback captures this; the destructor's close() unwatches the fd, so the loop keeps no
    // callback into a destroyed socket.
    return loop.watch(fd, interest, [this](unsigned events) { on_events(events); });
}

void AsyncSocket::on_events(unsigned events) {
    if (listening) {
        // A listener reports only Readable, as on_accept; a hang-up or error alone is dropped.
        if (events & EventLoop::Readable) notify(handlers.on_accept);
    } else if (connecting) {
        // Any event ends the connect, since errors and hang-ups arrive alongside the Writable that
        // was asked for.
        finish_connect();
    } else if (connected) {
        on_connected_events(events);
    }
}

void AsyncSocket::finish_connect() {
    int error = 0;
    socklen_t len = sizeof error;
    // SO_ERROR holds the connect's outcome; if it cannot be read, getsockopt's own errno is used
    // instead.
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) != 0) error = errno;
    connecting = false;
    int code = ws_code_from_errno(error);
    if (code == 0) {
        connected = true;
        // On success the interest switches from Writable to the connected set; if that fails, the
        // connect is reported as failed with its code.
        if (!update_interest()) {
            code = errno_code();
            connected = false;
        }
    }
    if (code != 0) {
        last_error = code;
        (void)update_interest(); // nothing more to report: stop watching
    }
    notify(handlers.on_connect, code);
}

void AsyncSocket::on_connected_events(unsigned events) {
    // Copied before any handler runs: once a handler closes or destroys the socket, *guard reads
    // false and members must not be touched.
    const auto guard = alive;
    bool delivered = false;

    if ((events & EventLoop::Writable) && (write_pending || write_wanted)) {
        // Cleared before the handler so a blocked write inside it can set it again; the update
        // then drops Writable unless write_wanted keeps it.
        write_pending = false;
        (void)update_interest();
        delivered = true;
        notify(handlers.on_writable);
        if (!*guard) return;
    }

    const unsigned ended = EventLoop::Hangup | EventLoop::Error;
    if (read_wanted && !close_reported && (events & (EventLoop::Readable | ended))) {
        // Plain readability goes straight to the owner; the level-triggered watch fires again
        // while data remains unread.
        if (!(events & ended)) {
            notify(handlers.on_readable);
            return;
        }
        // Unread data comes before the end of the stream or its error.
        char byte;
        ssize_t n;
        // Peeking one byte tells, without consuming anything, whether data still waits or the
        // stream has ended.
        do n = ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        while (n < 0 && errno == EINTR);
        if (n > 0) {
            notify(handlers.on_readable);
            return;
        }
        if (n == 0) {
            // A clean end reports last_error, which is 0 unless an earlier read or write failed
            // hard.
            report_close(last_error);
            return;
        }
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            // A pending socket error comes out here and is reported as its code; a peek that would
            // block falls through to the stall check.
            report_close(errno_code());
            return;
        }
    }

    // E.g. read_wanted is false and only Hangup arrives: nothing is delivered, so the socket
    // stalls and its interest drops to 0 until want_readable(true) clears stalled.
    if (!delivered && (events & ended)) {
        stalled = true;
        (void)update_interest();
    }
}

void AsyncSocket::report_close(int code) {
    // Set first, so the update drops Readable before the handler runs and on_closed cannot fire
    // twice, even if the handler turns reading back on.
    close_reported = true;
    (void)update_interest();
    notify(handlers.on_closed, code);
}

} // namespace orlo
