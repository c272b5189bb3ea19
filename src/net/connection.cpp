/*
 * Drives one server connection from start to logon and end. DoInitConnect resets state and picks
 * the target, then goes through DoGetLocalHost and DoLocalHostResolved (or straight on) to
 * DoResolveHost, then DoConnect, then DoLogon on socket completion; ResetConnectValues marks the
 * link online and DoDisconnect ends it. Each asynchronous step checks Connecting (and Connected)
 * on entry, so a result arriving after a cancel or a finished connect is dropped. The lookup and
 * socket callbacks hold a reference to the Client, which must outlive them.
 */
#include "net/connection.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>
#include <cstdio>

#include "config/packed_line.h"
#include "core/client.h"
#include "core/text.h"
#include "display/log.h"
#include "display/window_close.h"
#include "net/connection_failure.h"
#include "net/receiver.h"
#include "net/send_path.h"
#include "platform/ws_error.h"

namespace orlo {

namespace {

// Marks a local host name or address that could not be found; szLocalHost and szsip are compared
// against it.
constexpr std::string_view kUnknown = "unknown";
// The name buffer has one more zeroed byte than gethostname may fill, so it stays terminated even
// when the name is cut short.
constexpr std::size_t kHostNameMax = 100;

// Lets callers put a blank separator line (PrintSP) before a message only when the status window
// already has text.
bool status_has_text(Client& c) {
    const WindowRecord* w = c.status_window();
    return w != nullptr && !w->lines.empty();
}

void status_print(Client& c, std::string_view text, int colour) { Print(c, c.status_window(), text, colour); }

// Without the evaluate hook the text comes back unchanged.
std::string evaluate(Client& c, std::uint32_t hwnd, const std::string& text) {
    return c.server.hooks.evaluate ? c.server.hooks.evaluate(c, hwnd, text) : text;
}

std::string system_host_name() {
    char name[kHostNameMax + 1] = {};
    if (::gethostname(name, kHostNameMax) != 0 || name[0] == '\0') return std::string(kUnknown);
    return name;
}

void forget_local_address(Client& c) {
    c.settings.sip = 0;
    c.settings.szsip = kUnknown;
}

// Where a command-line server points: a host (with its port) or a group.
struct CommandLineTarget {
    std::string host;
    int port = 0;
    std::string group; // set when the word names a server group
};

// The word is szCHN when set, else the target's host name. A word with neither '.' nor ':' is
// first tried as a group name on a copy of the server list, so s.servers is untouched. Otherwise
// it splits at ':'. "irc.example.net:6669" gives port 6669, while ":0" or ":70000" falls back to
// defport.
CommandLineTarget command_line_target(Client& c) {
    const ServerLink& s = c.server;
    const std::string& word = s.szCHN.empty() ? s.target.szHostName : s.szCHN;
    CommandLineTarget t;
    const bool host_form = word.find('.') != std::string::npos || word.find(':') != std::string::npos;
    if (!host_form && !word.empty()) {
        ServerList probe;
        probe.servers = s.servers.servers;
        if (buildconnectlist(probe, word)) {
            t.group = word;
            const auto e = parse_server_entry(probe.szconnect.front().text);
            t.host = e->host;
            t.port = c.settings.defport;
            return t;
        }
    }
    const auto colon = word.find(':');
    t.host = word.substr(0, colon);
    t.port = c.settings.defport;
    if (colon != std::string::npos) {
        const long long p = leading_number(std::string_view(word).substr(colon + 1));
        if (p > 0 && p <= 65535) t.port = static_cast<int>(p);
    }
    return t;
}

// Makes the command-line server the target: a host directly, a group
// through its connect list.
void take_command_line_target(Client& c, const CommandLineTarget& t) {
    ServerLink& s = c.server;
    s.IsServer = false;
    if (!t.group.empty()) {
        (void)buildconnectlist(s.servers, t.group);
        std::string entry;
        getnextserver(s.servers, s.target, entry, c.settings.defport, random_port_draw(c.frame.rng));
        return;
    }
    s.servers.szconnect.freelines();
    // A plain host drops the connect list and every field of the old target, so no group,
    // description or password carries over.
    s.target = ServerTarget{};
    s.target.szHostName = t.host;
    s.target.Port = t.port;
}

// The connect list of a fresh attempt: the target's group, turned so that
// the server after the target is tried next.
void rebuild_connect_list(Client& c) {
    // Example: group list A, B, C with target B is rotated to C, A, B. The entry is matched on
    // host and description without regard to case. When no entry matches, the list stays in its
    // built order.
    ServerList& list = c.server.servers;
    const ServerTarget& target = c.server.target;
    if (target.group.empty() || !buildconnectlist(list, target.group)) {
        list.szconnect.freelines();
        return;
    }
    std::vector<std::string> texts;
    for (const auto& line : list.szconnect) texts.push_back(line.text);
    const auto at = std::find_if(texts.begin(), texts.end(), [&](const std::string& text) {
        const auto e = parse_server_entry(text);
        return e && equals_nocase(e->host, target.szHostName) && equals_nocase(e->description, target.szDesc);
    });
    if (at == texts.end()) return;
    std::rotate(texts.begin(), std::next(at), texts.end());
    list.szconnect.freelines();
    for (const auto& text : texts) list.szconnect.aline(text, false, 0);
}

// Windows kept from a lost connection stay to be joined again.
void close_channel_windows(Client& c) {
    // Handles are collected first because closewindow can change c.windows.szch, which a live loop
    // would still be walking.
    std::vector<WindowHandle> channels;
    for (const WindowRecord& w : c.windows.szch)
        if (w.kind == WindowKind::Channel && w.rejoin != kRejoinReconnect) channels.push_back(w.hwnd);
    for (const WindowHandle hwnd : channels) (void)closewindow(c, hwnd);
}


// Steps 5 to 7 of an attempt: every trace of the last connection goes.
void reset_for_attempt(Client& c) {
    ServerLink& s = c.server;
    FrameState& f = c.frame;
    // Setting Connecting here is what lets the later callbacks tell a live attempt from a
    // cancelled one.
    f.toolbar_connecting = true;
    f.toolbar_online = false;
    c.ui.stop_sound();
    run_hook(c, s.hooks.attempt_started);
    s.away = false;
    s.szUmode = "[+]";
    s.ResolvingLocal = false;
    s.Connected = false;
    s.NickError = false;
    s.LoggingNick = false;
    s.SentQuit = false;
    s.Connecting = true;
    f.connect_item = "&Cancel Connect";
    s.FirstMOTD = 1;
}

// This machine's side of an attempt failed: a reconnect goes on with its
// next try; any other attempt ends as the user's cancel would.
void give_up_attempt(Client& c) {
    // While reconnecting, werr with empty text takes the next try; otherwise the attempt ends like
    // a user cancel.
    if (c.server.reconnecting)
        (void)werr(c, "");
    else
        DoDisconnect(c);
}

} // namespace

// A nonzero wnick selects the second configured nick.
const std::string& current_nick(const Client& c) { return c.settings.szNickName[c.server.wnick != 0 ? 1 : 0]; }

void set_status_title(Client& c, std::string title) {
    c.frame.status_title = std::move(title);
    if (WindowRecord* w = c.status_window()) c.ui.title_changed(*w, c.frame.status_title);
}

// Example while connected, with olth 1 and oltm 5: "Status: nick on host (online 1:05)". While
// still logging on, only the nick is shown.
void refresh_status_info(Client& c) {
    const ServerLink& s = c.server;
    std::string title = "Status";
    if (s.Connected) {
        title = "Status: " + current_nick(c) + " on " + s.szCHN;
        if (c.settings.olt) {
            char online[32];
            std::snprintf(online, sizeof online, " (online %d:%02d)", c.settings.olth, c.settings.oltm);
            title += online;
        }
    } else if (s.Connecting && s.LoggingNick) {
        title = "Status: " + current_nick(c);
    }
    set_status_title(c, std::move(title));
}

namespace {

// For a command-line server the host and port come from parsing its word, not from target. The
// port is only checked when there is a host.
std::vector<const char*> missing_details(Client& c, const Settings& set, const ServerTarget& target) {
    const ServerLink& s = c.server;
    const CommandLineTarget cl = s.IsServer ? command_line_target(c) : CommandLineTarget{};
    const std::string& host = s.IsServer ? cl.host : target.szHostName;
    const int port = s.IsServer ? cl.port : target.Port;
    std::vector<const char*> missing;
    if (set.szUser.empty()) missing.push_back("the full name");
    if (set.szEmail.empty()) missing.push_back("the e-mail address");
    if (set.szNickName[0].empty()) missing.push_back("the nickname");
    if (host.empty())
        missing.push_back("the server");
    else if (port <= 0)
        missing.push_back("the server's port");
    return missing;
}

} // namespace

bool connect_details_complete(Client& c) { return missing_details(c, c.settings, c.server.target).empty(); }

std::string missing_details_reason(Client& c) { return missing_details_reason(c, c.settings, c.server.target); }

// The parts are joined as "a, b and c". For two missing, full name and nickname, this gives "To
// connect, fill in the full name and the nickname."
std::string missing_details_reason(Client& c, const Settings& settings, const ServerTarget& target) {
    const std::vector<const char*> missing = missing_details(c, settings, target);
    if (missing.empty()) return {};
    std::string text = "To connect, fill in ";
    for (std::size_t i = 0; i < missing.size(); ++i) {
        if (i > 0) text += i + 1 == missing.size() ? " and " : ", ";
        text += missing[i];
    }
    return text + ".";
}

void connect_selected(Client& c) {
    ServerLink& s = c.server;
    // Posted and typed connects alike count as no Shift held: another port
    // of the selected server is tried each time.
    if (!s.IsServer && !s.target.szDesc.empty())
        getnextport(s.servers, s.target, s.target.szDesc, c.settings.defport, random_port_draw(c.frame.rng));
    DoInitConnect(c, 1);
}

// fresh is nonzero for a new attempt (connect list rebuilt, retries reset to 1) and 0 for a retry.
// Both timers are killed first so a pending one cannot start a second attempt alongside this one.
void DoInitConnect(Client& c, int fresh) {
    ServerLink& s = c.server;
    const Settings& set = c.settings;
    KillTimer(c, kTimerConnect);
    KillTimer(c, kTimerRetry);

    if (!c.frame.InitializedWS) {
        if (status_has_text(c)) PrintSP(c, c.status_window(), c.colours.INFO);
        status_print(c, "*** Still trying to initialize Winsock...", c.colours.INFO);
        return;
    }

    // Without the details no try can start: a reconnect ends, and the
    // setup dialog's Connect starts afresh.
    if (!connect_details_complete(c)) {
        c.frame.connect_item = "&Connect";
        s.reconnecting = false;
        ask_for_setup(c, 1, missing_details_reason(c));
        return;
    }
    if (set.identserver) {
        if (s.hooks.ident_check && !s.hooks.ident_check(c)) {
            c.frame.connect_item = "&Connect";
            s.reconnecting = false;
            ask_for_setup(c, 3, "The ident user id may hold only letters, digits, '.', '_' and '-'");
            return;
        }
        run_hook(c, s.hooks.ident_reset);
    }

    reset_for_attempt(c);
    // This runs before szCHN is overwritten below, because command_line_target reads the typed
    // word from szCHN.
    if (s.IsServer)
        take_command_line_target(c, command_line_target(c));
    else if (fresh)
        rebuild_connect_list(c);

    reset_send_state(c.send);
    free_online_timers(c.frame.script_timers);
    close_channel_windows(c);

    // aglh makes both the local name and the address be looked up again; agip only the address.
    if (set.aglh) {
        c.settings.szLocalHost.clear();
        c.settings.szsip.clear();
        c.settings.sip = 0;
    } else if (set.agip) {
        c.settings.szsip.clear();
        c.settings.sip = 0;
    }
    s.socket_local_address = false;
    s.szCHN = s.target.szHostName;

    std::string message;
    // For a retry with connectretries 3, the line reads "Connect retry #2".
    if (fresh) {
        s.connectretries = 1;
        s.connecttimeout = 0;
        message = "*** Connecting to " + s.szCHN + " (" + std::to_string(s.target.Port) + ")";
    } else {
        message = "*** Connect retry #" + std::to_string(s.connectretries - 1) + " " + s.szCHN + " (" +
                  std::to_string(s.target.Port) + ")";
    }
    if (status_has_text(c)) PrintSP(c, c.status_window(), c.colours.INFO);
    status_print(c, message, c.colours.INFO);
    PrintSP(c, c.status_window(), c.colours.INFO);
    c.frame.dcc_menu = false;

    // A known address, or ipmethod 1, skips the local host lookup. With ipmethod 1 the address is
    // read from the connected socket in ResetConnectValues.
    if (c.settings.sip != 0 || c.settings.ipmethod == 1) {
        if (c.settings.ipmethod == 1) s.socket_local_address = true;
        DoResolveHost(c);
    } else {
        DoGetLocalHost(c);
    }
}

void DoGetLocalHost(Client& c) {
    ServerLink& s = c.server;
    Settings& set = c.settings;
    s.ResolvingLocal = true;
    std::string name = set.szLocalHost;
    // The stored name is replaced when the setting asks for a fresh one or when it is empty or
    // "unknown".
    if (set.aglh || name.empty() || name == kUnknown) {
        name = system_host_name();
        if (name.empty()) name = kUnknown;
        set.szLocalHost = name;
    }
    if (!s.ResolvingLocal) return;
    if (name != kUnknown) {
        // HTaskHandle keeps the lookup's id until DoLocalHostResolved clears it.
        s.HTaskHandle = c.resolver.lookup_name(
            name, [&c](Resolver::RequestId, int code, std::vector<SocketAddress> addresses) {
                DoLocalHostResolved(c, code, addresses);
            });
        return;
    }
    set.szsip = kUnknown;
    if (s.Connecting) {
        status_print(c, "*** Unable to get local host", c.colours.INFO2);
        // wizit takes a different value for each failing step in this file: 1 here, 2 for the
        // local lookup, 3 for the server lookup and 4 for the connect.
        s.wizit = 1;
    }
    forget_local_address(c);
    give_up_attempt(c);
}

void DoLocalHostResolved(Client& c, int code, const std::vector<SocketAddress>& addresses) {
    ServerLink& s = c.server;
    s.HTaskHandle = 0;
    // Only the first IPv4 address counts; a lookup returning only IPv6 addresses is handled as a
    // failure.
    const auto v4 = std::find_if(addresses.begin(), addresses.end(), [](const SocketAddress& a) { return a.is_ipv4(); });
    if (code == 0 && v4 != addresses.end()) {
        s.ResolvingLocal = false;
        if (v4->is_loopback()) {
            // The name only leads back to this machine: the connected
            // socket will tell the address others see.
            forget_local_address(c);
            s.socket_local_address = true;
        } else {
            c.settings.sip = v4->ipv4_address();
            c.settings.szsip = v4->ip();
        }
        // The address is kept even after a cancel, but the next step runs only while an attempt is
        // live.
        if (s.Connecting) DoResolveHost(c);
        return;
    }
    if (s.Connected) return;
    if (s.Connecting) {
        status_print(c, "*** Unable to resolve local host", c.colours.INFO2);
        s.wizit = 2;
    }
    forget_local_address(c);
    give_up_attempt(c);
}

void DoResolveHost(Client& c) {
    ServerLink& s = c.server;
    const Settings& set = c.settings;
    if (set.sip != 0) {
        const std::string name = set.szLocalHost.empty() ? std::string(kUnknown) : set.szLocalHost;
        const std::string ip = set.szsip.empty() ? std::string(kUnknown) : set.szsip;
        status_print(c, "Local host: " + name + " (" + ip + ")", c.colours.INFO2);
    }
    // A literal IPv4 address skips the resolver and goes straight on with code 0. The port is
    // applied in DoConnect.
    if (const auto numeric = SocketAddress::parse(s.szCHN, 0); numeric && numeric->is_ipv4()) {
        DoConnect(c, 0, {*numeric});
        return;
    }
    s.TaskHandle = c.resolver.lookup_name(s.szCHN,
                                          [&c](Resolver::RequestId, int code, std::vector<SocketAddress> addresses) {
                                              DoConnect(c, code, addresses);
                                          });
}

void DoConnect(Client& c, int code, const std::vector<SocketAddress>& addresses) {
    ServerLink& s = c.server;
    s.TaskHandle = 0;
    // TaskHandle is cleared before this check so a dropped result still leaves no stale handle.
    if (!s.Connecting) return;
    if (code != 0 || addresses.empty()) {
        if (s.Connected) return;
        s.wizit = 3;
        (void)werr(c, "*** Unable to resolve IRC server");
        return;
    }
    // Only the first resolved address is tried.
    SocketAddress to = addresses.front();
    to.set_port(static_cast<std::uint16_t>(s.target.Port));
    if (c.settings.ufw && s.hooks.socks_connect) {
        s.hooks.socks_connect(c, to);
        return;
    }
    s.Sock = std::make_unique<AsyncSocket>(c.loop);
    // The completion handler is attached before connect is called, so DoLogon receives the outcome
    // however soon it arrives. A return of 0 or would-block means the outcome comes later through
    // that handler.
    attach_server_socket(c, [&c](int result) { DoLogon(c, result); });
    const int result = s.Sock->connect(to);
    if (result == 0 || result == kWsWouldBlock) return;
    constexpr int kTooManyFiles = 10024, kNoBuffers = 10055;
    // These two errors come from this machine, not the server, so the attempt follows
    // give_up_attempt rather than the server-failure path.
    if (result == kTooManyFiles || result == kNoBuffers) {
        status_print(c, "*** Unable to create socket", c.colours.INFO);
        give_up_attempt(c);
        return;
    }
    if (s.Connected) return;
    s.wizit = 4;
    (void)werr(c, "*** Unable to connect to IRC server");
}

std::string build_user_line(std::string_view uid, std::string_view email, std::string_view local_host,
                            std::string_view server, std::string_view full_name) {
    const auto at = email.find('@');
    std::string_view user = "user";
    if (!uid.empty())
        user = uid;
    else if (at != std::string_view::npos && at > 0)
        user = email.substr(0, at);
    std::string_view host_field;
    if (!local_host.empty() && local_host != kUnknown)
        host_field = local_host;
    else if (at != std::string_view::npos)
        host_field = email.substr(at + 1);
    std::string line = "USER ";
    line.append(user).append(" \"").append(host_field).append("\" \"").append(server).append("\" :");
    line.append(full_name).append("\r\n");
    return line;
}

void DoLogon(Client& c, int code) {
    ServerLink& s = c.server;
    if (!s.Connecting || s.Connected) return;
    if (code != 0) {
        s.wizit = 4;
        (void)werr(c, "*** Unable to connect to IRC server");
        return;
    }
    s.LoggingNick = true;
    s.NickError = false;
    // Logon always starts with the first nick; current_nick follows wnick.
    s.wnick = 0;
    set_status_title(c, "Status: " + c.settings.szNickName[0]);

    const Settings& set = c.settings;
    std::vector<std::string> lines;
    // PASS must precede NICK and USER, so the lines are built in that order before any is sent.
    if (!s.target.szPassword.empty()) lines.push_back("PASS " + s.target.szPassword + "\r\n");
    lines.push_back("NICK " + set.szNickName[0] + "\r\n");
    const std::string full_name = evaluate(c, c.windows.statwin, set.szUser);
    lines.push_back(build_user_line(set.szUID, set.szEmail, set.szLocalHost, s.szCHN, full_name));
    for (const auto& line : lines) {
        if (!s.has_socket()) return; // a failed send ended the attempt
        (void)Sendline(c, line, 0);
    }
}

// When the socket has no IPv4 local address, both outputs are set to "unknown" and 0 and false is
// returned.
bool getipaddress(const AsyncSocket& socket, std::string& text, std::uint32_t& number) {
    const auto local = socket.local_address();
    if (!local || !local->is_ipv4()) {
        text = kUnknown;
        number = 0;
        return false;
    }
    number = local->ipv4_address();
    text = local->ip();
    return true;
}

void redirect_connection(Client& c, const std::string& host, int port) {
    ServerLink& s = c.server;
    // IsServer is cleared so the timer's attempt uses this host and port rather than the
    // command-line word.
    s.IsServer = false;
    s.target.szHostName = host;
    s.target.Port = port;
    s.Connecting = false;
    s.Connected = false;
    SetTimer(c, kTimerConnect, 1000);
}

// Moves the link from connecting to connected. The flood counters and any partial received line
// are cleared, so nothing from the last connection leaks in.
void ResetConnectValues(Client& c) {
    ServerLink& s = c.server;
    Settings& set = c.settings;
    s.Connecting = false;
    s.Connected = true;
    c.frame.connect_item = "Dis&connect";
    s.connecttimeout = 0;
    s.connectretries = 0;
    reset_flood_counters(c.send);
    c.receive.LineBuf.clear();
    run_hook(c, s.hooks.entered_connected);

    if (set.olt && set.oltc == 0) {
        // The start time is never below 100.
        c.frame.oltimer = std::max<std::time_t>(c.clock().wall(), 100);
        set.olth = set.oltm = set.olts = 0;
        set.lastreset = ctime_text(c.frame.oltimer);
        while (!set.lastreset.empty() && set.lastreset.back() == '\n') set.lastreset.pop_back();
    }
    refresh_status_info(c);
    s.SentQuit = false;

    if (set.ipmethod == 1 || s.socket_local_address) {
        // With ipmethod 1, a fixed known address (agip off) is kept; in every other case the
        // socket's local address replaces it.
        const bool keep = set.ipmethod == 1 && !set.agip && set.sip != 0 && !set.szsip.empty() && set.szsip != kUnknown;
        if (!keep && s.Sock) (void)getipaddress(*s.Sock, set.szsip, set.sip);
    }
    c.frame.toolbar_online = true;
    c.frame.dcc_menu = true;
}

void DoDisconnect(Client& c) {
    ServerLink& s = c.server;
    KillTimer(c, kTimerConnect);
    KillTimer(c, kTimerRetry);
    s.connectretries = 0;
    s.connecttimeout = 0;
    // reconnecting is read before it is cleared so a pending reconnect still reports "Connect
    // cancelled" even when no attempt is connecting.
    const bool reconnecting = s.reconnecting;
    s.reconnecting = false;
    s.reconnect_tries = 0;
    if (s.Connected) {
        // QUIT is sent before werr, while the socket is still there.
        SendQuitMsg(c);
        if (status_has_text(c)) PrintSP(c, c.status_window(), c.colours.INFO);
        status_print(c, "*** Disconnected", c.colours.INFO);
    } else if (s.Connecting || reconnecting) {
        status_print(c, "*** Connect cancelled", c.colours.INFO);
    }
    (void)werr(c, "");
}

void SendQuitMsg(Client& c) {
    std::string text;
    if (!c.settings.szQuitMsg.empty()) {
        // The quit text is evaluated in the active window when it still exists, else in the status
        // window. An empty result sends "Leaving".
        const WindowHandle where = c.windows.findhwnd(c.windows.CActive) ? c.windows.CActive : c.windows.statwin;
        text = evaluate(c, where, c.settings.szQuitMsg);
    }
    const std::string line = text.empty() ? std::string("QUIT :Leaving\n") : "QUIT :" + text + "\n";
    (void)Sendline(c, line, 0);
    c.server.SentQuit = true;
}

bool connected(Client& c, bool report) {
    // Both the flag and a live socket are needed; either alone counts as not connected.
    if (c.server.Connected && c.server.has_socket()) return true;
    if (report) status_print(c, "*** Not connected to server", c.colours.INFO);
    return false;
}

} // namespace orlo
