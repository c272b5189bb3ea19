#pragma once
// The common failure and end path of the server connection, the lost
// connection, and the connection-trouble help it may offer.
#include <string_view>

namespace orlo {

struct Client;

// Ends the attempt or connection: prints message (when not empty and
// something was ending) in the status window, cancels the look-ups, closes
// Sock (a socket that sent QUIT drains first), frees the send queue, offers
// the help of a failure that set `wizit` (ending any retry sequence), and
// schedules the next retry (timer 125) when one is due. Returns whether an
// attempt or connection was ended.
bool werr(Client& c, std::string_view message);

// The reader saw end of stream or a read error: "*** Disconnected" when the
// server had answered; without our QUIT, the reconnect, the "Closing Link"
// help and the disconnect sound; then werr.
void lost_connection(Client& c);

// Milliseconds before retry number `retry` (from 1) of a reconnect: the
// first `quick_retries` wait the retry delay of 1.5 seconds, each later one
// twice the one before, at most a minute.
int reconnect_delay_ms(int retry, int quick_retries);

// The texts of help topics 1 to 5, in double quotes; empty for others.
std::string_view connection_problem(int topic);

// Shows the connection-trouble help for a topic unless its suppression bit
// in `wizard` is set or it is already showing; a "don't show again" answer
// sets the bit and saves it.
void offer_connection_help(Client& c, int topic);

} // namespace orlo
