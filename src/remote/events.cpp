#include "remote/events.h"

#include "core/client.h"

namespace orlo {

int performevent(Client& c, std::string_view event, int type) {
    if (!c.events.run) return kEventAllowed;
    return c.events.run(c, event, type) == kEventHalted ? kEventHalted : kEventAllowed;
}

int fire_event(Client& c, std::string_view event) {
    if (c.settings.lfe == 0) return kEventAllowed;
    return performevent(c, event, kEventOn);
}

} // namespace orlo
