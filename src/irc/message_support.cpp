/*
 * Shared helpers for the PRIVMSG and NOTICE handlers, built as thin wrappers over the client's
 * settings, window list, channel features and nick lists. They cover stripping control codes from
 * text, finding a window of a given kind, splitting a STATUSMSG prefix off a target, feeding the
 * internal address list, marking highlight styles and playing event sounds.
 */
#include "irc/message_support.h"

#include "irc/protection_lists.h"

#include "core/client.h"
#include "core/text.h"
#include "display/control_codes.h"
#include "irc/address_list.h"
#include "irc/parser.h"
#include "net/connection.h"

namespace orlo {

std::string clean_text(Client& c, const ParsedLine& line, std::string_view text) {
    std::string out(text);
    // With ignoring on and the sender ignored for "codes", every code is stripped. Otherwise the
    // user's strip mask applies, and a mask of 0 leaves the text untouched.
    const int mask = c.settings.ignore && sender_ignored(c, line, "codes") ? kStripAll : c.settings.stripmask;
    if (mask != 0) stripchars(out, mask);
    return out;
}

WindowRecord* channel_window(Client& c, std::string_view name) {
    WindowRecord* w = c.windows.exists(name);
    // A window of that name but another kind counts as absent.
    return w != nullptr && w->kind == WindowKind::Channel ? w : nullptr;
}

WindowRecord* query_window(Client& c, std::string_view nick) {
    WindowRecord* w = c.windows.exists(nick);
    return w != nullptr && w->kind == WindowKind::Query ? w : nullptr;
}

WindowRecord* active_window(Client& c) { return c.windows.findhwnd(c.windows.CActive); }

bool sender_ignored(Client& c, const ParsedLine& line, std::string_view type) { return ignoring(c, line, type); }

std::string take_status_target(const Client& c, std::string& target) {
    if (target.empty()) return {};
    const char first = target.front();
    const bool listed = c.chan.features.statusmsg.find(first) != std::string::npos;
    // "@" is always taken as a prefix. Another character counts only when it is in the server's
    // STATUSMSG list and the rest names a channel: "%#chan" yields "%" and leaves "#chan", while
    // "%nick" is left whole.
    if (first != '@' && !(listed && chanprefix(std::string_view(target).substr(1)) != 0)) return {};
    target.erase(0, 1);
    return std::string(1, first);
}

bool on_channel(Client& c, WindowRecord& w, std::string_view nick) {
    return member_status(c, w, nick) != kNotOnChannel;
}

void feed_ial(Client& c, const ParsedLine& line) {
    if (!c.settings.mil || !line.has_address()) return;
    addnick(c, line.sender(), line.address(), false);
}

void ial_learn(Client& c, std::string_view nick, std::string_view userhost) {
    // The nick must share an open channel with the user.
    if (!c.settings.mil || nick.empty() || userhost.empty() || !onchannel(c, nick)) return;
    addnick(c, nick, userhost, false);
}

void highlight_message(const Client& c, PrintStyle& style, std::string_view sender, std::size_t body) {
    style.DoHL = true;
    const std::string& own = current_nick(c);
    // An empty nick turns off the nick test for the user's own messages.
    style.hl_nick = equals_nocase(sender, own) ? std::string() : own;
    style.hl_body = body;
}

void event_sound(Client& c, int setting, const std::string& wave) {
    if (!c.settings.eeb) return;
    // Setting values other than 1 and 2 make no sound.
    if (setting == 1) {
        c.ui.beep();
    } else if (setting == 2 && !wave.empty()) {
        c.ui.play_sound(wave);
    }
}

} // namespace orlo
