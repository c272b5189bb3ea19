/*
 * Small helpers shared by the channel and user event handlers: the current own nick, channel
 * window look-up, colour classes, printing, stripping of codes, and address list updates that only
 * happen while the mil setting is on.
 */
#include "irc/event_support.h"

#include "core/client.h"
#include "core/text.h"
#include "display/colours.h"
#include "display/control_codes.h"
#include "display/print.h"
#include "irc/address_list.h"
#include "irc/protection_lists.h"

namespace orlo::irc {

// A non-zero wnick selects the second configured nick.
const std::string& own_nick(const Client& c) { return c.settings.szNickName[c.server.wnick != 0 ? 1 : 0]; }

bool is_own(const Client& c, std::string_view nick) { return equals_nocase(nick, own_nick(c)); }

WindowRecord* find_channel(Client& c, std::string_view name) {
    if (name.empty()) return nullptr;
    WindowRecord* w = c.windows.exists(name);
    // A window of that name that is not a channel window yields null.
    return w != nullptr && w->kind == WindowKind::Channel ? w : nullptr;
}

int class_colour(const Client& c, const char* colour_class) { return gcc(c.colour_classes, colour_class); }

void show(Client& c, WindowRecord* w, std::string_view text, int colour) {
    Pp(c, w, text, colour, {.mw = 0, .stamp = true});
}

std::string clean_codes(Client& c, const ParsedLine& line, std::string text) {
    // The ignore list is consulted only while the ignore setting is on; otherwise stripmask alone
    // decides what is stripped.
    stripchars(text, c.settings.ignore != 0 && ignoring(c, line, "codes") ? kStripAll : c.settings.stripmask);
    return text;
}

std::string reason_suffix(std::string_view reason) {
    if (reason.empty()) return {};
    std::string out = " (";
    out += reason;
    // resetchar ends any styles the reason left open, so the closing parenthesis prints plain.
    out += resetchar;
    out += ')';
    return out;
}

void ial_add(Client& c, std::string_view nick, std::string_view address) {
    // With mil zero, both adding and dropping do nothing.
    if (c.settings.mil != 0) addnick(c, nick, address, false);
}

void ial_drop(Client& c, std::string_view nick, bool clean) {
    if (c.settings.mil != 0) remnick(c, nick, clean);
}

} // namespace orlo::irc
