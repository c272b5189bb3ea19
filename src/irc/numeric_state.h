#pragma once
// State the numeric replies keep across the lines of one server reply, and
// the hand-offs to subsystems that act on logon, the own address and links.
#include <functional>
#include <string>

#include "core/line_list.h"
#include "irc/info_requests.h"

namespace orlo {

struct Client;

// servertype bits, from the version in 004.
enum : int { kServerDal = 1, kServerOpMsg = 2, kServerU = 4 };

struct NumericHooks {
    // Logon complete: run the perform-on-connect list.
    std::function<void(Client&)> run_perform;
    // Logon complete with notify on: start the notify checks (and open the
    // notify window when asked to).
    std::function<void(Client&)> start_notify;
    // The own host became known (001 or the first 302).
    std::function<void(Client&)> local_info;
    // End of links: show the links list (window or status lines).
    std::function<void(Client&)> printlinks;

    // Every seam by name, for the check that the wiring left none empty.
    template <class Visit>
    void visit_seams(Visit&& visit) const {
        visit("run_perform", bool(run_perform));
        visit("start_notify", bool(start_notify));
        visit("local_info", bool(local_info));
        visit("printlinks", bool(printlinks));
    }
};
static_assert(sizeof(NumericHooks) == 4 * sizeof(std::function<void()>), "name each seam in visit_seams");

struct NumericState {
    bool InWhois = false;
    bool InWho = false;
    bool InStats = false;
    bool InInfo = false;
    bool Linking = false;
    bool LWTopic = false;  // a topic line was just printed
    std::string lastch;    // channel whose NAMES reply is arriving
    int servertype = 0;
    std::string szwhoaddr; // WHO filter mask
    LineList links;        // "server,hub,hops" of the last LINKS reply, newest first
    ChannelInfoRequest chaninfo; // the channel dialog's ban list being collected
    UserInfoLookup abook;        // a user-info look-up claiming whois replies
    NumericHooks hooks;
};

} // namespace orlo
