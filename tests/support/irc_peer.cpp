/*
 * Acts as a minimal IRC client for tests over a loopback TCP connection. The constructor connects
 * in blocking mode, then makes the socket non-blocking. pump() appends whatever has arrived to the
 * public received buffer and replies to PING lines. wait_for() alternates pump() with poll until
 * the text appears. Two cursors into received, answered and matched, keep a PING from being
 * answered twice and a match from being found again.
 */
#include "support/irc_peer.h"

#include <arpa/inet.h>

#include <algorithm>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orlo::test {

IrcPeer::IrcPeer(std::uint16_t port) {
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The connect blocks, so the connection exists before the socket turns non-blocking. On
    // failure, fd stays -1 and ok() is false.
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        if (fd >= 0) ::close(fd);
        fd = -1;
        return;
    }
    ::fcntl(fd, F_SETFL, O_NONBLOCK);
}

IrcPeer::~IrcPeer() {
    if (fd >= 0) ::close(fd);
}

bool IrcPeer::send(const std::string& line) {
    const std::string l = line + "\r\n";
    // A single write on a non-blocking socket: a partial write also returns false.
    return fd >= 0 && ::write(fd, l.data(), l.size()) == static_cast<ssize_t>(l.size());
}

void IrcPeer::pump() {
    if (fd < 0) return;
    char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) received.append(buf, static_cast<std::size_t>(n));
    // Scans from answered, the end of the last handled PING line. Only a PING at the start of a
    // line is answered, but any match still moves answered past its line. A PING whose line feed
    // has not arrived stops the scan, and it is retried on the next pump().
    for (std::size_t at; (at = received.find("PING ", answered)) != std::string::npos;) {
        const std::size_t end = received.find('\n', at);
        if (end == std::string::npos) break;
        if (at == 0 || received[at - 1] == '\n') {
            // For "PING :abc\r\n" the token is ":abc" once the CR is dropped, and the reply is
            // "PONG :abc".
            std::string token = received.substr(at + 5, end - at - 5);
            if (!token.empty() && token.back() == '\r') token.pop_back();
            (void)send("PONG " + token);
        }
        answered = end;
    }
}

bool IrcPeer::wait_for(const std::string& text, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        pump();
        // Searching from matched means that waiting twice for the same text needs a second
        // occurrence.
        if (const std::size_t at = received.find(text, matched); at != std::string::npos) {
            matched = at + text.size();
            return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || fd < 0) return false;
        pollfd p{fd, POLLIN, 0};
        (void)::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 100)));
    }
}

bool IrcPeer::log_on(const std::string& nick) {
    return send("NICK " + nick) && send("USER " + nick + " 0 * :" + nick) && wait_for(" 001 " + nick + " ");
}

} // namespace orlo::test
