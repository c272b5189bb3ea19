#pragma once
// The script timers as the main timer walks them each second. The timer
// command fills the list; the walk fires, counts and frees its records.
#include <cstdint>
#include <functional>
#include <list>
#include <string>

namespace orlo {

struct Client;

struct ScriptTimer {
    int number = 0;         // the timer's number, for "* Timer%d halted"
    std::string command;    // run through the command interpreter
    std::uint32_t hwnd = 0; // the window it runs in; the status window once that closed
    int reps = 0;           // repetitions left; 0 repeats without end; -1 finished
    int interval = 0;       // seconds between firings
    int elapsed = 0;
    int hour = -1, minute = -1; // a time of day to start at, or -1
    bool offline = false;   // keeps running while not connected
    bool report = false;    // prints "* Timer%d halted" when it ends
    int flood = 0;          // the flood flag its command runs with
    const void* script = nullptr; // the remote script it was made in, or null
    std::uint64_t serial = 0; // identity across a walk (set by add_script_timer)
};

struct ScriptTimers {
    std::list<ScriptTimer> timers;
    std::uint64_t next_serial = 1;
    // The command interpreter: runs the timer's command in window hwnd.
    std::function<void(Client&, std::uint32_t hwnd, const ScriptTimer&)> run;
    // Whether a remote script is still loaded; and making one current
    // (returning the one that was). Unset: no script context is kept.
    std::function<bool(Client&, const void* script)> script_loaded;
    std::function<const void*(Client&, const void* script)> make_current;

    // Every seam by name, for the check that the wiring left none empty.
    template <class Visit>
    void visit_seams(Visit&& visit) const {
        visit("run", bool(run));
        visit("script_loaded", bool(script_loaded));
        visit("make_current", bool(make_current));
    }
};

// Appends a timer (the caller keeps the list in number order).
ScriptTimer& add_script_timer(ScriptTimers& t, ScriptTimer timer);

// One second of every script timer: online is Connected with a socket.
void run_script_timers(Client& c, bool online);

// Frees every timer that is not an offline timer (a connect attempt or the
// end of a connection).
void free_online_timers(ScriptTimers& t);

} // namespace orlo
