#pragma once
// State of the one server connection.
#include <memory>
#include <string>

#include "platform/async_socket.h"

namespace orlo {

struct ServerLink {
    std::unique_ptr<AsyncSocket> Sock; // null when there is no socket
    bool Connecting = false;
    bool Connected = false;
    bool SentQuit = false;
    std::string szCHN;  // host name of the server being used
    int wnick = 0;      // slot of the nickname in use (0 main, 1 alternate)
    // Logon progress: LoggingNick until the server accepts a nick (001 or
    // end of MOTD); NickError once it refused one during logon; FirstMOTD
    // until the first end of MOTD completes logon (2 once the MOTD began).
    bool LoggingNick = false;
    bool NickError = false;
    int FirstMOTD = 0;
    bool FirstUserHost = false; // the next 302 answers the own-address request
    std::string joinstr;        // channels to join once logged on (command line)
    bool away = false;
    std::string szUmode = "[+]"; // own user modes
    // Bumped whenever a server socket is attached or dropped, so a step that
    // ran a nested loop can tell whether Sock is still the socket it began on.
    unsigned long sock_generation = 0;

    bool has_socket() const { return Sock && Sock->is_open(); }
};

} // namespace orlo
