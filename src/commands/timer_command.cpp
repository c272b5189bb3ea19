// timer[N] [-o] [HH:MM] reps delay command, timerN off, timers [off]: the
// script timers the main timer fires each second (core/script_timers.cpp).
#include <algorithm>
#include <cstdlib>
#include <string>

#include "commands/command_handlers.h"
#include "commands/command_output.h"
#include "commands/dispatcher.h"
#include "core/client.h"
#include "core/text.h"
#include "display/print.h"
#include "irc/masks.h"

namespace orlo {

namespace {

bool all_digits(std::string_view s) {
    // An empty string fails, as does any sign, so "-" or "+5" is not a number here.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// "H:MM" or "HH:MM": one or two digits each side, a real time of day. A
// part left out or followed by other characters is no time.
bool time_of_day(std::string_view when, int& hour, int& minute) {
    // npos + 1 wraps to 0, so without a colon both parts would be the whole word; dotimercommand
    // calls this only for words containing ':'.
    const std::size_t colon = when.find(':');
    const std::string_view h = when.substr(0, colon);
    const std::string_view m = when.substr(colon + 1);
    // "1:5" passes as 1:05, while "123:00", ":30" and "1:" fail.
    if (!all_digits(h) || !all_digits(m) || h.size() > 2 || m.size() > 2) return false;
    hour = std::atoi(std::string(h).c_str());
    minute = std::atoi(std::string(m).c_str());
    // "24:00" and "9:60" are refused as times of day.
    return hour <= 23 && minute <= 59;
}

std::string list_line(const ScriptTimer& t) {
    std::string line = "* Timer" + std::to_string(t.number) + " ";
    // The minute has no zero padding, so a timer set for 09:05 lists as "9:5".
    if (t.hour >= 0) line += std::to_string(t.hour) + ":" + std::to_string(t.minute) + " ";
    // The count is left out when reps is 0 or the -1 that marks a halted timer.
    if (t.reps > 0) line += std::to_string(t.reps) + " time(s) ";
    return line + std::to_string(t.interval) + "s delay " + t.command;
}

void list_timers(CommandArgs& a) {
    Client& c = a.c;
    WindowRecord* w = a.window();
    const auto& timers = c.frame.script_timers.timers;
    // The PrintSP lines bracket the list only when it goes to the status window.
    const bool framed = w == c.status_window();
    if (framed) PrintSP(c, w, c.colours.INFO);
    if (timers.empty()) {
        Pp(c, w, "* No active timers", c.colours.INFO);
    } else {
        Pp(c, w, "* Active timers:", c.colours.INFO);
        for (const ScriptTimer& t : timers) Pp(c, w, list_line(t), c.colours.INFO);
    }
    if (framed) PrintSP(c, w, c.colours.INFO);
}

auto find_timer(ScriptTimers& st, int number) {
    return std::find_if(st.timers.begin(), st.timers.end(), [&](const ScriptTimer& t) { return t.number == number; });
}

// The lowest number from 1 up that no timer has.
int free_number(const ScriptTimers& st) {
    // With timers 1, 2 and 4 running, the result is 3.
    for (int n = 1;; ++n)
        if (std::none_of(st.timers.begin(), st.timers.end(), [&](const ScriptTimer& t) { return t.number == n; }))
            return n;
}

int stop_timers(CommandArgs& a, std::string_view which, bool plural) {
    Client& c = a.c;
    ScriptTimers& st = c.frame.script_timers;
    WindowRecord* w = a.window();
    // "timers off" and a bare "timer off" both clear every timer.
    if (plural || which.empty()) {
        st.timers.clear();
        if (!a.quiet) Pp(c, w, "* All timers halted", c.colours.INFO);
    } else if (all_digits(which)) {
        const int number = std::atoi(std::string(which).c_str());
        const auto it = find_timer(st, number);
        if (it != st.timers.end()) st.timers.erase(it);
        // The halt is reported even when no timer has that number.
        if (!a.quiet) Pp(c, w, "* Timer" + std::to_string(number) + " halted", c.colours.INFO);
    } else {
        // Marked finished: the walk frees them at its end, silently.
        int count = 0;
        for (ScriptTimer& t : st.timers) {
            // Timers already marked with reps -1 are skipped so that none is counted twice; the
            // rest are matched with findmatch against their number's text.
            if (t.reps == -1 || !findmatch(which, std::to_string(t.number))) continue;
            t.reps = -1;
            t.interval = 0;
            t.report = false;
            ++count;
        }
        if (!a.quiet)
            Pp(c, w, "* " + std::to_string(count) + " timer(s) matching " + std::string(which) + " halted",
               c.colours.INFO);
    }
    return kRunDone;
}

} // namespace

int dotimercommand(CommandArgs& a) {
    Client& c = a.c;
    ScriptTimers& st = c.frame.script_timers;
    const std::string word = a.words.front();
    // The command word is timer, timers or timerN, so the suffix is empty, "s" or the number.
    const std::string_view suffix = std::string_view(word).substr(5); // after "timer"
    const bool plural = equals_nocase(suffix, "s");
    // A bare "timer" or "timers" lists the timers; a bare "timer5" goes on below to show that one
    // timer.
    if (a.words.size() == 1) {
        if (plural || suffix.empty()) {
            list_timers(a);
            return kRunDone;
        }
    }
    // Only exactly "timerN off" halts; "timerN off extra" is read as a new timer.
    if (a.words.size() == 2 && equals_nocase(a.word(1), "off")) return stop_timers(a, suffix, plural);
    // "timers" with any other words only lists.
    if (plural) {
        list_timers(a);
        return kRunDone;
    }

    int number = 0;
    if (suffix.empty()) {
        number = free_number(st);
    } else if (all_digits(suffix) || (suffix.front() == '-' && all_digits(suffix.substr(1)))) {
        number = std::atoi(std::string(suffix).c_str());
    } else {
        return command_error(a, "* /timer: Invalid timer number");
    }
    if (number <= 0) return command_error(a, "* /timer: Invalid timer number");

    std::size_t i = 1;
    // Fewer than four words and no -o means a query of one timer: "timer5" or "timer5 3 10" shows
    // timer 5, and a bare "timer 3 10" asks after a free number, which is never active.
    if (a.words.size() < 4 && !(a.has(1) && a.words[1] == "-o")) {
        const auto it = find_timer(st, number);
        if (it == st.timers.end())
            return command_error(a, "* /timer: Timer" + std::to_string(number) + " is not active");
        Pp(c, a.window(), list_line(*it), c.colours.INFO);
        return kRunDone;
    }
    ScriptTimer t;
    t.number = number;
    // Without a live connection the timer is offline by default; -o forces that.
    t.offline = !c.server.Connected || !c.server.has_socket();
    if (a.word(i) == "-o") {
        t.offline = true;
        ++i;
    }
    if (a.word(i).find(':') != std::string_view::npos) {
        // A word with a colon in this place must be a valid time of day, or the command stops.
        if (!time_of_day(a.words[i++], t.hour, t.minute)) return command_error(a, "* /timer: Invalid time specified");
    }
    // Reps, delay and at least one command word must follow.
    if (!a.has(i + 2)) return command_error(a, "* /timer: insufficient parameters");
    // Negative reps are clamped to 0, and a word that is not a number also gives 0.
    t.reps = std::max(0, std::atoi(a.words[i].c_str()));
    t.interval = std::atoi(a.words[i + 1].c_str());
    // A delay of 0, below 0 or not a number is refused.
    if (t.interval <= 0) return command_error(a, "* /timer: Invalid parameters");
    t.command = a.from(i + 2);
    t.hwnd = a.hwnd;
    t.report = !a.quiet;
    t.flood = a.flood;

    // A timer already holding this number is replaced, not duplicated.
    if (const auto old = find_timer(st, number); old != st.timers.end()) st.timers.erase(old);
    ScriptTimer& added = add_script_timer(st, std::move(t));
    // Kept in number order.
    st.timers.sort([](const ScriptTimer& x, const ScriptTimer& y) { return x.number < y.number; });
    // added is still read after the sort has reordered the timers.
    if (!a.quiet) Pp(c, a.window(), "* Timer" + std::to_string(added.number) + " activated", c.colours.INFO);
    return kRunDone;
}

} // namespace orlo
