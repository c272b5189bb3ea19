/*
 * Closes the program in a set order. request_close asks for confirmation where needed and marks
 * the frame closing, so a second request is refused. It then sends the quit line, stops the timers
 * and connect retries, and closes every window. Finally it runs cleanup, which saves settings and
 * lists before freeing what the client holds.
 */
#include "core/shutdown.h"

#include "config/settings_io.h"
#include "core/client.h"
#include "display/save_report.h"
#include "display/window_close.h"
#include "irc/protection_lists.h"
#include "net/connection.h"
#include "net/connection_failure.h"
#include "remote/remote_file.h"
#include "script/alias_files.h"

namespace orlo {

namespace {

// Sends every window a close request until none is left; a window that
// refuses (already closing) is freed all the same.
void close_all_windows(Client& c) {
    while (!c.windows.szch.empty()) {
        WindowRecord& w = c.windows.szch.front();
        const WindowHandle hwnd = w.hwnd;
        // If the close was refused and the same window is still first, it is freed here so the
        // loop advances.
        if (closewindow(c, hwnd) == 0 && !c.windows.szch.empty() && c.windows.szch.front().hwnd == hwnd)
            chfree(c, c.windows.szch.front());
    }
}

} // namespace

bool request_close(Client& c) {
    FrameState& f = c.frame;
    if (f.closing || f.destroyed) return false;
    if (!f.InitializedWS &&
        !c.ui.confirm_quit("Orlo Warning!",
                           "Orlo is still trying to initialize Winsock...\rif you quit now this WILL cause problems!\r\r"
                           "     Are you sure you want to quit?"))
        return false;
    if (f.hooks.transfers_in_progress && f.hooks.transfers_in_progress(c) &&
        !c.ui.confirm_quit("Orlo DCC Warning!", "There are DCC transfers in progress!\r\r      Are you sure you want to quit?"))
        return false;
    f.closing = true;

    if (connected(c, false)) SendQuitMsg(c);
    for (const int id : {kTimerRetry, kTimerConnect, kTimerDde, kTimerPlay, kTimerBeep, kTimerMain}) KillTimer(c, id);
    // With connectretries at 0, connect_timeout in the main timer stops counting this attempt.
    c.server.connectretries = 0;
    c.server.connecttimeout = 0;
    (void)werr(c, "");

    c.windows.frame_visible = false;
    close_all_windows(c);
    cleanup(c);

    KillTimer(c, kTimerMenus);
    // Set last, after cleanup, and checked on entry, so a later request returns false.
    f.destroyed = true;
    if (f.on_destroyed) f.on_destroyed();
    return true;
}

void cleanup(Client& c) {
    FrameState& f = c.frame;
    // A timed ignore lasts for this run only: it must not be saved with the
    // ignore list as a permanent entry.
    unignoreall(c);
    report_save(c, "Settings", saveall(c.settings, c.profile, c.paths));
    report_save(c, "Server list", saveservers(c.server.servers, c.profile, c.settings.szServersFile));
    run_hook(c, f.hooks.save_lists);
    report_save(c, "Aliases", savealiases(c, true));
    saveremotes(c);

    // Everything is saved above before any list is freed below.
    c.ui.stop_sound();
    f.script_timers.timers.clear();
    c.server.servers.szconnect.freelines();
    c.send.wsln.clear();
    run_hook(c, f.hooks.release);
    run_hook(c, f.hooks.stop_ipc);
}

} // namespace orlo
