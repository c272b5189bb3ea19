#include "irc/connection_reset.h"

#include "core/client.h"
#include "irc/address_list.h"

namespace orlo {

void drop_connection_state(Client& c) {
    c.chan.popln.freelines();
    c.chan.unbanln.freelines();
    free_address_list(c.chan.ial);
    NumericState& n = c.numerics;
    n.InWhois = n.InWho = n.InStats = n.InInfo = n.Linking = n.LWTopic = false;
    n.links.freelines();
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
