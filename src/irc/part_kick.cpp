// PART and KICK: members leaving a channel, the user leaving it, protection
// and rejoining after a kick.
#include "core/client.h"
#include "core/text.h"
#include "display/print.h"
#include "display/window_close.h"
#include "irc/channel_events.h"
#include "irc/event_support.h"
#include "irc/nick_list.h"
#include "irc/protection_lists.h"
#include "net/send_path.h"
#include "remote/events.h"

namespace orlo {

namespace {

// " (reason)" of a part. A reason longer than the brackets' room shows its
// first 67 characters and "...".
std::string part_suffix(const std::string& reason) {
    // Reasons of up to 67 characters pass unchanged. A longer one, say 90 characters, is cut at
    // the length `utf8_safe_cut` returns for 67 rather than at byte 67 itself, then gets "..."
    // before the brackets are added.
    constexpr std::size_t kShownReason = 67;
    if (reason.size() <= kShownReason) return irc::reason_suffix(reason);
    std::string cut = reason.substr(0, utf8_safe_cut(reason, kShownReason));
    cut += "...";
    return irc::reason_suffix(cut);
}

// Three forms, chosen by settings. With `sua` on and an address known, sender "ann" with address
// "a@h" becomes "ann (a@h)". With `ajpf` 0 the line is "*** ann (a@h) has left #x". Otherwise
// `sjpc`, which also routes the line into the channel window, drops the channel name ("*** Parts:
// ann (a@h)"); without it the line is "*** Parts #x: ann (a@h)".
std::string part_message(const Client& c, const ParsedLine& line, const std::string& channel) {
    const Settings& s = c.settings;
    std::string who(line.sender());
    if (s.sua != 0 && line.has_address()) who += " (" + std::string(line.address()) + ")";
    if (s.ajpf == 0) return "*** " + who + " has left " + channel;
    return s.sjpc != 0 ? "*** Parts: " + who : "*** Parts " + channel + ": " + who;
}

// The `closing` flag makes a second call for the same window a no-op. The handle is copied first
// because only `h` is used after `closewindow`. The closed-index cleanup runs only when the handle
// no longer finds a window record.
void close_channel(Client& c, WindowRecord& w) {
    if (w.closing != 0) return;
    w.closing = 1;
    const WindowHandle h = w.hwnd;
    (void)closewindow(c, h);
    if (c.windows.findhwnd(h) == nullptr) drop_closed_indexes(c);
}

} // namespace

// Our own nick leaves the member list before the PART is sent for the window's channel.
void part_closed_channel(Client& c, WindowRecord& w) {
    (void)remove_member(c, w, irc::own_nick(c));
    (void)Sendline(c, "PART " + w.name + "\n", 0);
}

void irc::part(Client& c, const ParsedLine& line) {
    const std::string sender(line.sender());
    if (sender.empty()) return;
    checkopln(c, sender);
    // A part from a channel with no window still removes the sender from the address list.
    WindowRecord* w = find_channel(c, line.param(0));
    if (w == nullptr) {
        ial_drop(c, sender, true);
        return;
    }
    // The name is copied so it can be used to find the window again after the event has run.
    const std::string channel = w->name;
    const std::string reason = clean_codes(c, line, std::string(line.param(1)));
    // Our own part shows no line. The window is looked up again by its saved name rather than
    // through `w`, so a window already gone after the PART event is not touched.
    if (is_own(c, sender)) {
        (void)remove_member(c, *w, sender);
        (void)fire_event(c, line, "PART");
        ial_drop(c, sender, true);
        if ((w = find_channel(c, channel)) != nullptr) close_channel(c, *w);
        return;
    }
    // With `sjpc` on, others' parts appear in the channel window; otherwise they appear in the
    // status window.
    WindowRecord* out = c.settings.sjpc != 0 ? w : c.status_window();
    show(c, out, part_message(c, line, channel) + part_suffix(reason), class_colour(c, "Part text"));
    (void)remove_member(c, *w, sender);
    (void)fire_event(c, line, "PART");
    ial_drop(c, sender, true);
}

void irc::kick(Client& c, const ParsedLine& line) {
    const std::string sender(line.sender());
    WindowRecord* w = find_channel(c, line.param(0));
    const std::string kicked(line.param(1));
    // Nothing happens when the channel has no window, or when the kicked nick or the sender is
    // empty.
    if (w == nullptr || kicked.empty() || sender.empty()) return;
    const std::string channel = w->name;
    const int colour = class_colour(c, "Kick text");
    checkopln(c, kicked);
    const bool by_me = is_own(c, sender);
    std::string reason(line.param(2));
    // Colour codes are kept only in our own kicks, and then only while the sender is not ignored
    // for "codes".
    if (!by_me || (c.settings.ignore != 0 && ignoring(c, line, "codes"))) reason = clean_codes(c, line, reason);
    const std::string suffix = reason_suffix(reason);

    if (!is_own(c, kicked)) {
        // Protection kicks the kicker back only when all of these hold: protect is on, we are not
        // the kicker, we hold operator status on the channel, and the kicked nick is on the
        // protect list for this channel.
        if (c.settings.protect != 0 && !by_me && member_status(c, *w, own_nick(c)) == kOperator &&
            doprotectnick(c, kicked, channel) != nullptr)
            (void)Sendline(c, "KICK " + channel + " " + sender + "\n", 0);
        show(c, w, "*** " + kicked + " was kicked by " + sender + suffix, colour);
        (void)remove_member(c, *w, kicked);
        // The kicker's address is remembered, unless the kicker kicked themself or the line has no
        // address.
        if (!equals_nocase(kicked, sender) && line.has_address()) ial_add(c, sender, line.address());
        (void)fire_event(c, line, "KICK");
        ial_drop(c, kicked, false);
        return;
    }
    // With `rcwk` on and someone else kicking us, the window stays open and a JOIN is sent.
    // Otherwise, including when we kick ourselves, the window is closed.
    if (c.settings.rcwk != 0 && !by_me) {
        (void)remove_member(c, *w, kicked);
        (void)Sendline(c, "JOIN " + channel + "\n", 0);
        show(c, w, "*** You were kicked by " + sender + suffix, colour);
        show(c, w, "*** Attempting to rejoin...", c.colours.INFO);
        w->rejoin = kRejoinKicked; // the edit line stays disabled until the rejoin
    } else {
        close_channel(c, *w);
    }
    // The status window gets a note of our own kick in both cases.
    show(c, c.status_window(), "*** You were kicked from " + channel + " by " + sender + suffix, colour);
    (void)fire_event(c, line, "KICK");
    ial_drop(c, kicked, true);
}

} // namespace orlo
