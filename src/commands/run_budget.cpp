/*
 * RunScope counts nested runs and resets the shared budget only when the outermost one begins.
 * run_step charges each step against that budget and latches a stop, which lasts until the
 * outermost scope ends and a new outermost one resets it.
 */
#include "commands/run_budget.h"

#include "core/client.h"
#include "display/print.h"

namespace orlo {

RunScope::RunScope(Client& cl) : c(cl) {
    RunBudget& b = c.run_budget;
    if (b.open++ == 0) {
        b.steps = 0;
        b.started = c.clock().monotonic();
        b.stopped = false;
    }
}

RunScope::~RunScope() { --c.run_budget.open; }

bool run_step(Client& c) {
    RunBudget& b = c.run_budget;
    if (b.open == 0) return true;
    if (b.stopped) return false;
    ++b.steps;
    if (!c.ui.break_requested() && b.steps <= b.limits.steps && c.clock().monotonic() - b.started < b.limits.time)
        return true;
    b.stopped = true;
    Pp(c, c.status_window(), "* Break: command halted!", c.colours.CTCP);
    c.ui.beep();
    return false;
}

} // namespace orlo
