#pragma once
// What the protocol side keeps for one connection, dropped as the
// connection's life moves on.

namespace orlo {

struct Client;

// A new attempt starts: pending auto-ops and unbans, the address list, the
// server's 005 features (back to those of a server without 005), the reply
// states of WHO, WHOIS, STATS, INFO, LINKS and topics, the links list, the
// pending ban-list and user-info requests and the queued user-host look-ups
// are dropped.
void drop_connection_state(Client& c);

// The server's first bytes arrived: the server type, the channel of a NAMES
// reply, the WHO filter and the count of typed USERHOST replies start over.
void reset_reply_state(Client& c);

} // namespace orlo
