#pragma once
// The once-a-second main timer and its job list.
#include <functional>

namespace orlo {

struct Client;

// The jobs of other parts, run by ProcessMainTimer in its fixed order. Each
// is empty until its part installs it.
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
};

// Runs every job once; does nothing when called while it runs (a job
// opened a nested loop).
void ProcessMainTimer(Client& c);

// The online timer's share of a tick: counts the seconds since oltimer
// into olth:oltm:olts and refreshes the status title when a minute passed.
void online_timer_tick(Client& c);

} // namespace orlo
