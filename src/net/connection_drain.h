#pragma once
// Closing a server socket after our QUIT: what waits is flushed, the write
// side shut down, and the socket read and discarded until the server
// closes it or two seconds pass, so the QUIT is not lost to a reset.
#include <memory>
#include <string>

#include "platform/async_socket.h"

namespace orlo {

struct Client;
struct SendState;

inline constexpr int kQuitDrainMs = 2000;

// The bytes that still wait to leave: the unsent tail and the queued lines
// the user typed (automatic replies are dropped).
std::string waiting_output(const SendState& s);

// Takes over the socket until it is drained; it joins c.server.draining.
void drain_and_close(Client& c, std::unique_ptr<AsyncSocket> sock, std::string output);

// True while any socket is still draining.
bool connection_draining(const Client& c);

} // namespace orlo
