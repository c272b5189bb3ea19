// The pending auto-ops (`popln`) and unbans (`unbanln`) counted down by the
// main timer.
#include <cstdint>
#include <random>

#include "core/client.h"
#include "core/text.h"
#include "irc/channel_events.h"
#include "irc/event_support.h"
#include "irc/nick_list.h"
#include "irc/protection_lists.h"
#include "net/send_path.h"

namespace orlo {

namespace {

// value is stored unsigned; reading it as signed lets a count decremented past zero compare as
// negative.
std::int32_t left(const DisplayLine& node) { return static_cast<std::int32_t>(node.value); }

// "channel rest" split at the first blank.
std::pair<std::string_view, std::string_view> split(const std::string& text) {
    const std::size_t blank = text.find(' ');
    if (blank == std::string::npos) return {text, {}};
    return {std::string_view(text).substr(0, blank), std::string_view(text).substr(blank + 1)};
}

// The delay is shifted by a random amount from -3 to +3, then clamped: below 2 becomes 2 and above
// 15 becomes 8. For example, 14 + 3 = 17 becomes 8, and 1 - 3 becomes 2.
int jitter(int delay) {
    std::random_device rd;
    std::uniform_int_distribution<int> amount(0, 3), side(0, 1);
    const int j = amount(rd);
    delay += side(rd) != 0 ? j : -j;
    if (delay < 2) delay = 2;
    if (delay > 15) delay = 8;
    return delay;
}

// Counts a queue down; the nodes that came due, removed from it.
std::vector<std::string> due(LineList& list) {
    // Every node is decremented on each call. Nodes at 0 or below are removed and returned in list
    // order, so a node that checkopln zeroed reads -1 and is due on the next tick.
    std::vector<std::string> out;
    for (auto it = list.begin(); it != list.end();) {
        const std::int32_t now = left(*it) - 1;
        it->value = static_cast<std::uint32_t>(now);
        if (now <= 0) {
            out.push_back(it->text);
            it = list.rline(it);
        } else {
            ++it;
        }
    }
    return out;
}

} // namespace

void pop(Client& c, int delay, std::string_view channel, std::string_view nick) {
    // A positive delay is always at least 2 after jitter and is queued; only a delay of 0 or less
    // sends the op at once.
    if (delay > 0) delay = jitter(delay);
    if (delay < 1) {
        (void)Sendline(c, "MODE " + std::string(channel) + " +o " + std::string(nick) + "\n", 0);
        return;
    }
    c.chan.popln.aline(std::string(channel) + " " + std::string(nick), false, static_cast<std::uint32_t>(delay));
}

// Zeroes the counts of every queued op for this nick on any channel, so the next auto_op_tick
// handles them.
void checkopln(Client& c, std::string_view nick) {
    for (DisplayLine& node : c.chan.popln)
        if (equals_nocase(split(node.text).second, nick)) node.value = 0;
}

void checkunban(Client& c, std::string_view channel, std::string_view mask) {
    LineList& list = c.chan.unbanln;
    // rline returns the iterator after the removed node, so removing a node while walking the list
    // skips nothing.
    for (auto it = list.begin(); it != list.end();) {
        const auto [ch, m] = split(it->text);
        it = equals_nocase(ch, channel) && equals_nocase(m, mask) ? list.rline(it) : std::next(it);
    }
}

void unban_tick(Client& c) {
    for (const std::string& text : due(c.chan.unbanln)) {
        const auto [channel, mask] = split(text);
        (void)Sendline(c, "MODE " + std::string(channel) + " -b " + std::string(mask) + "\n", 0);
    }
}

void auto_op_tick(Client& c) {
    for (const std::string& text : due(c.chan.popln)) {
        const auto [channel, nick] = split(text);
        // Only a member who is not an operator yet, while the user is one.
        WindowRecord* w = irc::find_channel(c, channel);
        if (w == nullptr || member_status(c, *w, irc::own_nick(c)) != kOperator) continue;
        const int status = member_status(c, *w, nick);
        if (status == kNotOnChannel || status == kOperator) continue;
        (void)Sendline(c, "MODE " + std::string(channel) + " +o " + std::string(nick) + "\n", 0);
    }
}

} // namespace orlo
