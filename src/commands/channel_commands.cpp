// Joining and leaving channels, the nick, quitting.
#include "commands/command_handlers.h"
#include "commands/command_output.h"
#include "core/client.h"
#include "display/print.h"
#include "display/window_close.h"
#include "net/connection.h"
#include "net/send_path.h"

namespace orlo {

namespace {

// Longest PART line before its reason when leaving every channel.
constexpr std::size_t kPartAllMax = 549;

// Handles are collected first, and callers look each window up again as they use it. This lets
// them close windows without iterating c.windows.szch while it changes.
std::vector<WindowHandle> channel_windows(Client& c) {
    std::vector<WindowHandle> out;
    for (const auto& w : c.windows.szch)
        if (w.kind == WindowKind::Channel) out.push_back(w.hwnd);
    return out;
}

} // namespace

int dojoincommand(CommandArgs& a) {
    Client& c = a.c;
    if (!require_connection(c)) return kRunError;
    if (!a.has(1)) return command_error(a, "* /join: no channel specified");
    // Only the first word is tested against open channel windows, but the whole rest of the line
    // is sent, so "join #a key" sends "JOIN #a key". When that channel's window already exists,
    // nothing is sent: the window is restored if minimised, raised, and a beep sounds.
    if (WindowRecord* w = c.windows.exists(a.word(1)); w != nullptr && w->kind == WindowKind::Channel) {
        if (w->minimised()) c.ui.show(*w, ShowState::Normal, true);
        c.ui.raise(*w);
        c.ui.beep();
        return kRunDone;
    }
    send_line(a, "JOIN " + a.from(1) + "\n");
    return kRunDone;
}

int dopartcommand(CommandArgs& a) {
    Client& c = a.c;
    if (!require_connection(c)) return kRunError;
    // A named channel is only parted when a channel window of that name exists. Any other name
    // falls through to the error line.
    if (a.has(1)) {
        const WindowRecord* w = c.windows.exists(a.word(1));
        if (w != nullptr && w->kind == WindowKind::Channel) {
            std::string line = "PART " + std::string(a.word(1));
            if (a.has(2)) line += " :" + a.from(2);
            send_line(a, line + "\n");
            return kRunDone;
        }
    } else if (const WindowRecord* w = a.window(); w != nullptr && w->kind == WindowKind::Channel) {
        send_line(a, "PART " + w->name + "\n");
        return kRunDone;
    }
    return command_error(a, "* /part: no channel specified");
}

int dopartallcommand(CommandArgs& a) {
    Client& c = a.c;
    // Offline, there is no PART to send, so every channel window is simply closed locally.
    if (!c.server.Connected || !c.server.has_socket()) {
        for (WindowHandle h : channel_windows(c)) (void)closewindow(c, h);
        if (!a.quiet) Pp(c, c.status_window(), "*** Closed all channels...", c.colours.INFO);
        return kRunDone;
    }
    const std::string text = a.from(1);
    const std::string reason = text.empty() ? "" : " :" + text;
    std::string line;
    for (WindowHandle h : channel_windows(c)) {
        const WindowRecord* w = c.windows.findhwnd(h);
        // Channel names are batched comma-separated. The 5 is "PART " and the 1 is the comma that
        // would be added. When the next name would push the line past kPartAllMax, the batch is
        // sent first. The first name of a batch is always taken, because the line is empty then.
        if (!line.empty() && 5 + line.size() + 1 + w->name.size() + reason.size() > kPartAllMax) {
            send_line(a, "PART " + line + reason + "\n");
            line.clear();
        }
        if (!line.empty()) line += ',';
        line += w->name;
    }
    if (!line.empty()) send_line(a, "PART " + line + reason + "\n");
    if (!a.quiet) Pp(c, c.status_window(), "*** Parting all channels...", c.colours.INFO);
    return kRunDone;
}

int donickcommand(CommandArgs& a) {
    Client& c = a.c;
    if (!a.has(1)) return command_error(a, "* /nick: no nick specified");
    const std::string nick(a.word(1));
    if (!c.server.Connected || !c.server.has_socket()) {
        // Offline, the typed nick only replaces the stored main nick, and a second word replaces
        // the stored alternate.
        c.settings.szNickName[0] = nick;
        if (a.has(2)) c.settings.szNickName[1] = std::string(a.word(2));
        if (a.quiet) return kRunDone;
        WindowRecord* status = c.status_window();
        PrintSP(c, status, c.colours.INFO);
        Print(c, status, "*** Your nickname is now " + nick, c.colours.INFO2);
        if (a.has(2)) Print(c, status, "*** Your alternate nickname is now " + std::string(a.word(2)), c.colours.INFO2);
        PrintSP(c, status, c.colours.INFO);
        return kRunDone;
    }
    if (c.server.NickError && c.server.LoggingNick) {
        // The server refused the nick during logon: the one typed now is
        // the alternate.
        c.server.NickError = false;
        // wnick 1 makes own_nick read the alternate slot, which now holds the typed nick.
        c.server.wnick = 1;
        c.settings.szNickName[1] = nick;
        refresh_status_info(c);
    }
    send_line(a, "NICK :" + nick + "\n");
    return kRunDone;
}

int doquitcommand(CommandArgs& a) {
    Client& c = a.c;
    if (!require_connection(c)) return kRunError;
    const std::string text = a.from(1);
    if (text.empty()) {
        SendQuitMsg(c);
        return kRunDone;
    }
    (void)Sendline(c, "QUIT :" + text + "\n", 0);
    c.server.SentQuit = true;
    return kRunDone;
}

} // namespace orlo
