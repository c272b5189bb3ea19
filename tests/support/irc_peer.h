#pragma once
// A bare second client speaking the protocol itself over loopback: lines
// go out as written, everything received is kept, PINGs are answered.
#include <chrono>
#include <cstdint>
#include <string>

namespace orlo::test {

class IrcPeer {
public:
    explicit IrcPeer(std::uint16_t port);
    ~IrcPeer();
    IrcPeer(const IrcPeer&) = delete;
    IrcPeer& operator=(const IrcPeer&) = delete;

    bool ok() const { return fd >= 0; }
    // One line; CR LF is added. False when it could not be written.
    bool send(const std::string& line);
    // Reads what arrived (without waiting); answers PING.
    void pump();
    // Pumps until `text` arrives after the end of the last match; false
    // after `limit`.
    bool wait_for(const std::string& text, std::chrono::milliseconds limit = std::chrono::seconds(10));
    // NICK and USER, then waits for the welcome.
    bool log_on(const std::string& nick);

    std::string received;

private:
    int fd = -1;
    std::size_t answered = 0;
    std::size_t matched = 0;
};

} // namespace orlo::test
