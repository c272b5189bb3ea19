// uwho and abook nick [server]: a whois whose replies fill the user-info
// window instead of the status window (irc/number_info.cpp).
#include <string>

#include "commands/command_handlers.h"
#include "commands/command_output.h"
#include "core/client.h"
#include "display/print.h"
#include "irc/info_requests.h"

namespace orlo {

int douwhocommand(CommandArgs& a) {
    Client& c = a.c;
    if (!require_connection(c)) return kRunError;
    if (!a.has(1)) return command_error(a, "* /" + std::string(a.name()) + ": insufficient parameters");
    const std::string& nick = a.words[1];
    start_user_info(c, nick);
    if (!a.quiet) Pp(c, a.window(), "* Looking up " + nick + " user info...", c.colours.INFO);
    // With a server word the question goes to that server (the user's own
    // server, named by the nick again, also reports idle time).
    send_line(a, a.has(2) ? "WHOIS " + a.words[2] + " " + nick + "\n" : "WHOIS " + nick + "\n");
    return kRunDone;
}

} // namespace orlo
