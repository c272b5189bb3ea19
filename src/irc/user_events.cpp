// QUIT, NICK and KILL: events of a user rather than of one channel.
#include "core/client.h"
#include "core/text.h"
#include "display/print.h"
#include "irc/address_list.h"
#include "irc/channel_events.h"
#include "irc/event_support.h"
#include "irc/nick_list.h"
#include "remote/events.h"
#include "net/connection.h"

namespace orlo {

void irc::quit(Client& c, const ParsedLine& line) {
    const std::string sender(line.sender());
    if (sender.empty()) return;
    const int colour = class_colour(c, "Quit text");
    checkopln(c, sender);
    const std::string suffix = reason_suffix(clean_codes(c, line, std::string(line.param(0))));
    if (c.settings.sqoc != 0) {
        const std::string text =
            (c.settings.ajpf != 0 ? "*** Quits: " + sender : "*** " + sender + " has quit IRC") + suffix;
        for (WindowRecord* w : member_channels(c, sender)) show(c, w, text, colour);
    }
    const bool allowed = fire_event(c, line, "QUIT") == kEventAllowed;
    for (WindowRecord* w : member_channels(c, sender)) (void)remove_member(c, *w, sender);
    ial_drop(c, sender, false);
    if (allowed)
        show(c, c.status_window(), "*** " + sender + " (" + std::string(line.address()) + ") Quit" + suffix, colour);
}

void irc::nick(Client& c, const ParsedLine& line) {
    const std::string old_nick(line.sender());
    const std::string new_nick(line.param(0));
    if (old_nick.empty() || new_nick.empty() || new_nick.size() >= kNickLimit) return;
    const int colour = class_colour(c, "Nick text");
    if (c.settings.mil != 0) addnick(c, old_nick, new_nick, true);
    // The server may change the case of a nick: only an exact match is ours.
    const bool own = old_nick == own_nick(c);

    // The query follows the nick, unless another query already has the new
    // one. A change of case only keeps the window and takes the new spelling.
    WindowRecord* renamed = nullptr;
    bool taken = false;
    for (WindowRecord& w : c.windows.szch) {
        if (w.kind != WindowKind::Query) continue;
        if (renamed == nullptr && equals_nocase(w.name, old_nick))
            renamed = &w;
        else if (equals_nocase(w.name, new_nick))
            taken = true;
    }
    if (renamed != nullptr && !taken && renamed->name != new_nick) {
        renamed->name = new_nick;
        c.ui.title_changed(*renamed, line.has_address() ? new_nick + " (" + std::string(line.address()) + ")" : new_nick);
        c.ui.switch_bar_changed();
    }

    const std::string text = "*** " + old_nick + " is now known as " + new_nick;
    for (WindowRecord* w : member_channels(c, old_nick)) {
        const int status = member_status(c, *w, old_nick);
        if (status == kNotOnChannel) continue;
        const char shown = member_prefix(c, *w, old_nick);
        c.chan.nickchange = true;
        (void)remove_member(c, *w, old_nick);
        c.chan.nickchange = true;
        (void)set_member(c, *w, new_nick, status, shown);
        show(c, w, text, colour);
    }
    if (own) show(c, c.status_window(), "*** Your nick is now " + new_nick, colour);
    (void)fire_event(c, line, "NICK");
    if (own) {
        c.server.wnick = 0;
        c.settings.szNickName[0] = new_nick;
        refresh_status_info(c);
    }
}

void irc::kill(Client& c, const ParsedLine& line) {
    const std::string sender(line.sender());
    const std::string victim(line.param(0));
    if (victim.empty()) return;
    checkopln(c, victim);
    const std::string reason(line.param(1));
    std::string text;
    if (!is_own(c, victim)) {
        for (WindowRecord* w : member_channels(c, victim)) (void)remove_member(c, *w, victim);
        text = "*** " + victim + " killed by " + sender + " (" + reason + ")";
    } else {
        text = "*** You were killed by " + sender + " (" + reason + ")";
    }
    show(c, c.status_window(), text, c.colours.INFO);
    ial_drop(c, victim, false);
    // A kill by an operator (not a server) of the user: the coming close
    // neither retries nor reconnects.
    if (is_own(c, victim) && sender.find('.') == std::string::npos) {
        c.server.connectretries = 0;
        c.server.SentQuit = true;
    }
}

} // namespace orlo
