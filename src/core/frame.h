#pragma once
// The frame: the program's message router. It owns the frame timers
// (120-126 as loop timers), the posted commands and messages that other
// parts start work with, and the frame-wide state that menus and the
// toolbar would show.
#include <ctime>
#include <functional>
#include <map>
#include <random>
#include <string>

#include "core/main_timer.h"
#include "core/script_timers.h"
#include "platform/event_loop.h"

namespace orlo {

struct Client;

// Frame timer identifiers.
enum FrameTimer : int {
    kTimerMain = 120,    // 1000 ms: ProcessMainTimer
    kTimerBeep = 121,    // the beep delay: repeated beeps
    kTimerPlay = 122,    // the play queue
    kTimerDde = 123,     // the IPC queue
    kTimerConnect = 124, // one-shot: DoInitConnect(1)
    kTimerRetry = 125,   // one-shot: DoInitConnect(0)
    kTimerMenus = 126,   // frees the menus of a finished menu loop
};

// Menu commands the core acts on.
enum FrameCommand : int {
    kCmdConnect = 101,
    kCmdSetup = 102,
    kCmdOptions = 103,
    kCmdExit = 104,
    kCmdJoinDialog = 105,
};

// Messages posted to the frame (offsets from the user-message base).
enum FrameMessage : int {
    kMsgIdentStart = 41,   // start the ident responder
    kMsgFingerStart = 45,  // start the finger server
    kMsgMServerStart = 53, // start the DCC Server listener
    kMsgPerform = 57,      // end of logon: CONNECT event and perform list
};

// Work of other parts that the frame routes to, and the start-up and
// shut-down steps of parts that start-up and shut-down do not call directly.
// core/wiring.cpp installs them; an empty one does nothing.
struct FrameHooks {
    std::function<void(Client&)> play_next;     // timer 122
    std::function<void(Client&)> dde_next;      // timer 123
    std::function<void(Client&)> free_menus;    // timer 126
    // Posted messages: listeners' starts and the end-of-logon perform.
    std::map<int, std::function<void(Client&)>> messages;
    // Menu commands not handled by the core (103, 105...).
    std::map<int, std::function<void(Client&)>> commands;

    // Start-up and shut-down steps of other parts.
    std::function<void(Client&)> start_ipc;           // the DDE stand-in
    std::function<bool(Client&)> transfers_in_progress; // a DCC send or get is running
    std::function<void(Client&)> save_lists;          // timed ignores dropped; ignore, auto-op, protect, notify, URL lists
    std::function<void(Client&)> release;             // every other part's records and sockets
    std::function<void(Client&)> stop_ipc;

    // Every seam by name, for the check that the wiring left none empty.
    // Menu commands are left out: the front ends answer them with dialogs.
    template <class Visit>
    void visit_seams(Visit&& visit) const {
        visit("play_next", bool(play_next));
        visit("dde_next", bool(dde_next));
        visit("free_menus", bool(free_menus));
        const auto posted = [&](const char* name, int message) {
            const auto it = messages.find(message);
            visit(name, it != messages.end() && bool(it->second));
        };
        posted("messages.ident_start", kMsgIdentStart);
        posted("messages.finger_start", kMsgFingerStart);
        posted("messages.mserver_start", kMsgMServerStart);
        visit("start_ipc", bool(start_ipc));
        visit("transfers_in_progress", bool(transfers_in_progress));
        visit("save_lists", bool(save_lists));
        visit("release", bool(release));
        visit("stop_ipc", bool(stop_ipc));
    }
};
static_assert(sizeof(FrameHooks) ==
                  8 * sizeof(std::function<void()>) + 2 * sizeof(std::map<int, std::function<void(Client&)>>),
              "name each seam in visit_seams");

struct FrameState {
    std::map<int, EventLoop::TimerId> timers; // running frame timers by identifier
    bool InitializedWS = false; // the sockets interface has started
    bool main_timer_guard = false; // ProcessMainTimer is running
    int nbeeps = 0;             // beeps left for timer 121
    std::time_t oltimer = 0;    // reference time of the online timer
    bool online_timer_dialog = false; // the online-timer dialog is open (`Thwnd`)
    bool options_dialog = false;      // the options dialog is open
    bool help_dialog_open = false;    // the connection-trouble help is showing
    bool setup_dialog = false;        // the setup dialog is open
    int setup_page = 1;               // the page command 102 opens on
    std::string setup_reason;         // why it opens, for the front end

    // What the menus and the toolbar would show.
    std::string connect_item = "&Connect"; // "&Connect", "&Cancel Connect", "Dis&connect"
    bool dcc_menu = false;
    bool toolbar_connecting = false;
    bool toolbar_online = false;
    std::string status_title = "Status"; // the status window's title

    std::mt19937 rng;       // seeded with the time at start-up (port choice)

    bool closing = false;   // the close request is under way
    bool destroyed = false; // the frame is gone: the loop may end
    std::function<void()> on_destroyed; // ends the message loop

    FrameHooks hooks;
    MainTimerJobs jobs;   // the main timer's jobs of other parts
    ScriptTimers script_timers;
};

// Runs a hook of another part when that part has installed it.
inline void run_hook(Client& c, const std::function<void(Client&)>& hook) {
    if (hook) hook(c);
}

// Starts (or restarts) a frame timer; it repeats until killed, like the
// platform's window timers. Callers that want one tick kill it when it fires.
void SetTimer(Client& c, int id, int milliseconds);
void KillTimer(Client& c, int id);
bool timer_running(const Client& c, int id);

// Posts a menu command or a frame message; it runs once the loop runs.
void post_command(Client& c, int command);
void post_message(Client& c, int message);

// Runs a menu command now; false when nobody handles it.
bool CommandHandler(Client& c, int command);

// Beep, then the setup dialog on `page` once the loop runs (command 102).
void ask_for_setup(Client& c, int page, std::string reason);

// Beeps `times` times, paced by timer 121 at the beep delay.
void start_beeps(Client& c, int times);

// Starts timer 120 (the frame was created).
void start_frame(Client& c);

} // namespace orlo
