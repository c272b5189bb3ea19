#pragma once
// Receive-side state of the server connection.
#include <cstddef>
#include <functional>
#include <string>

namespace orlo {

struct Client;

inline constexpr std::size_t kReadChunk = 700;   // bytes taken per read
inline constexpr std::size_t kMaxLineLength = 680; // longer server lines are split
inline constexpr int kThrottleLines = 20; // display lines a second before reads yield

struct ReceiveState {
    std::string LineBuf;  // the line being assembled
    bool lpsa = false;    // a server line is being handled
    int bpsa = 0;         // display lines printed from server input this second
    bool reading = false; // DoRetrieval is running (guards against re-entry)
    bool close_pending = false; // the socket closed while reading was set
    // Where complete lines go: parseline, installed by the wiring. Tests and
    // tools replace it to see the framing without the protocol handlers.
    std::function<void(Client&, std::string line)> line_handler;

    // Every seam by name, for the check that the wiring left none empty.
    template <class Visit>
    void visit_seams(Visit&& visit) const {
        visit("line_handler", bool(line_handler));
    }
};

} // namespace orlo
