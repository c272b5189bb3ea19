/*
 * Formats a CTCP reply carried in a notice and prints it in the status window, unless an event
 * script halts it or the address-book hook claims it. ctcpnotice strips the 0x01 framing. A PING
 * reply's timestamp is turned into elapsed time through ping_delay; for any other reply the first
 * word is named as the reply type.
 */
#include "irc/ctcp_reply.h"

#include <string>

#include "core/client.h"
#include "core/text.h"
#include "display/print.h"
#include "irc/message_support.h"
#include "irc/messages.h"
#include "irc/time_text.h"
#include "remote/events.h"

namespace orlo {

namespace {

// The hook is optional, and an unset hook counts as not taking the text.
bool address_book_takes(Client& c, std::string_view text) {
    return c.messages.fillabctcp && c.messages.fillabctcp(c, text);
}

// The PING reply's delay in seconds, when the rest is a positive number no
// later than now.
bool ping_delay(const Client& c, std::string_view rest, unsigned long& delay) {
    unsigned long long sent = 0;
    // A timestamp that is zero or cannot be read falls back to showing the raw text.
    if (!leading_number(rest, sent) || sent == 0) return false;
    const auto now = static_cast<unsigned long long>(c.clock().wall());
    // A future timestamp would wrap the unsigned subtraction, so it is shown as text instead; with
    // now 1000 and sent 995 the delay is 5.
    if (sent > now) return false;
    delay = static_cast<unsigned long>(now - sent);
    return true;
}

} // namespace

void ctcpnotice(Client& c, const ParsedLine& msg, std::string_view text) {
    // Only a leading 0x01 and the last one are removed: "\x01VERSION x\x01" becomes "VERSION x".
    if (!text.empty() && text.front() == '\x01') text.remove_prefix(1);
    if (const auto last = text.rfind('\x01'); last != std::string_view::npos) text = text.substr(0, last);

    // A halted CTCPREPLY suppresses the output, except when the address-book hook accepts this
    // empty probe; then formatting goes on so the hook can take the finished line below.
    if (fire_event(c, msg, "CTCPREPLY") == kEventHalted && !address_book_takes(c, {})) return;
    const std::string sender(msg.sender());
    std::string line;
    // The prefix match ignores case but needs the blank, so a bare "PING" takes the general
    // branch.
    if (has_prefix_nocase(text, "PING ")) {
        const std::string_view rest = text.substr(5);
        line = "[" + sender + " PING reply]";
        unsigned long delay = 0;
        if (ping_delay(c, rest, delay)) {
            line += ": " + convertseconds(delay, false);
        } else if (!rest.empty()) {
            line += ": ";
            line += rest;
        }
    } else {
        const std::string_view reply = skip_blanks(text);
        if (reply.empty()) {
            // Text made only of blanks is shown bracketed as it stands.
            if (text.empty()) return;
            line = "[" + sender + " " + std::string(text) + "]";
        } else {
            const std::size_t blank = reply.find(' ');
            // For example, "VERSION client 1" gives "[nick VERSION reply]: client 1".
            line = "[" + sender + " " + std::string(reply.substr(0, blank)) + " reply]";
            if (blank != std::string_view::npos) {
                const std::string_view rest = skip_blanks(reply.substr(blank));
                if (!rest.empty()) {
                    line += ": ";
                    line += rest;
                }
            }
        }
    }
    // The hook sees the finished line first; if it takes it, nothing is printed.
    if (address_book_takes(c, line)) return;
    Pp(c, c.status_window(), line, c.colours.CTCP);
}

} // namespace orlo
