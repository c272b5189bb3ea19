#include "support/fake_server.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orlo::test {

ScriptedServer::ScriptedServer() {
    listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof at;
    // The zeroed address has port 0, so bind picks a free port, and getsockname reads it back into
    // the same struct. Any failure closes the listener, leaving ok() false and port() at 0.
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&at), len) != 0 || ::listen(listener, 8) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&at), &len) != 0) {
        stop_listening();
        return;
    }
    listen_port = ntohs(at.sin_port);
}

ScriptedServer::~ScriptedServer() {
    for (std::size_t i = 0; i < peers.size(); ++i) close(i);
    stop_listening();
}

void ScriptedServer::stop_listening() {
    if (listener >= 0) ::close(listener);
    listener = -1;
}

void ScriptedServer::pump() {
    // On the non-blocking listener, accept4 returns -1 when nothing waits, which ends the loop.
    // Accepted sockets are non-blocking too, so the recv loop below never waits.
    for (int fd; listener >= 0 && (fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;)
        peers.push_back(Peer{fd, {}, false});
    for (Peer& p : peers) {
        char buffer[4096];
        ssize_t n;
        // Reads until recv returns -1, normally because the socket is drained. A 0 is the peer's
        // orderly close; that peer is then marked and not read again.
        while (p.fd >= 0 && !p.eof && (n = ::recv(p.fd, buffer, sizeof buffer, 0)) != -1) {
            if (n == 0) {
                p.eof = true;
                break;
            }
            p.in.append(buffer, static_cast<std::size_t>(n));
        }
    }
}

void ScriptedServer::send(std::size_t i, std::string_view bytes) {
    Peer& p = peers.at(i);
    while (p.fd >= 0 && !bytes.empty()) {
        // MSG_NOSIGNAL makes writing to a vanished peer return an error instead of raising
        // SIGPIPE.
        const ssize_t n = ::send(p.fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        // When send wrote nothing, waits up to two seconds for the socket to take more. If poll
        // reports nothing, the remaining bytes are dropped.
        pollfd w{p.fd, POLLOUT, 0};
        if (::poll(&w, 1, 2000) != 1) return;
    }
}

void ScriptedServer::close(std::size_t i) {
    Peer& p = peers.at(i);
    if (p.fd >= 0) ::close(p.fd);
    p.fd = -1;
}

} // namespace orlo::test
