#include "irc/parser.h"

#include <cstring>
#include <utility>

#include "core/client.h"
#include "core/text.h"
#include "irc/handlers.h"
#include "irc/link_messages.h"
#include "net/debug_log.h"

namespace orlo {

namespace {

const std::string& current_nick(const Client& c) { return c.settings.szNickName[c.server.wnick != 0 ? 1 : 0]; }

// The host name of the current attempt (`szHostName`).
const std::string& server_host_name(const Client& c) { return c.server.target.szHostName; }

void reset_line_output(Client& c) {
    c.out.msg.clear();
    c.out.suc = c.colours.NORMAL;
    c.out.currwin = c.status_window();
    c.out.BBlank = 0;
    c.out.ABlank = 0;
    c.out.targisop.clear();
    c.print.beep = 0;
    c.print.tab = 0;
    c.print.mw = kDefaultWrapChars;
}

// Prefix-less NOTICE and PONG come from the server we are connected to;
// rewrite them into the prefixed form their handlers expect. Returns false
// for a line that is not one of them.
bool rewrite_from_server(Client& c) {
    ParsedLine& p = c.parsed;
    const std::string_view word = p.tk[0];
    const bool notice = equals_nocase(word, "NOTICE");
    if (!notice && !equals_nocase(word, "PONG")) return false;

    const char* text = p.trailing != 0 ? p.tk[p.trailing] : "";
    const char* first_param = p.tk[1] != nullptr ? p.tk[1] : "";
    p.rewritten_sender = server_host_name(c);
    p.tk[0] = p.rewritten_sender.c_str();
    if (notice) {
        p.rewritten_target = current_nick(c);
        p.tk[1] = "NOTICE";
        p.tk[2] = p.rewritten_target.c_str();
    } else {
        p.tk[1] = "PONG";
        p.tk[2] = first_param;
    }
    p.tk[3] = text;
    p.tk[4] = nullptr;
    p.trailing = p.trailing != 0 ? 3 : 0;
    return true;
}

} // namespace

char chanprefix(std::string_view name) {
    if (name.empty()) return 0;
    const char first = name.front();
    return (first == '#' || first == '&' || first == '+') ? first : 0;
}

void parseline(Client& c, std::string line) {
    if (c.send.dodebuglogging) append_debug_log(c, line);
    reset_line_output(c);
    tokenise(c.parsed, std::move(line));
    ParsedLine& p = c.parsed;

    bool rewritten = false;
    if (!p.prefixed) {
        if (equals_nocase(p.tk[0], "ERROR")) {
            error(c);
            return;
        }
        if (equals_nocase(p.tk[0], "PING")) {
            ping(c);
            return;
        }
        rewritten = rewrite_from_server(c);
    }
    if (p.tk[1] == nullptr) return;

    if (!rewritten) {
        // tk[0] points into the buffer here, so the "!" can become its end.
        char* sender = p.buffer.data() + (p.tk[0] - p.buffer.data());
        if (char* bang = std::strchr(sender, '!')) {
            *bang = '\0';
            p.userhost = bang + 1;
        }
    }
    dispatch_command(c);
}

void printinfo(Client& c, int first) {
    LineOutput& out = c.out;
    const ParsedLine& p = c.parsed;
    if (first >= 0) {
        for (auto i = static_cast<std::size_t>(first); i < kMaxTokens && p.tk[i] != nullptr && *p.tk[i] != '\0'; ++i) {
            if (i != static_cast<std::size_t>(first)) out.msg += ' ';
            out.msg += p.tk[i];
        }
    }

    WindowRecord* status = c.status_window();
    if (out.currwin != status) {
        Print(c, out.currwin, out.msg, out.suc);
        return;
    }
    // Print resets the wrap and tab settings after each line; they belong to
    // the text, not to the separator before it.
    if (out.BBlank) {
        const PrintState& ps = c.print;
        const int tab = ps.tab, mw = ps.mw, DoHL = ps.DoHL, stamp = ps.stamp, beep = ps.beep;
        PrintSP(c, status, c.colours.INFO);
        c.print.tab = tab;
        c.print.mw = mw;
        c.print.DoHL = DoHL;
        c.print.stamp = stamp;
        c.print.beep = beep;
    }
    if (equals_nocase(p.token(1), "NOTICE")) out.ABlank = 1;
    if (!out.msg.empty()) Print(c, status, out.msg, out.suc);
    if (out.ABlank) PrintSP(c, status, c.colours.INFO);
}

} // namespace orlo
