/*
 * Runs the once-a-second work. ProcessMainTimer calls the installed jobs in a fixed order, with
 * the connect time-out and script timers among them, and runs the online-only jobs after testing
 * connected() again once the script timers have run. A guard flag makes a call made while a job
 * runs return at once.
 */
#include "core/main_timer.h"

#include "core/client.h"
#include "net/connection.h"
#include "net/connection_failure.h"

namespace orlo {

namespace {

// An attempt that has lasted rtod seconds is abandoned; the failure path
// schedules the next try (a reconnect's too, whether retries are on or not).
void connect_timeout(Client& c) {
    ServerLink& s = c.server;
    if (!s.Connecting || !(c.settings.rtc || s.reconnecting) || s.connectretries == 0) return;
    // Counts ticks and is incremented before the test: with rtod 30, the 30th tick of an attempt
    // reports the time-out.
    if (++s.connecttimeout < c.settings.rtod) return;
    Print(c, c.status_window(), "*** Connection attempt timed out...", c.colours.INFO);
    (void)werr(c, "");
}

} // namespace

void online_timer_tick(Client& c) {
    Settings& s = c.settings;
    if (!s.olt) return;
    const std::time_t now = c.clock().wall();
    // Clamped to 0 if the wall clock went backwards, so the counters never decrease.
    const std::time_t passed = now > c.frame.oltimer ? now - c.frame.oltimer : 0;
    c.frame.oltimer = now;
    s.olts += static_cast<int>(passed);
    bool minute = false;
    // Carries whole minutes, then hours: olts 50 plus 75 passed seconds gives olts 5 and two more
    // minutes.
    while (s.olts >= 60) {
        s.olts -= 60;
        ++s.oltm;
        minute = true;
    }
    while (s.oltm >= 60) {
        s.oltm -= 60;
        ++s.olth;
    }
    if (minute) refresh_status_info(c);
}

void ProcessMainTimer(Client& c) {
    FrameState& f = c.frame;
    if (f.main_timer_guard) return;
    f.main_timer_guard = true;
    const MainTimerJobs& jobs = f.jobs;

    c.receive.bpsa = 0;
    run_hook(c, jobs.timed_ignores);
    connect_timeout(c);
    run_hook(c, jobs.ident_timer);
    run_hook(c, jobs.mserver_timer);
    run_hook(c, jobs.chantimer);
    run_hook(c, jobs.dcc_waits);
    run_hook(c, jobs.dcc_sends);
    run_hook(c, jobs.dcc_gets);
    run_hook(c, jobs.file_servers);
    run_script_timers(c, connected(c, false));
    if (connected(c, false)) {
        run_hook(c, jobs.unbans);
        run_hook(c, jobs.auto_ops);
        online_timer_tick(c);
        run_hook(c, jobs.notify_poll);
    }
    f.main_timer_guard = false;
}

} // namespace orlo
