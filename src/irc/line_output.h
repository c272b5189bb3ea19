#pragma once
// What a server line's handler prints by default: built up while the line is
// handled, printed by printinfo.
#include <string>

#include "display/print.h"

namespace orlo {

struct WindowRecord;

struct LineOutput {
    std::string msg;                 // text the handler builds its output in
    int suc = 0;                     // colour printinfo prints msg in
    WindowRecord* currwin = nullptr; // window printinfo prints into
    PrintStyle style;                // wrap, indent, separators of msg
    std::string targisop;
};

} // namespace orlo
