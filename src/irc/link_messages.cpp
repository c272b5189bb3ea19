#include "irc/link_messages.h"

#include <cstring>
#include <string>
#include <string_view>

#include "core/client.h"
#include "core/text.h"
#include "irc/line_output.h"
#include "irc/parser.h"

namespace orlo {

void ping(Client& c, const ParsedLine& line) {
    const char* server = line.tk[1];
    std::string reply = server != nullptr ? "PONG :" + std::string(server) + "\n" : std::string("PONG\n");
    // Failures to send are the send path's to report; the PING still shows.
    (void)Sendline(c, reply, 0);
    Print(c, c.status_window(), "PING? PONG!", c.colours.INFO2);
}

void pong(Client& c, const ParsedLine& line) {
    const char* sender = line.token(0);
    if (std::strchr(sender, '.') == nullptr) return;
    if (c.send.floodpause) {
        PongReturned(c);
        return;
    }
    std::string text = "*** PONG from ";
    text += sender;
    if (const char* said = line.token(3); *said != '\0') {
        text += ": ";
        text += said;
    }
    Print(c, c.status_window(), text, c.colours.INFO);
}

void error(Client& c, const ParsedLine& line) {
    // The ERROR event of the remote scripts runs here once events exist; when
    // its script halts the default output, return before printing.
    LineOutput out(c);
    out.suc = c.colours.INFO2;
    out.style.mw = 0;
    out.style.BBlank = out.style.ABlank = true;
    constexpr std::string_view closing = "Closing link:";
    const std::string_view first = line.token(1);
    const bool closing_link = equals_nocase(first.substr(0, closing.size()), closing);
    printinfo(c, line, out, closing_link ? 1 : 0);
}

} // namespace orlo
