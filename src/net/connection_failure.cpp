#include "net/connection_failure.h"

#include "core/client.h"
#include "net/send_path.h"

namespace orlo {

// Only the socket and send-path part of the failure path lives here so far.
// The connection lifecycle joins it with the rest: toolbar and menu state,
// cancelling look-ups, the connection-trouble help, the retry timer and the
// DISCONNECT event.
bool werr(Client& c, std::string_view message) {
    ServerLink& s = c.server;
    const bool ending = s.Connecting || s.Connected;
    if (ending && !message.empty()) Print(c, c.status_window(), message, c.colours.INFO);

    if (s.Sock) {
        s.Sock->close();
        s.Sock.reset();
        ++s.sock_generation;
    }
    reset_send_state(c.send);
    s.Connecting = false;
    s.Connected = false;
    return ending;
}

// The lifecycle adds its decisions here (reconnect when logged on, the
// "Closing Link" help before logon, the disconnect sound) for a connection
// that ended without our QUIT.
void lost_connection(Client& c) {
    if (c.server.Connected) {
        PrintSP(c, c.status_window(), c.colours.INFO);
        Print(c, c.status_window(), "*** Disconnected", c.colours.INFO);
    }
    werr(c, "");
    c.server.SentQuit = false;
}

} // namespace orlo
