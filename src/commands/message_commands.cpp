// Messages, notices, actions and CTCP requests to one nick or channel.
#include <ctime>

#include "commands/command_handlers.h"
#include "commands/command_output.h"
#include "commands/message_lines.h"
#include "core/client.h"
#include "core/text.h"
#include "display/print.h"
#include "display/window_maker.h"

namespace orlo {

namespace {

// The byte placed before and after a CTCP request or reply inside the message text.
constexpr char kCtcp = 0x01;

// A "=nick" target names a DCC chat. No chat is ever open, so every such
// nick is unknown; an empty one is a missing nick.
int dcc_chat_target(CommandArgs& a, std::string_view target, std::string_view command) {
    // A target of "=" alone has size 1 and names no nick at all.
    if (target.size() == 1) return command_error(a, "* /" + std::string(command) + ": no nick specified");
    return command_error(a, "* /" + std::string(command) + ": no such nick");
}

// Restores a minimised window and brings it to the front.
void show_window(Client& c, WindowRecord& w) {
    // A window that is not minimised is only raised.
    if (w.minimised()) c.ui.show(w, ShowState::Normal, true);
    c.ui.raise(w);
}

// The query window for a nick, opened (never minimised) when missing.
WindowRecord* open_query(Client& c, std::string_view nick) {
    // An existing window is returned as it is; a new one is made with iqw cleared for the call and
    // restored right after, and the result comes from a handle lookup, which may yield null.
    if (WindowRecord* w = c.windows.exists(nick)) return w;
    const int iqw = c.settings.iqw;
    c.settings.iqw = 0;
    const WindowHandle h = MakeNewWindow(c, nick, WindowKind::Query, 0);
    c.settings.iqw = iqw;
    return c.windows.findhwnd(h);
}

} // namespace

// Handles both msg and query: query always brings an existing window forward, and msg does so only
// with "-s", which moves the target to the second word.
int domsgcommand(CommandArgs& a) {
    Client& c = a.c;
    const bool is_query = equals_nocase(a.name(), "query");
    bool show = is_query;
    std::size_t t = 1;
    if (a.word(1) == "-s") {
        t = 2;
        show = true;
    }
    if (!a.has(t)) return command_error(a, "* /msg: no nick specified");
    const std::string target(a.word(t));
    const std::string text = a.from(t + 1);
    // has(t) was checked above, so front() has a character to read.
    if (target.front() == '=') return dcc_chat_target(a, target, "msg");
    if (!require_connection(c)) return kRunError;

    WindowRecord* tw = c.windows.exists(target);
    // Flood-driven calls never bring a window forward.
    if (tw != nullptr && show && a.flood == 0) show_window(c, *tw);
    // A query to a channel name is treated like msg: no query window is opened and empty text is
    // an error.
    const bool to_query = is_query && !is_channel_name(target);
    if (to_query) {
        tw = open_query(c, target);
        // A query without text only opens or finds the window.
        if (text.empty()) return kRunDone;
    } else if (text.empty()) {
        return command_error(a, "* /msg: no message specified");
    }
    // Only the pieces actually sent are echoed; the query and open-window branches print even when
    // quiet, while the fallback line in the current window honours quiet.
    for (const std::string& piece : send_message(c, "PRIVMSG", target, text, a.flood)) {
        if (to_query)
            print_own(c, tw, own_message_text(c, piece), c.colours.OWN, 3);
        else if (tw != nullptr)
            pp_own(c, tw, own_message_text(c, piece), c.colours.OWN, 3);
        else if (!a.quiet)
            pp_own(c, a.window(), "-> *" + target + "* " + piece, c.colours.OWN, 3);
    }
    return kRunDone;
}

int donoticecommand(CommandArgs& a) {
    Client& c = a.c;
    // Unlike msg, the connection is checked before the parameters, so an offline /notice reports
    // nothing about missing words.
    if (!require_connection(c)) return kRunError;
    if (!a.has(1)) return command_error(a, "* /notice: no nick specified");
    if (!a.has(2)) return command_error(a, "* /notice: no message specified");
    const std::string target(a.word(1));
    for (const std::string& piece : send_message(c, "NOTICE", target, a.from(2), a.flood))
        if (!a.quiet) pp_own(c, a.window(), "-> -" + target + "- " + piece, c.colours.OWN, 3);
    return kRunDone;
}

int domecommand(CommandArgs& a) {
    Client& c = a.c;
    WindowRecord* w = a.window();
    // Outside a channel or query window the error is shown only while connected; offline it fails
    // silently.
    if (w == nullptr || (w->kind != WindowKind::Channel && w->kind != WindowKind::Query)) {
        if (c.server.Connected) return status_error(a, "* /me: can't use /me in this window");
        return kRunError;
    }
    if (w->kind == WindowKind::Query && w->subkind == kSubMessage)
        return command_error(a, "* /me: must use /msg in this window");
    const std::string text = a.from(1);
    if (text.empty()) return command_error(a, "* /me: no message specified");
    // Actions in chats go over a DCC connection; none is ever open.
    if (w->kind == WindowKind::Query && (w->subkind == kSubChat || w->subkind == kSubFserve)) return kRunError;
    if (!require_connection(c)) return kRunError;
    const std::string target = w->name;
    // Each piece travels framed as an ACTION and is echoed as "* nick piece" in the window's own
    // action colour.
    for (const std::string& piece : send_message(c, "PRIVMSG", target, text, a.flood, MessageForm::Action))
        if (!a.quiet) print_own(c, w, "* " + own_nick(c) + " " + piece, action_colour(c), 2);
    return kRunDone;
}

int dodescribecommand(CommandArgs& a) {
    Client& c = a.c;
    if (!require_connection(c)) return kRunError;
    if (!a.has(1)) return command_error(a, "* /describe: no nick specified");
    if (!a.has(2)) return command_error(a, "* /describe: no message specified");
    const std::string target(a.word(1));
    if (target.front() == '=') return dcc_chat_target(a, target, "describe");
    const std::vector<std::string> pieces = send_message(c, "PRIVMSG", target, a.from(2), a.flood, MessageForm::Action);
    if (a.quiet) return kRunDone;
    // The action is echoed as such only when the target is an open channel window; any other
    // target, including an open query, gets a "-> *target*" line in the current window.
    WindowRecord* tw = c.windows.exists(target);
    for (const std::string& piece : pieces) {
        if (tw != nullptr && tw->kind == WindowKind::Channel)
            print_own(c, tw, "* " + own_nick(c) + " " + piece, action_colour(c), 2);
        else
            pp_own(c, a.window(), "-> *" + target + "* " + piece, action_colour(c), 2);
    }
    return kRunDone;
}

namespace {

// ctcp and ctcpreply: the target and the request, checked alike.
bool ctcp_words(CommandArgs& a, std::string_view command) {
    if (!require_connection(a.c)) return false;
    if (!a.has(1) || !a.has(2)) {
        status_error(a, "* /" + std::string(command) + ": insufficient parameters");
        return false;
    }
    return true;
}

void echo_ctcp(CommandArgs& a, std::string_view target, std::string_view what) {
    if (!a.quiet) Pp(a.c, a.window(), "-> [" + std::string(target) + "] " + std::string(what), a.c.colours.CTCP);
}

} // namespace

int doctcpcommand(CommandArgs& a) {
    if (!ctcp_words(a, "ctcp")) return kRunError;
    if (equals_nocase(a.word(2), "dcc")) return command_error(a, "* /ctcp: use /dcc <command> <parameters>");
    // The request word is upper-cased in place, so "ping" becomes "PING" both for the test below
    // and in the text that a.from(2) sends.
    for (char& ch : a.words[2]) ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
    const std::string target(a.word(1));
    std::string request = a.from(2);
    if (a.word(2) == "PING") {
        // Any words after PING are dropped and replaced by the current wall-clock value, while the
        // echo shows only "PING".
        request = "PING " + std::to_string(static_cast<long>(a.c.clock().wall()));
        echo_ctcp(a, target, "PING");
    } else {
        echo_ctcp(a, target, request);
    }
    // The request is wrapped in kCtcp bytes inside a PRIVMSG.
    send_line(a, "PRIVMSG " + target + " :" + kCtcp + request + kCtcp + "\n");
    return kRunDone;
}

int doctcpreplycommand(CommandArgs& a) {
    if (!ctcp_words(a, "ctcpreply")) return kRunError;
    const std::string target(a.word(1));
    const std::string reply = a.from(2);
    echo_ctcp(a, target, reply);
    // Replies keep the case they were typed in and go as a NOTICE, wrapped the same way.
    send_line(a, "NOTICE " + target + " :" + kCtcp + reply + kCtcp + "\n");
    return kRunDone;
}

} // namespace orlo
