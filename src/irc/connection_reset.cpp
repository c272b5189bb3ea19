/*
 * Holds two resets of per-connection protocol state. drop_connection_state clears pending lists,
 * the address list, server features, reply flags and queued look-ups for a new attempt.
 * reset_reply_state clears the few reply-parsing values once a server first answers.
 */
#include "irc/connection_reset.h"

#include "core/client.h"
#include "irc/address_list.h"

namespace orlo {

void drop_connection_state(Client& c) {
    c.chan.popln.freelines();
    c.chan.unbanln.freelines();
    free_address_list(c.chan.ial);
    // The next server's 005 may name other prefixes and modes, or none.
    c.chan.features = ServerFeatures{};
    c.chan.names_held.clear();
    NumericState& n = c.numerics;
    // All reply-in-progress flags are cleared together, so a reply cut off by the old connection
    // cannot steer the new one.
    n.InWhois = n.InWho = n.InStats = n.InInfo = n.Linking = n.LWTopic = false;
    n.links.freelines();
    n.chaninfo = ChannelInfoRequest{};
    n.abook = UserInfoLookup{};
    freeuhl(c);
}

void reset_reply_state(Client& c) {
    NumericState& n = c.numerics;
    n.servertype = 0;
    n.lastch.clear();
    n.szwhoaddr.clear();
    c.uhl.uhc = 0;
}

} // namespace orlo
