// JOIN, and the made-up +o of a join with the operator suffix.
#include "core/client.h"
#include "display/print.h"
#include "display/window_maker.h"
#include "irc/channel_events.h"
#include "irc/event_support.h"
#include "irc/nick_list.h"
#include "irc/parser.h"
#include "irc/protection_lists.h"
#include "net/send_path.h"
#include "remote/events.h"

namespace orlo {

namespace {

// Longest channel name a window is made for.
constexpr std::size_t kMaxJoinChannel = 90;

// There are three forms. With ajpf off: "*** nick has joined #c". With ajpf and sjpc, printed in
// the channel itself: "*** Joins: nick". With ajpf alone: "*** Joins #c: nick". sua appends "
// (address)" when the line has one.
std::string join_message(const Client& c, const ParsedLine& line, const std::string& channel) {
    const Settings& s = c.settings;
    std::string who(line.sender());
    if (s.sua != 0 && line.has_address()) who += " (" + std::string(line.address()) + ")";
    if (s.ajpf == 0) return "*** " + who + " has joined " + channel;
    return s.sjpc != 0 ? "*** Joins: " + who : "*** Joins " + channel + ": " + who;
}

} // namespace

// Builds a server-prefixed MODE +o line and runs it through the normal MODE handler, so the op is
// recorded and shown as if the server had sent it.
void fakemode(Client& c, std::string_view channel, std::string_view nick) {
    std::string line = ":" + c.server.szCHN + " MODE ";
    line += channel;
    line += " +o ";
    line += nick;
    ParsedLine made;
    tokenise(made, std::move(line));
    irc::mode(c, made);
}

void irc::join(Client& c, const ParsedLine& line) {
    const std::string sender(line.sender());
    std::string channel(line.param(0));
    int status = kMember;
    // The channel token may carry a bell suffix, "\ao" or "\av", giving the joiner's status. It is
    // cut off before any look-up, and any other letter, or none, means member.
    if (const std::size_t bell = channel.find('\a'); bell != std::string::npos) {
        const char flag = bell + 1 < channel.size() ? channel[bell + 1] : 0;
        status = flag == 'o' ? kOperator : flag == 'v' ? kVoiced : kMember;
        channel.resize(bell);
    }
    if (channel.empty() || sender.empty()) return;
    const int colour = class_colour(c, "Join text");
    checkopln(c, sender);
    if (line.has_address()) ial_add(c, sender, line.address());

    if (!is_own(c, sender)) {
        WindowRecord* w = find_channel(c, channel);
        if (w == nullptr) return;
        // When set_member reports kNotOnChannel, nothing is shown and no event fires.
        if (set_member(c, *w, sender, status) == kNotOnChannel) return;
        // Auto-op needs doop on, our own operator status there, a known address, and a doopnick
        // entry for nick!user@host on this channel; raod picks pop mode 7 instead of 0.
        if (c.settings.doop != 0 && member_status(c, *w, own_nick(c)) == kOperator && line.has_address() &&
            doopnick(c, sender + "!" + std::string(line.address()), channel) != nullptr)
            pop(c, c.settings.raod != 0 ? 7 : 0, channel, sender);
        // sjpc sends the notice to the channel window instead of the status window.
        show(c, c.settings.sjpc != 0 ? w : c.status_window(), join_message(c, line, channel), colour);
    } else {
        // Our own join reveals our user@host as the server sees it.
        if (line.has_address()) c.chan.myuserhost = line.address();
        // A name without a channel prefix gets no window and is parted at once.
        if (chanprefix(channel) == 0) {
            (void)Sendline(c, "PART " + channel + "\n", 0);
            return;
        }
        // With a window already open, this is a rejoin. Only with a rejoin flag set are the member
        // added and the JOIN event fired, and for a reconnect the modes are asked again. Otherwise
        // the window is only raised, plus the made-up op.
        if (WindowRecord* w = find_channel(c, channel)) {
            if (w->minimised()) c.ui.show(*w, ShowState::Normal, true);
            c.ui.raise(*w);
            if (w->rejoin != 0) {
                if (w->rejoin == kRejoinReconnect) {
                    // The channel may have changed while we were away.
                    (void)Sendline(c, "MODE " + channel + "\n", 0);
                    w->modes_requested = true;
                }
                w->rejoin = 0; // the edit line is enabled again
                show(c, w, "*** Rejoined channel " + channel, colour);
                (void)set_member(c, *w, sender, status);
                (void)fire_event(c, line, "JOIN");
            }
            if (status == kOperator) fakemode(c, channel, sender);
            return;
        }
        // Names longer than kMaxJoinChannel are parted rather than given a window.
        if (channel.size() > kMaxJoinChannel) {
            (void)Sendline(c, "PART " + channel + "\n", 0);
            return;
        }
        const WindowHandle h = MakeNewWindow(c, channel, WindowKind::Channel, 0);
        WindowRecord* w = c.windows.findhwnd(h);
        // If the window cannot be made, neither MODE nor the JOIN event follows.
        if (w == nullptr) return;
        // Indexes of windows closed meanwhile go.
        drop_closed_indexes(c);
        (void)Sendline(c, "MODE " + channel + "\n", 0);
        w->modes_requested = true;
        (void)set_member(c, *w, sender, status);
        show(c, w, "*** Now talking in " + channel, colour);
    }
    (void)fire_event(c, line, "JOIN");
    // The made-up op comes after the JOIN event, so it follows the join the way a server op would.
    if (status == kOperator) fakemode(c, channel, sender);
}

} // namespace orlo
