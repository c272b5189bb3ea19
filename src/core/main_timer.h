#pragma once
// The once-a-second main timer and its job list.
#include <functional>

namespace orlo {

struct Client;

// The jobs of other parts, run by ProcessMainTimer in its fixed order.
// core/wiring.cpp installs them; an empty one is skipped.
struct MainTimerJobs {
    std::function<void(Client&)> timed_ignores;  // count down szunignore
    std::function<void(Client&)> ident_timer;    // identTimer
    std::function<void(Client&)> mserver_timer;  // mserverTimer
    std::function<void(Client&)> chantimer;      // channel-information wait
    std::function<void(Client&)> dcc_waits;      // ChatWait, GetWait
    std::function<void(Client&)> dcc_sends;      // send idle time-outs
    std::function<void(Client&)> dcc_gets;       // get idle time-outs
    std::function<void(Client&)> file_servers;   // file-server idle time-outs
    // Only while connected with a socket:
    std::function<void(Client&)> unbans;         // unbanln
    std::function<void(Client&)> auto_ops;       // popln
    std::function<void(Client&)> notify_poll;    // the notify query

    // Every seam by name, for the check that the wiring left none empty.
    template <class Visit>
    void visit_seams(Visit&& visit) const {
        visit("timed_ignores", bool(timed_ignores));
        visit("ident_timer", bool(ident_timer));
        visit("mserver_timer", bool(mserver_timer));
        visit("chantimer", bool(chantimer));
        visit("dcc_waits", bool(dcc_waits));
        visit("dcc_sends", bool(dcc_sends));
        visit("dcc_gets", bool(dcc_gets));
        visit("file_servers", bool(file_servers));
        visit("unbans", bool(unbans));
        visit("auto_ops", bool(auto_ops));
        visit("notify_poll", bool(notify_poll));
    }
};
static_assert(sizeof(MainTimerJobs) == 11 * sizeof(std::function<void()>), "name each seam in visit_seams");

// Runs every job once; does nothing when called while it runs (a job
// opened a nested loop).
void ProcessMainTimer(Client& c);

// The online timer's share of a tick: counts the seconds since oltimer
// into olth:oltm:olts and refreshes the status title when a minute passed.
void online_timer_tick(Client& c);

} // namespace orlo
