/*
 * Offers events to the installed runner, treating an empty runner, lfe set to 0, or any result
 * other than kEventHalted as allowed.
 */
#include "remote/events.h"

#include "core/client.h"

namespace orlo {

int performevent(Client& c, const ParsedLine& line, std::string_view event, int type) {
    if (!c.events.run) return kEventAllowed;
    return c.events.run(c, line, event, type) == kEventHalted ? kEventHalted : kEventAllowed;
}

int fire_event(Client& c, const ParsedLine& line, std::string_view event) {
    if (c.settings.lfe == 0) return kEventAllowed;
    return performevent(c, line, event, kEventOn);
}

} // namespace orlo
