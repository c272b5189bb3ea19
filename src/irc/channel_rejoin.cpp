/*
 * Keeps channel windows open across a lost connection and joins them again at logon.
 * keep_channels_for_rejoin marks every channel window and clears its members; rejoin_channels then
 * collects the marked windows with their keys and sends the JOIN lines that join_lines packs under
 * the server's line length.
 */
#include "irc/channel_rejoin.h"

#include "core/client.h"
#include "irc/nick_list.h"
#include "net/send_path.h"

namespace orlo {

namespace {

// The limit leaves room for the CR LF within the 512 bytes a server line may have.
constexpr std::size_t kJoinLineMax = 510;

// One JOIN line: the keyed channels first, so that each key meets its own.
std::string join_line(const std::vector<const ChannelKey*>& group) {
    std::string names, keys;
    for (const ChannelKey* ch : group) {
        // Keyed channels come first so that the n-th key lines up with the n-th channel; unkeyed
        // channels follow. Example: {#a, no key}, {#b, "k"} gives "JOIN #b,#a k".
        if (ch->key.empty()) continue;
        names += (names.empty() ? "" : ",") + ch->channel;
        keys += (keys.empty() ? "" : ",") + ch->key;
    }
    for (const ChannelKey* ch : group)
        if (ch->key.empty()) names += (names.empty() ? "" : ",") + ch->channel;
    return "JOIN " + names + (keys.empty() ? "" : " " + keys);
}

} // namespace

std::vector<std::string> join_lines(const std::vector<ChannelKey>& channels) {
    std::vector<std::string> lines;
    std::vector<const ChannelKey*> group;
    for (const ChannelKey& ch : channels) {
        group.push_back(&ch);
        // The line is rebuilt after each added channel. When it grows too long, the group without
        // that channel is sent as one line and the channel starts the next group. The size check
        // is skipped for a single channel, so one channel whose line is already too long still
        // goes out on its own.
        if (group.size() > 1 && join_line(group).size() > kJoinLineMax) {
            group.pop_back();
            lines.push_back(join_line(group));
            group = {&ch};
        }
    }
    if (!group.empty()) lines.push_back(join_line(group));
    return lines;
}

void keep_channels_for_rejoin(Client& c) {
    for (WindowRecord& w : c.windows.szch) {
        if (w.kind != WindowKind::Channel) continue;
        // Members are cleared now because the server sends the member list again after the rejoin.
        w.rejoin = kRejoinReconnect;
        w.modes_requested = false;
        clear_members(c, w);
    }
}

void rejoin_channels(Client& c) {
    std::vector<ChannelKey> channels;
    for (const WindowRecord& w : c.windows.szch)
        if (w.kind == WindowKind::Channel && w.rejoin == kRejoinReconnect) channels.push_back({w.name, w.key});
    // join_lines leaves out line ends, so "\n" is appended here. Send results are not checked.
    for (const std::string& line : join_lines(channels)) (void)Sendline(c, line + "\n", 0);
}

} // namespace orlo
