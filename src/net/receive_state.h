#pragma once
// Receive-side state of the server connection.
#include <string>

namespace orlo {

inline constexpr std::size_t kReadChunk = 700;   // bytes taken per read
inline constexpr std::size_t kMaxLineLength = 680; // longer server lines are split

struct ReceiveState {
    std::string LineBuf;  // the line being assembled
    bool lpsa = false;    // a server line is being handled
    int bpsa = 0;         // display lines printed from server input this second
};

} // namespace orlo
