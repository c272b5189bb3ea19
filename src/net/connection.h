#pragma once
// The life of the server connection from the local host look-up through
// logon: each asynchronous step finishes in the next one. The end of an
// attempt or connection is connection_failure.h.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/async_socket.h"

namespace orlo {

struct Client;
struct ServerTarget;
struct Settings;

// Starts an attempt: fresh (1) begins a retry sequence, 0 is its next retry.
void DoInitConnect(Client& c, int fresh);

// A fresh attempt on the selected server, at another of its ports.
void connect_selected(Client& c);

// Whether name, e-mail address, nickname and a server with a port are set
// (the command-line server when one was given).
bool connect_details_complete(Client& c);
// Why the details are not complete, naming each missing one ("To connect,
// fill in the e-mail address and the server."); empty when complete.
std::string missing_details_reason(Client& c);
// The same for details not taken yet (the setup dialog's fields): the
// identity in `settings`, the server in `target` unless the command line
// named one.
std::string missing_details_reason(Client& c, const Settings& settings, const ServerTarget& target);

// Finds this machine's name and starts its look-up.
void DoGetLocalHost(Client& c);
// The local host look-up finished (code 0 with its addresses).
void DoLocalHostResolved(Client& c, int code, const std::vector<SocketAddress>& addresses);

// Resolves szCHN, or connects at once to a numeric address.
void DoResolveHost(Client& c);
// The server look-up finished (code 0 with its addresses): opens the socket.
void DoConnect(Client& c, int code, const std::vector<SocketAddress>& addresses);
// The socket connected (code 0) or failed: sends PASS, NICK and USER.
void DoLogon(Client& c, int code);

// A server sent the user elsewhere after werr ended the connection: the
// next fresh attempt, one second from now, goes to host and port.
void redirect_connection(Client& c, const std::string& host, int port);

// The first bytes arrived while connecting: the connected state.
void ResetConnectValues(Client& c);

// The local address of a socket as dotted text and host-order number;
// "unknown" and 0 when it cannot be read.
bool getipaddress(const AsyncSocket& socket, std::string& text, std::uint32_t& number);

// The user's disconnect (or cancel): also ends a reconnect, between its
// tries too. Also used by the local host steps.
void DoDisconnect(Client& c);

// Sends the quit line (the quit message evaluated, or "Leaving").
void SendQuitMsg(Client& c);

// True when connected with a socket; otherwise, with report, says so.
bool connected(Client& c, bool report);

// The USER line: user name from the ident user id, else the e-mail
// address's local part, else "user"; host field the local host name when
// known, else the e-mail address's domain.
std::string build_user_line(std::string_view uid, std::string_view email, std::string_view local_host,
                            std::string_view server, std::string_view full_name);

// The current nickname (slot wnick).
const std::string& current_nick(const Client& c);

// The status window's title from the connection state: "Status",
// "Status: nick" while logging on, "Status: nick on server" once the
// server answered (with the online time when the online timer runs).
void refresh_status_info(Client& c);
void set_status_title(Client& c, std::string title);

} // namespace orlo
