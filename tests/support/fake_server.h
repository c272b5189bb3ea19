#pragma once
// A scripted IRC server stand-in on 127.0.0.1 (port 0) for behaviour a real
// server does not show on demand: closing before logon, never answering,
// "ERROR :Closing Link". Nothing blocks: the test calls pump() from the loop
// it already runs, and reads what each connection has sent.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orlo::test {

class ScriptedServer {
public:
    ScriptedServer();
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    bool ok() const { return listener >= 0; }
    std::uint16_t port() const { return listen_port; }

    // Accepts pending connections and reads what arrived; never blocks.
    void pump();
    std::size_t connections() const { return peers.size(); }
    // Everything connection i has sent so far.
    const std::string& received(std::size_t i) const { return peers.at(i).in; }
    // True once connection i has closed its side.
    bool peer_closed(std::size_t i) const { return peers.at(i).eof; }
    void send(std::size_t i, std::string_view bytes);
    void close(std::size_t i);
    // Stops accepting: later connects are refused.
    void stop_listening();

private:
    struct Peer {
        int fd = -1;
        std::string in;
        bool eof = false;
    };
    int listener = -1;
    std::uint16_t listen_port = 0;
    std::vector<Peer> peers;
};

} // namespace orlo::test
