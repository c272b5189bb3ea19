#pragma once
// Channels kept across a lost connection: their windows stay open while
// the client reconnects and are joined again, with their keys, at logon.
#include <string>
#include <vector>

namespace orlo {

struct Client;

// The connection is lost: every channel window waits to be joined again,
// its members gone meanwhile.
void keep_channels_for_rejoin(Client& c);

// Logon completed: JOIN for every channel window that waits for it.
void rejoin_channels(Client& c);

struct ChannelKey {
    std::string channel;
    std::string key; // empty without one
};

// JOIN lines (without their line end) for the channels, each within the
// 510 bytes a server takes before CR LF: keyed channels first in each line,
// their keys in the same order.
std::vector<std::string> join_lines(const std::vector<ChannelKey>& channels);

} // namespace orlo
