#pragma once
// Offering an event to the remote scripts. A handler calls performevent at
// the point where the event happens, with the server line it handles (the
// scripts read sender, target and text as its tokens 0, 2 and 3), after
// leaving any event data in place, such as the MODE handler's modenick list.
// The result tells the handler whether its default output goes on.
//
// The event runner is installed in EventHooks::run by core/wiring.cpp; while
// it is empty every event is allowed.
#include <functional>
#include <string_view>

namespace orlo {

struct Client;
struct ParsedLine;

// Kinds of event entry an event is matched against.
enum EventType : int { kEventRaw = 0, kEventOn = 1, kEventCtcp = 2 };

// Results of performevent.
inline constexpr int kEventHalted = 0;
inline constexpr int kEventAllowed = 1;

struct EventHooks {
    // Matches the event against the loaded scripts and runs the chosen
    // entries; returns kEventAllowed or kEventHalted.
    std::function<int(Client&, const ParsedLine& line, std::string_view event, int type)> run;

    // Every seam by name, for the check that the wiring left none empty.
    template <class Visit>
    void visit_seams(Visit&& visit) const {
        visit("run", bool(run));
    }
};
static_assert(sizeof(EventHooks) == sizeof(std::function<void()>), "name each seam in visit_seams");

// kEventAllowed: the caller goes on with its default action (such as
// showing the message); kEventHalted: a script entry halted the event.
// Callers check the switch of the event's kind first (see fire_event).
[[nodiscard]] int performevent(Client& c, const ParsedLine& line, std::string_view event, int type);

// An "on" event, offered only while event entries are on (`lfe`);
// kEventAllowed when they are off.
[[nodiscard]] int fire_event(Client& c, const ParsedLine& line, std::string_view event);

} // namespace orlo
