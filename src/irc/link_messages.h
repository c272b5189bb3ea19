#pragma once
// Handlers for the lines about the server link itself: PING, PONG, ERROR.

namespace orlo {

struct Client;
struct ParsedLine;

// A prefix-less PING: answered with PONG at once, "PING? PONG!" shown.
void ping(Client& c, const ParsedLine& line);
// A PONG from a server: the answer to the flood queue's pacing PING while
// one is outstanding, otherwise shown.
void pong(Client& c, const ParsedLine& line);
// A prefix-less ERROR, shown between separator lines.
void error(Client& c, const ParsedLine& line);

} // namespace orlo
