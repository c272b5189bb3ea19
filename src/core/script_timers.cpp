/*
 * Advances every script timer by one second. Each pass of run_script_timers marks a timer finished
 * (reps -1) when it is online-only and there is no connection, holds it until its time of day,
 * counts elapsed seconds and calls fire once interval is reached. Finished timers are removed only
 * after the walk. Because a timer's command may delete records, the walk tracks them by serial
 * rather than by iterator.
 */
#include "core/script_timers.h"

#include <algorithm>

#include "core/client.h"
#include "platform/clock.h"

namespace orlo {

namespace {

using TimerIt = std::list<ScriptTimer>::iterator;

TimerIt find_serial(std::list<ScriptTimer>& list, std::uint64_t serial) {
    return std::find_if(list.begin(), list.end(), [serial](const ScriptTimer& t) { return t.serial == serial; });
}

// The minute itself or the next one; the window wraps across the hour.
bool time_of_day_reached(const ScriptTimer& t, const std::tm& now) {
    if (now.tm_hour == t.hour && now.tm_min == t.minute) return true;
    // The window is two minutes: 23:59 also matches 00:00, and 14:30 also matches 14:31.
    if (t.minute == 59) return now.tm_hour == (t.hour + 1) % 24 && now.tm_min == 0;
    return now.tm_hour == t.hour && now.tm_min == t.minute + 1;
}

void fire(Client& c, ScriptTimer& t) {
    ScriptTimers& st = c.frame.script_timers;
    if (c.windows.findhwnd(t.hwnd) == nullptr) t.hwnd = c.windows.statwin;
    const ScriptTimer copy = t; // the command may delete the record
    // With reps 3 the timer fires three times; the third decrement reaches 0 and becomes -1, since
    // 0 would mean repeating without end.
    if (t.reps > 0 && --t.reps == 0) t.reps = -1;

    const void* script = copy.script;
    // A record from a script that is no longer loaded loses it and runs without script context.
    if (script != nullptr && st.script_loaded && !st.script_loaded(c, script)) {
        t.script = nullptr;
        script = nullptr;
    }
    const void* previous = nullptr;
    if (st.make_current) previous = st.make_current(c, script);
    if (st.run) st.run(c, copy.hwnd, copy);
    if (st.make_current) (void)st.make_current(c, previous);
}

} // namespace

ScriptTimer& add_script_timer(ScriptTimers& t, ScriptTimer timer) {
    timer.serial = t.next_serial++;
    t.timers.push_back(std::move(timer));
    return t.timers.back();
}

void run_script_timers(Client& c, bool online) {
    auto& list = c.frame.script_timers.timers;
    const std::tm now = local_time(c.clock().wall());
    const auto report_halt = [&c](const ScriptTimer& t) {
        if (t.reps == -1 && t.report)
            Print(c, c.windows.findhwnd(t.hwnd), "* Timer" + std::to_string(t.number) + " halted", c.colours.INFO);
    };
    for (auto it = list.begin(); it != list.end();) {
        const auto next = std::next(it);
        // Serials start at 1, so 0 marks that there is no next timer.
        const std::uint64_t next_serial = next == list.end() ? 0 : next->serial;
        ScriptTimer& t = *it;
        const std::uint64_t serial = t.serial;
        if (!t.offline && !online) t.reps = -1;
        bool waiting = false;
        if (t.reps != -1 && t.hour >= 0 && t.minute >= 0) {
            if (time_of_day_reached(t, now))
                t.hour = t.minute = -1;
            else
                waiting = true;
        }
        if (!waiting && t.reps != -1 && t.interval > 0 && ++t.elapsed >= t.interval) {
            fire(c, t);
            const auto self = find_serial(list, serial);
            if (self == list.end()) {
                // Deleted by its own command: go on with the timer that
                // followed it, if that one is still there.
                it = next_serial == 0 ? list.end() : find_serial(list, next_serial);
                continue;
            }
            report_halt(*self);
            self->elapsed = 0;
            it = std::next(self);
            continue;
        }
        report_halt(t);
        it = next;
    }
    list.remove_if([](const ScriptTimer& t) { return t.reps == -1; });
}

void free_online_timers(ScriptTimers& t) {
    t.timers.remove_if([](const ScriptTimer& timer) { return !timer.offline; });
}

} // namespace orlo
