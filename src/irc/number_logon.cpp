// Numeric replies of the logon: welcome, server version, bounce, user
// modes, the MOTD and its end, refused nicks.
#include <cstdlib>
#include <string>

#include "core/client.h"
#include "core/text.h"
#include "display/print.h"
#include "irc/channel_rejoin.h"
#include "irc/line_output.h"
#include "irc/message_support.h"
#include "irc/number_internal.h"
#include "net/connection_failure.h"
#include "net/send_path.h"
#include "net/connection.h"

namespace orlo::numerics {

namespace {

// Dotted numbers of a version text ("4.4.11" -> 4, 4, 11); missing ones 0.
void version_numbers(std::string_view v, long n[3]) {
    // All three parts are zeroed first, so absent parts read 0: "2.10" gives 2, 10, 0, and "4a"
    // gives 4, 0, 0 because 'a' is not a dot.
    for (int i = 0; i < 3; ++i) n[i] = 0;
    for (int i = 0; i < 3 && !v.empty(); ++i) {
        // The k < 9 test below caps a part at nine digits, so n[i] stays under 10^9 and fits a
        // long. A tenth digit is not a dot, so it ends the parsing.
        std::size_t k = 0;
        while (k < v.size() && v[k] >= '0' && v[k] <= '9' && k < 9) n[i] = n[i] * 10 + (v[k++] - '0');
        // If a part starts without a digit, the parsing stops and that part and the ones after it
        // stay 0.
        if (k == 0) break;
        v.remove_prefix(k);
        if (v.empty() || v.front() != '.') break;
        v.remove_prefix(1);
    }
}

bool digit(char ch) { return ch >= '0' && ch <= '9'; }

// PREFIX, CHANMODES and STATUSMSG of a feature list; malformed values are
// ignored.
void take_features(Client& c, const ParsedLine& line) {
    // Tokens from 3 on are scanned up to the first empty one. A later word for the same feature
    // overwrites an earlier one, and the results of the setters are ignored.
    for (int i = 3; *tok(line, i) != '\0'; ++i) {
        const std::string_view word = tok(line, i);
        if (has_prefix_nocase(word, "PREFIX="))
            (void)c.chan.features.set_prefix(word.substr(7));
        else if (has_prefix_nocase(word, "CHANMODES="))
            (void)c.chan.features.set_chanmodes(word.substr(10));
        else if (has_prefix_nocase(word, "STATUSMSG="))
            c.chan.features.statusmsg = word.substr(10);
    }
}

} // namespace

// The result is a bit set built from the version prefix ("dal" or "u" followed by a digit) and
// from the server name. With no match it is 0.
int servertype_of(std::string_view version, std::string_view server_name) {
    int type = 0;
    long n[3];
    if (has_prefix_nocase(version, "dal") && version.size() > 3 && digit(version[3])) {
        type |= kServerDal;
        version_numbers(version.substr(3), n);
        // OpMsg is set only above 4.4.10: "dal4.4.11" gives 4, 4, 11 and so Dal|OpMsg = 3, while
        // "dal4.4.10" gives Dal = 1 only.
        if (n[0] > 4 || (n[0] == 4 && n[1] > 4) || (n[0] == 4 && n[1] == 4 && n[2] > 10)) type |= kServerOpMsg;
    } else if (has_prefix_nocase(version, "u") && version.size() > 1 && digit(version[1])) {
        type |= kServerU;
        version_numbers(version.substr(1), n);
        // Above 2.9: "u2.10" gives 2, 10, so the result is U|OpMsg = 6, while "u2.9" gives U = 4.
        if (n[0] > 2 || (n[0] == 2 && n[1] > 9)) type |= kServerOpMsg;
    }
    std::string lower(server_name);
    for (char& ch : lower) ch = to_lower_ascii(ch);
    // A server name containing "undernet" in any case adds the U bit whatever the version says.
    if (lower.find("undernet") != std::string::npos) type |= kServerU;
    return type;
}

// Clearing LoggingNick here means a later nick refusal no longer triggers the alternate-nick
// handling in err_nickname.
void rpl_welcome(Client& c, const ParsedLine& line, int numeric, LineOutput& out) {
    ServerLink& s = c.server;
    s.LoggingNick = false;
    s.NickError = false;
    s.FirstUserHost = false;
    c.uhl.uhc = 0;
    refresh_status_info(c);
    out.style.BBlank = true;
    const std::string_view text = tok(line, first_index(line, kText));
    // Most servers end the welcome with the address they show before our
    // lines.
    const std::string_view last = text.substr(text.find_last_of(' ') + 1);
    if (const std::size_t bang = last.find('!'); bang != std::string_view::npos && last.find('@', bang) != std::string_view::npos)
        c.send.own_address = last.substr(bang + 1);
    // Under ipmethod 1 the host is the text after the first '@', up to a blank. A dotted host is
    // taken as the local host right away; otherwise FirstUserHost makes rpl_userhost read the
    // answer to this USERHOST as the own address.
    if (c.settings.ipmethod == 1) {
        const std::size_t at = text.find('@');
        // A text without '@' gives an empty host, which has no dot, so it takes the USERHOST path.
        std::string_view host = at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
        host = host.substr(0, host.find(' '));
        if (host.find('.') != std::string_view::npos) {
            c.settings.szLocalHost = host;
            if (c.numerics.hooks.local_info) c.numerics.hooks.local_info(c);
        } else {
            s.FirstUserHost = true;
            (void)Sendline(c, "USERHOST " + own_nick(c) + "\r\n", 0);
        }
    }
    show(c, line, out, numeric, kText);
}

void rpl_myinfo(Client& c, const ParsedLine& line, int numeric, LineOutput& out) {
    c.numerics.servertype = servertype_of(tok(line, 4), tok(line, 3));
    show(c, line, out, numeric, 3);
}

// Every line reaching this handler is printed and searched for features; only a text beginning
// "Try" goes on to the redirect.
void rpl_bounce(Client& c, const ParsedLine& line, int numeric, LineOutput&) {
    if (raw_halted(c, line, numeric)) return;
    std::string text;
    for (int i = 3; *tok(line, i) != '\0'; ++i) {
        if (i > 3) text += ' ';
        text += tok(line, i);
    }
    Pp(c, c.status_window(), text, c.colours.CTCP);
    take_features(c, line);
    // Only the old bounce form redirects; the feature list of modern
    // servers is full of dotted words.
    if (text.substr(0, 4) != "Try " && text != "Try") return;
    std::string host;
    long port = 0;
    std::size_t pos = 0;
    // At most ten words are scanned. The first dotted word, cut at a comma, is the host, and a
    // digit-led word before it sets the port. "Try 6668 irc.a.b" gives port 6668 and host irc.a.b,
    // while "Try irc.a.b 6668" stops at the host and keeps port 0. A missing blank makes find
    // return npos, which min turns into the text's end.
    for (int word = 0; word < 10 && pos < text.size(); ++word) {
        const std::size_t end = std::min(text.find(' ', pos), text.size());
        const std::string_view w = std::string_view(text).substr(pos, end - pos);
        pos = end + 1;
        if (w.find('.') != std::string_view::npos) {
            host = std::string(w.substr(0, w.find(',')));
            break;
        }
        // strtol stops at the first non-digit, so "6667," reads as 6667. Only the first numeric
        // word counts.
        if (port == 0 && !w.empty() && digit(w.front())) port = std::strtol(std::string(w).c_str(), nullptr, 10);
    }
    if (host.empty()) return;
    // A missing or out-of-range port falls back to defport.
    if (port <= 0 || port > 65535) port = c.settings.defport;
    (void)werr(c, "");
    redirect_connection(c, host, static_cast<int>(port));
}

void rpl_umodeis(Client& c, const ParsedLine& line, int numeric, LineOutput& out) {
    // The status mode text is updated only when token 2 matches the own nick case-insensitively;
    // the line is shown either way.
    if (equals_nocase(tok(line, 2), own_nick(c))) {
        c.server.szUmode = std::string("[") + tok(line, 3) + "]";
        refresh_status_info(c);
    }
    out.style.BBlank = out.style.ABlank = true;
    show(c, line, out, numeric, 2);
}

void rpl_motdstart(Client& c, const ParsedLine& line, int numeric, LineOutput&) {
    // Any non-zero value becomes 2. After the end of the MOTD has set it to 0, later MOTD starts
    // leave it at 0.
    if (c.server.FirstMOTD != 0) c.server.FirstMOTD = 2;
    if (raw_halted(c, line, numeric)) return;
    WindowRecord* status = c.status_window();
    // With smotd set during logon, only this header is printed; rpl_motd drops the MOTD lines
    // themselves under the same test.
    if (c.settings.smotd && c.server.FirstMOTD != 0) {
        PrintSP(c, status, c.colours.INFO);
        Print(c, status, "Message of the Day", c.colours.NORMAL);
    } else {
        Pp(c, status, "Message of the Day", c.colours.NORMAL);
    }
}

void rpl_motd(Client& c, const ParsedLine& line, int numeric, LineOutput& out) {
    if (c.settings.smotd && c.server.FirstMOTD != 0) return;
    show(c, line, out, numeric, kText);
}

// Also handles 422, which gets a blank line before. The logon steps below run only while FirstMOTD
// is non-zero and set it to 0 at the end, so they run once per logon.
void rpl_endofmotd(Client& c, const ParsedLine& line, int numeric, LineOutput& out) {
    ServerLink& s = c.server;
    s.LoggingNick = false;
    s.NickError = false;
    if (s.FirstMOTD != 0) {
        if (c.settings.invmode) (void)Sendline(c, "MODE " + own_nick(c) + " +i\n", 0);
        if (c.settings.notify && c.numerics.hooks.start_notify) c.numerics.hooks.start_notify(c);
        // joinstr is cleared after sending, so the pending join goes out only once.
        if (!s.joinstr.empty()) {
            (void)Sendline(c, "JOIN " + s.joinstr + "\n", 0);
            s.joinstr.clear();
        }
        rejoin_channels(c);
        s.reconnecting = false;
        s.reconnect_tries = 0;
        if (c.numerics.hooks.run_perform) c.numerics.hooks.run_perform(c);
        s.FirstMOTD = 0;
    }
    if (numeric == 422) out.style.BBlank = true;
    out.style.ABlank = true;
    show(c, line, out, numeric, kText);
}

// Acts only during logon and before NickError is set. The first refusal switches to a non-empty
// alternate nick. A refusal with no alternate, or one after the switch, puts "/nick " in the
// status edit line, beeps and sets NickError, so later refusals are only shown until 001 or the
// end of the MOTD clears it.
void err_nickname(Client& c, const ParsedLine& line, int numeric, LineOutput& out) {
    ServerLink& s = c.server;
    out.style.BBlank = out.style.ABlank = true;
    if (s.LoggingNick && !s.NickError) {
        const std::string& alternate = c.settings.szNickName[1];
        if (s.wnick == 0 && !alternate.empty()) {
            s.wnick = 1;
            (void)Sendline(c, "NICK :" + alternate + "\n", 0);
            refresh_status_info(c);
        } else {
            // Once into the edit line: the window's preset stays as it was.
            if (WindowRecord* status = c.status_window()) c.ui.edit_text_changed(*status, "/nick ");
            c.ui.beep();
            s.NickError = true;
            refresh_status_info(c);
        }
    }
    show(c, line, out, numeric, 3);
}

} // namespace orlo::numerics
