#pragma once
// What the protocol side keeps for one connection, dropped as the
// connection's life moves on.

namespace orlo {

struct Client;

// A new attempt starts: pending auto-ops and unbans, the address list, the
// reply states of WHO, WHOIS, STATS, INFO, LINKS and topics, the links list
// and the queued user-host look-ups are dropped.
void drop_connection_state(Client& c);

// The server's first bytes arrived: the server type, the channel of a NAMES
// reply, the WHO filter and the count of typed USERHOST replies start over.
void reset_reply_state(Client& c);

} // namespace orlo
