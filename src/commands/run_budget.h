#pragma once
// The limits of one top-level command run, so that no script can hang the
// client: every command the dispatcher runs and every identifier call is a
// step, and a break request, too many steps or too long a run stops the
// whole run, however deeply its aliases nest.
#include <chrono>
#include <cstdint>

namespace orlo {

struct Client;

struct RunLimits {
    std::uint64_t steps = 1'000'000;
    std::chrono::milliseconds time{10'000};
};

struct RunBudget {
    RunLimits limits;
    std::uint64_t steps = 0;
    std::chrono::milliseconds started{0}; // on the client's monotonic clock
    int open = 0;         // runs under way: nested ones share the outermost's budget
    bool stopped = false; // the run was stopped; every level of it unwinds
};

// Marks a command run as under way for its lifetime; the outermost one
// starts a fresh budget.
class RunScope {
public:
    explicit RunScope(Client& c);
    ~RunScope();
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    Client& c;
};

// Counts one step of the run under way. False when the run must stop: the
// first time, "* Break: command halted!" is printed in the status window;
// the stop then holds until the outermost run ends. Outside a run every
// step is allowed.
[[nodiscard]] bool run_step(Client& c);

} // namespace orlo
