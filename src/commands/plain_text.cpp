// Plain text typed into a window, and `say`.
#include "commands/command_handlers.h"
#include "commands/command_output.h"
#include "commands/message_lines.h"
#include "core/client.h"
#include "core/text.h"
#include "display/print.h"
#include "irc/nick_list.h"
#include "net/send_path.h"

namespace orlo {

namespace {

// "!nick file.wav" (or .mid) asking a member of the channel for a sound:
// the nick, or empty when the text is no such request.
std::string sound_request_nick(Client& c, WindowRecord& w, std::string_view text) {
    if (!text.starts_with('!')) return {};
    const std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos || blank == 1) return {};
    const std::string_view file = text.substr(blank + 1);
    if (file.size() <= 4) return {};
    const std::string_view extension = file.substr(file.size() - 4);
    if (!equals_nocase(extension, ".wav") && !equals_nocase(extension, ".mid")) return {};
    std::string nick(text.substr(1, blank - 1));
    return member_status(c, w, nick) != kNotOnChannel ? nick : std::string();
}

} // namespace

int donormalmessage(Client& c, WindowHandle hwnd, const std::string& text, int flood) {
    if (text.empty()) return kRunError;
    WindowRecord* w = c.windows.findhwnd(hwnd);
    if (w == nullptr) w = c.status_window();
    const bool query_family = w != nullptr && w->kind == WindowKind::Query;
    // Chats and file-server connections talk over a DCC connection; this
    // client opens none, so there is nothing to send to.
    if (query_family && (w->subkind == kSubChat || w->subkind == kSubFserve)) return kRunError;
    if (w == nullptr || !(w->kind == WindowKind::Channel || query_family)) {
        if (c.server.Connected) Pp(c, c.status_window(), "*** You're not on a channel", c.colours.INFO);
        return kRunError;
    }
    if (!require_connection(c)) return kRunError;
    if (w->subkind == kSubMessage && query_family) {
        Pp(c, w, "*** Use /msg in this window", c.colours.INFO);
        return kRunError;
    }
    const std::string nick = c.settings.nfpm != 0 && w->kind == WindowKind::Channel
                                 ? sound_request_nick(c, *w, text)
                                 : std::string();
    if (!nick.empty()) {
        (void)Sendline(c, "PRIVMSG " + nick + " :" + text + "\n", flood);
        pp_own(c, w, "-> *" + nick + "* " + text, c.colours.OWN, 3);
        return kRunDone;
    }
    for (const std::string& piece : send_message(c, "PRIVMSG", w->name, text, flood))
        print_own(c, w, own_message_text(c, piece), c.colours.OWN, 2);
    if (c.settings.caok && c.server.away) {
        (void)Sendline(c, "AWAY\n", 0);
        c.server.away = false;
    }
    return kRunDone;
}

int dosaycommand(CommandArgs& a) {
    const std::string text = a.from(1);
    if (text.empty()) return command_error(a, "* /say: no message specified");
    return donormalmessage(a.c, a.hwnd, text, a.flood);
}

} // namespace orlo
