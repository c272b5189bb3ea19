// TOPIC, INVITE and WALLOPS, and the channel window title.
#include "core/client.h"
#include "core/text.h"
#include "display/control_codes.h"
#include "display/print.h"
#include "irc/channel_events.h"
#include "irc/event_support.h"
#include "irc/parser.h"
#include "irc/protection_lists.h"
#include "net/send_path.h"
#include "remote/events.h"

namespace orlo {

namespace {

constexpr std::size_t kMaxTopic = 246;
constexpr std::size_t kMaxInviteChannel = 90;

// The window an invitation is shown in.
WindowRecord* invite_window(Client& c) {
    // With siaw off, invitations always show in the status window. Otherwise they show in the
    // active window when it is a channel or a query of any subkind but fserve, and in the status
    // window for anything else.
    if (c.settings.siaw == 0) return c.status_window();
    WindowRecord* active = c.windows.findhwnd(c.windows.CActive);
    if (active != nullptr &&
        (active->kind == WindowKind::Channel || (active->kind == WindowKind::Query && active->subkind != kSubFserve)))
        return active;
    return c.status_window();
}

} // namespace

void settitle(Client& c, WindowRecord& w) {
    std::string title = w.name;
    if (!w.modes.empty()) title += " " + w.modes;
    if (!w.topic.empty()) {
        std::string topic = w.topic;
        stripchars(topic, kStripAll);
        title += ": " + topic;
    }
    c.ui.title_changed(w, title);
}

void irc::topic(Client& c, const ParsedLine& line) {
    const std::string sender(line.sender());
    WindowRecord* w = find_channel(c, line.param(0));
    // A topic for an unknown channel, or one without a sender, is ignored.
    if (w == nullptr || sender.empty()) return;
    if (line.has_address()) ial_add(c, sender, line.address());
    const std::string_view text = line.param(1);
    // The stored topic is cut to the length that utf8_safe_cut gives for kMaxTopic bytes.
    w->topic = text.substr(0, utf8_safe_cut(text, kMaxTopic));
    // The \x0f reset code before the closing quote stops colours from the topic running onto the
    // quote.
    std::string shown = "*** " + sender + " changes topic to \"" + w->topic + "\x0f\"";
    // The shown line is stripped only of the codes in the user's mask, while the title strips
    // every code.
    stripchars(shown, c.settings.stripmask);
    show(c, w, shown, class_colour(c, "Topic text"));
    settitle(c, *w);
    (void)fire_event(c, line, "TOPIC");
}

void irc::invite(Client& c, const ParsedLine& line) {
    const std::string sender(line.sender());
    const std::string channel(line.param(1));
    // The channel must start with a channel prefix and be at most 90 bytes long.
    if (sender.empty() || chanprefix(channel) == 0 || channel.size() > kMaxInviteChannel) return;
    if (c.settings.ignore != 0 && ignoring(c, line, "invite")) return;
    if (c.settings.eeb != 0) {
        // With boi 1 the client beeps `times` times; with boi 2 it plays the invite sound.
        if (c.settings.boi == 1) {
            for (int i = 0; i < c.settings.times; ++i) c.ui.beep();
        } else if (c.settings.boi == 2) {
            (void)c.ui.play_sound(c.settings.wave_files.invite);
        }
    }
    const std::string text =
        c.settings.sua != 0 && line.has_address()
            ? "*** " + sender + " (" + std::string(line.address()) + ") invites you to join " + channel
            : "*** " + sender + " invites you to join " + channel;
    show(c, invite_window(c), text, class_colour(c, "Invite text"));
    // A halted INVITE event skips the automatic join and leaves chinv as it was.
    if (fire_event(c, line, "INVITE") == kEventHalted) return;
    if (c.settings.ajcoi != 0) {
        (void)Sendline(c, "JOIN " + channel + "\n", 0);
        // chinv records the channel that was joined because of the invitation, and is cleared when
        // none was.
        c.windows.chinv = channel;
    } else {
        c.windows.chinv.clear();
    }
}

void irc::wallops(Client& c, const ParsedLine& line) {
    std::string text;
    // Each parameter is preceded by a blank, so the text starts with one and is shown as "!nick!
    // text".
    for (std::size_t i = 0, n = line.param_count(); i < n; ++i) {
        text += ' ';
        text += line.param(i);
    }
    text = clean_codes(c, line, text);
    // A message that is empty or all blanks after cleaning is dropped before the event fires.
    if (text.find_first_not_of(' ') == std::string::npos) return;
    if (fire_event(c, line, "WALLOPS") == kEventHalted) return;
    show(c, c.status_window(), "!" + std::string(line.sender()) + "!" + text, class_colour(c, "Wallops text"));
}

} // namespace orlo
