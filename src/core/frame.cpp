/*
 * Runs the frame's timers and posted work on the event loop. SetTimer maps each frame timer
 * identifier to a periodic loop timer that frame_timer dispatches. Posted commands and messages
 * run later and are dropped once the frame is destroyed. CommandHandler acts on connect, setup and
 * exit itself and hands every other command to a hook that another part installs.
 */
#include "core/frame.h"

#include "core/client.h"
#include "core/main_timer.h"
#include "core/shutdown.h"
#include "net/connection.h"

namespace orlo {

namespace {

void beep_tick(Client& c) {
    FrameState& f = c.frame;
    // With start_beeps(3), three ticks beep; the third brings the count to zero and stops the
    // timer on that same tick.
    if (f.nbeeps > 0) {
        c.ui.beep();
        --f.nbeeps;
    }
    if (f.nbeeps <= 0) {
        KillTimer(c, kTimerBeep);
        c.print.beep_timer_running = false;
    }
}

void frame_timer(Client& c, int id) {
    switch (id) {
    case kTimerMain: ProcessMainTimer(c); break;
    case kTimerBeep: beep_tick(c); break;
    case kTimerPlay: run_hook(c, c.frame.hooks.play_next); break;
    case kTimerDde: run_hook(c, c.frame.hooks.dde_next); break;
    case kTimerConnect: DoInitConnect(c, 1); break;
    case kTimerRetry: DoInitConnect(c, 0); break;
    case kTimerMenus:
        // The timer is killed before the hook so the menus are freed only once.
        KillTimer(c, kTimerMenus);
        run_hook(c, c.frame.hooks.free_menus);
        break;
    default: break;
    }
}

// Connect, or disconnect when an attempt, a connection or a reconnect exists.
void connect_command(Client& c) {
    const ServerLink& s = c.server;
    // The connect command toggles: any socket, attempt, live connection or pending reconnect makes
    // it disconnect instead.
    if (s.Sock || s.Connected || s.Connecting || s.reconnecting) {
        DoDisconnect(c);
        return;
    }
    connect_selected(c);
}

} // namespace

void SetTimer(Client& c, int id, int milliseconds) {
    // Any running timer with this identifier is stopped first, so a restart replaces it; an
    // interval of zero or less becomes 1 ms.
    KillTimer(c, id);
    c.frame.timers[id] = c.loop.start_periodic(MonoTime(milliseconds > 0 ? milliseconds : 1),
                                               [&c, id] { frame_timer(c, id); });
}

void KillTimer(Client& c, int id) {
    const auto it = c.frame.timers.find(id);
    if (it == c.frame.timers.end()) return;
    c.loop.stop_timer(it->second);
    c.frame.timers.erase(it);
}

bool timer_running(const Client& c, int id) { return c.frame.timers.count(id) != 0; }

void post_command(Client& c, int command) {
    c.loop.post([&c, command] {
        // The lambda holds the client by reference and may run after the frame is gone, hence the
        // destroyed check.
        if (!c.frame.destroyed) (void)CommandHandler(c, command);
    });
}

void post_message(Client& c, int message) {
    c.loop.post([&c, message] {
        if (c.frame.destroyed) return;
        const auto it = c.frame.hooks.messages.find(message);
        if (it != c.frame.hooks.messages.end() && it->second) it->second(c);
    });
}

bool CommandHandler(Client& c, int command) {
    FrameState& f = c.frame;
    switch (command) {
    case kCmdConnect:
        connect_command(c);
        return true;
    case kCmdSetup:
        // The flag stops a second setup dialog from opening while the call below is still running.
        if (f.setup_dialog) return true;
        f.setup_dialog = true;
        c.ui.setup_dialog(f.setup_page, f.setup_reason);
        f.setup_dialog = false;
        return true;
    case kCmdExit:
        // Closing is posted so that it runs after the current command has returned.
        c.loop.post([&c] { request_close(c); });
        return true;
    default: break;
    }
    const auto it = f.hooks.commands.find(command);
    if (it == f.hooks.commands.end() || !it->second) return false;
    it->second(c);
    return true;
}

void ask_for_setup(Client& c, int page, std::string reason) {
    c.ui.beep();
    c.frame.setup_page = page;
    c.frame.setup_reason = std::move(reason);
    post_command(c, kCmdSetup);
}

void start_beeps(Client& c, int times) {
    if (times <= 0) return;
    c.frame.nbeeps = times;
    c.print.beep_timer_running = true;
    SetTimer(c, kTimerBeep, c.settings.delay);
}

void start_frame(Client& c) { SetTimer(c, kTimerMain, 1000); }

} // namespace orlo
