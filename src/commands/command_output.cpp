/*
 * Implements the CommandArgs accessors and the helpers that handlers share. The window is looked
 * up again by handle on each call, and the status window stands in once it has closed. Error
 * helpers print in the INFO colour and return kRunError, so a handler can return their result
 * directly. send_line passes the run's flood flag on to Sendline.
 */
#include "commands/command_output.h"

#include "core/client.h"
#include "display/print.h"
#include "irc/parser.h"
#include "net/connection.h"
#include "net/send_path.h"

namespace orlo {

WindowRecord* CommandArgs::window() const {
    WindowRecord* w = c.windows.findhwnd(hwnd);
    return w != nullptr ? w : c.status_window();
}

// Words are joined with single blanks: {"join","#a","key"} from 1 gives "#a key". Leading empty
// words add no blank, so {"x","","b"} from 1 gives "b".
std::string CommandArgs::from(std::size_t i) const {
    std::string out;
    for (; i < words.size(); ++i) {
        if (!out.empty()) out += ' ';
        out += words[i];
    }
    return out;
}

// A wnick of 1 selects the alternate slot; any other value selects the main nick.
const std::string& own_nick(const Client& c) { return c.settings.szNickName[c.server.wnick == 1 ? 1 : 0]; }

std::string own_message_text(const Client& c, std::string_view text) {
    std::string out = c.settings.pom ? "<" + own_nick(c) + "> " : "> ";
    out += text;
    return out;
}

// Own actions fall back to the ACTION colour when OWN equals NORMAL.
int action_colour(const Client& c) {
    return c.colours.OWN == c.colours.NORMAL ? c.colours.ACTION : c.colours.OWN;
}

int command_error(CommandArgs& a, std::string_view text) {
    Pp(a.c, a.window(), text, a.c.colours.INFO);
    return kRunError;
}

int status_error(CommandArgs& a, std::string_view text) {
    Pp(a.c, a.c.status_window(), text, a.c.colours.INFO);
    return kRunError;
}

void print_own(Client& c, WindowRecord* w, std::string_view text, int colour, int tab) {
    Print(c, w, text, colour, {.tab = tab, .mw = 0});
}

void pp_own(Client& c, WindowRecord* w, std::string_view text, int colour, int tab) {
    Pp(c, w, text, colour, {.tab = tab, .mw = 0});
}

bool require_connection(Client& c) { return connected(c, true); }

bool is_text_window(const WindowRecord& w) {
    return w.kind == WindowKind::Status || w.kind == WindowKind::Channel || w.kind == WindowKind::Query ||
           w.kind == WindowKind::CustomText;
}

bool is_channel_name(std::string_view name) { return chanprefix(name) != 0; }

void send_line(CommandArgs& a, std::string_view line) { (void)Sendline(a.c, line, a.flood); }

} // namespace orlo
