#pragma once
// The one place where the subsystems meet. A lower layer that must reach an
// upper one (the receiver handing a line to the protocol, the display closing
// a channel, the connection evaluating a quit message) does it through a
// seam; wire_client installs every seam when a Client is made. Calls
// downwards are plain function calls and need no seam.
#include <string>
#include <string_view>

#include "core/client.h"

namespace orlo {

void wire_client(Client& c);

// Every seam of the client by its path in Client ("server.hooks.evaluate"),
// with whether it is installed.
template <class Visit>
void visit_seams(const Client& c, Visit&& visit) {
    const auto under = [&](std::string_view prefix) {
        return [&visit, prefix](std::string_view name, bool installed) {
            visit(std::string(prefix) + std::string(name), installed);
        };
    };
    c.server.hooks.visit_seams(under("server.hooks."));
    c.receive.visit_seams(under("receive."));
    c.send.visit_seams(under("send."));
    c.numerics.hooks.visit_seams(under("numerics.hooks."));
    c.uhl.visit_seams(under("uhl."));
    c.messages.visit_seams(under("messages."));
    c.hooks.visit_seams(under("hooks."));
    c.edit.visit_seams(under("edit."));
    c.script.visit_seams(under("script."));
    c.events.visit_seams(under("events."));
    c.frame.hooks.visit_seams(under("frame.hooks."));
    c.frame.jobs.visit_seams(under("frame.jobs."));
    c.frame.script_timers.visit_seams(under("frame.script_timers."));
}

} // namespace orlo
