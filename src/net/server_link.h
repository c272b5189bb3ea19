#pragma once
// State of the one server connection.
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>

#include "net/server_list.h"
#include "platform/async_socket.h"
#include "platform/resolver.h"

namespace orlo {

struct Client;

// Where the connection's life reaches the layers above it (scripting, the
// protocol's state, events, ident, SOCKS). core/wiring.cpp installs them; an
// empty one does nothing (or allows).
struct ConnectionHooks {
    // Evaluates the identifiers of a text (full name, quit message) as a
    // command in window hwnd would; unset leaves the text as it is.
    std::function<std::string(Client&, std::uint32_t hwnd, const std::string& text)> evaluate;
    // Ident responder: false when its user id is not valid; and ending its
    // pending query before an attempt.
    std::function<bool(Client&)> ident_check;
    std::function<void(Client&)> ident_reset;
    // SOCKS firewall (when `ufw` is on): connects to the proxy for this
    // server address and continues with DoLogon on success.
    std::function<void(Client&, const SocketAddress& server)> socks_connect;
    // A new attempt starts: drop the per-connection state of other parts
    // (pending auto-ops and unbans, the address list, ban list, reply
    // states, links list, notify state, user-host look-ups).
    std::function<void(Client&)> attempt_started;
    // The first bytes arrived: server type, last channel and who address
    // are cleared, and the user-host reply count.
    std::function<void(Client&)> entered_connected;
    // The connection or attempt ended: the firewall socket, a running
    // channel listing, the notify window and the channels folder.
    std::function<void(Client&)> connection_ended;
    // The DISCONNECT event, fired when a connection that had been
    // connected ends.
    std::function<void(Client&)> disconnected;
    // A logged-on connection was lost and is being reconnected: the channel
    // windows stay open, their members gone, to be joined again at logon.
    std::function<void(Client&)> keep_channels;

    // Every seam by name, for the check that the wiring left none empty.
    template <class Visit>
    void visit_seams(Visit&& visit) const {
        visit("evaluate", bool(evaluate));
        visit("ident_check", bool(ident_check));
        visit("ident_reset", bool(ident_reset));
        visit("socks_connect", bool(socks_connect));
        visit("attempt_started", bool(attempt_started));
        visit("entered_connected", bool(entered_connected));
        visit("connection_ended", bool(connection_ended));
        visit("disconnected", bool(disconnected));
        visit("keep_channels", bool(keep_channels));
    }
};
static_assert(sizeof(ConnectionHooks) == 9 * sizeof(std::function<void()>), "name each seam in visit_seams");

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
    // Target and progress of connection attempts (the connection
    // lifecycle's state; see net/connection.h).
    ServerTarget target;        // szHostName, Port, szPassword, szDesc of this attempt
    ServerList servers;         // the server list and the connect list `szconnect`
    bool IsServer = false;      // the command line named a server: szCHN holds it
    bool ResolvingLocal = false;
    Resolver::RequestId HTaskHandle = 0; // pending local host look-up
    Resolver::RequestId TaskHandle = 0;  // pending server host look-up
    int connectretries = 0;     // 0: no retry sequence; n: attempt n of one
    int connecttimeout = 0;     // seconds the current attempt has lasted
    int wizit = 0;              // connection-trouble help topic to offer (0 none)
    // A logged-on connection was lost: tries go on, without the help, until
    // one logs on or the user disconnects; reconnect_tries counts its retries.
    bool reconnecting = false;
    int reconnect_tries = 0;
    bool socket_local_address = false; // take the local address from Sock once connected
    ConnectionHooks hooks;
    // Sockets that sent QUIT, draining until the server closes them.
    std::list<std::unique_ptr<AsyncSocket>> draining;
    // Bumped whenever a server socket is attached or dropped, so a step that
    // ran a nested loop can tell whether Sock is still the socket it began on.
    unsigned long sock_generation = 0;

    bool has_socket() const { return Sock && Sock->is_open(); }
};

} // namespace orlo
