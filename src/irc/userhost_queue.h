#pragma once
// The address look-up queue (`szuhl`): actions waiting for a user's full
// address, asked of the server with USERHOST, and the FIFO of USERHOST
// requests in flight, so that each reply is matched with the request it
// answers.
#include <array>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "display/window_record.h"

namespace orlo {

struct Client;

enum class UhlKind : int {
    AddUser = 0,    // add to the user list
    RemoveUser = 1, // remove from the user list
    Ban = 2,
    Ignore = 3,
    Dns = 4,         // resolve the host
    FingerUser = 5,  // finger user@host
    FingerHost = 6,  // finger @host
    AutoOp = 7,
};
inline constexpr std::size_t kUhlKinds = 8;

struct UhlEntry {
    std::string nick;
    std::string text;            // the command's remaining text (levels, switches...)
    WindowHandle channel = 0;    // the channel a ban applies to
    int masktype = 0;
    int delay = 0;               // seconds until a ban is lifted; 0 none
    int flags = 0;
    WindowHandle window = 0;     // where the command ran
    int mode = 0;                // add or remove (ignore, auto-op)
    UhlKind kind = UhlKind::AddUser;
};

// One USERHOST line sent: typed by the user (its reply is shown) or sent
// for a queued look-up.
struct UserhostRequest {
    std::vector<std::string> nicks;
    bool typed = false;
};

struct UserhostQueue {
    std::deque<UhlEntry> szuhl;
    std::deque<UserhostRequest> requests;
    int uhc = 0; // typed USERHOST requests whose replies are still to come

    // Completion of each kind with the reply's address (nick!user@host),
    // set by the subsystem that owns the action; an unset action drops the
    // entry. Ban has a built-in default.
    std::array<std::function<void(Client&, const UhlEntry&, const std::string& address)>, kUhlKinds> complete;
    // Emptying the queue also clears a pending finger address.
    std::function<void(Client&)> clear_finger;

    // Every seam by name, for the check that the wiring left none empty.
    template <class Visit>
    void visit_seams(Visit&& visit) const {
        static constexpr const char* kinds[kUhlKinds] = {"complete.add_user",   "complete.remove_user",
                                                         "complete.ban",        "complete.ignore",
                                                         "complete.dns",        "complete.finger_user",
                                                         "complete.finger_host", "complete.auto_op"};
        for (std::size_t k = 0; k < kUhlKinds; ++k) visit(kinds[k], bool(complete[k]));
        visit("clear_finger", bool(clear_finger));
    }
};

// Appends the entry and sends "USERHOST <nick>" with the caller's flood
// flag. Returns 1.
int adduhl(Client& c, UhlEntry entry, int floodflag);

// A USERHOST the user typed (command word or raw line): counts it in uhc
// and queues its request so its reply is shown.
void note_typed_userhost(Client& c, std::string_view nicks);

// Completes and removes the first entry for the reply's nick (reply is
// nick!user@host, or a bare nick when the server knows no address).
// Returns whether an entry was waiting for that nick.
bool checkuhl(Client& c, std::string_view reply);

// Reports every queued entry of `nicks` (all entries when nicks is null) as
// "<command>: no such user <text>" in the status window and drops them.
// Returns whether anything was reported.
bool fail_uhl(Client& c, const std::vector<std::string>* nicks);

void freeuhl(Client& c);

// The command name a failed entry is reported under ("* /ban", ...).
std::string_view uhl_command_name(UhlKind kind);

} // namespace orlo
