#pragma once
// What a server line's handler prints by default: built up while the line is
// handled, printed by printinfo. The handler owns it, so a line handled
// inside another one (an event script's command, the receive throttle's
// nested dispatch) leaves the outer line's output alone.
#include <string>

#include "display/print.h"

namespace orlo {

struct Client;
struct WindowRecord;

struct LineOutput {
    // Nothing yet, for the status window in the NORMAL colour.
    explicit LineOutput(Client& c);

    std::string msg;                 // text the handler builds its output in
    int suc = 0;                     // colour printinfo prints msg in
    WindowRecord* currwin = nullptr; // window printinfo prints into
    PrintStyle style;                // wrap, indent, separators of msg
};

} // namespace orlo
