#pragma once
// The common failure and end path of the server connection.
#include <string_view>

namespace orlo {

struct Client;

// Ends the attempt or connection: prints message (when not empty and
// something was ending) in the status window, closes and drops Sock, clears
// Connecting and Connected, and frees the send queue, the unsent bytes and
// the flood counters. Returns whether an attempt or connection was ended.
bool werr(Client& c, std::string_view message);

// The reader saw end of stream or a read error: "*** Disconnected" when the
// server had answered, then werr.
void lost_connection(Client& c);

} // namespace orlo
