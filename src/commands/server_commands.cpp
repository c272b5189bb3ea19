// server and disconnect: connecting from the edit line or a script.
#include <string>

#include "commands/command_handlers.h"
#include "core/client.h"
#include "net/connection.h"

namespace orlo {

// server [host[:port] | group] [port]: ends the connection in use, then
// connects to the named server (as the command line's -s names one), or
// again to the current one.
int doservercommand(CommandArgs& a) {
    Client& c = a.c;
    if (c.server.Connected || c.server.Connecting || c.server.reconnecting) DoDisconnect(c);
    if (a.has(1)) {
        c.server.szCHN = a.words[1];
        if (a.has(2)) c.server.szCHN += ":" + a.words[2];
        c.server.IsServer = true;
    }
    DoInitConnect(c, 1);
    return kRunDone;
}

int dodisconnectcommand(CommandArgs& a) {
    DoDisconnect(a.c);
    return kRunDone;
}

} // namespace orlo
