#pragma once
// Creating windows: MakeNewWindow and the makers of the eleven kinds.
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "display/window_record.h"

namespace orlo {

struct Client;

// Creates a window of `kind` named `name`; its handle, or 0 after printing
// "* Error creating window". `background` nonzero opens chats, fserves and
// transfers minimised without the arrival beep; 5 opens a chat or fserve
// normally and is cleared after use. The caller sets the single-window
// variable (statwin, listwin, ...) of the kinds that have one. With
// `behind_request` set the window opens behind the active one, which stays
// active and keeps its state (the request is taken by this call).
WindowHandle MakeNewWindow(Client& c, std::string_view name, WindowKind kind, std::uint32_t background);

// Placement of a new window in a work area of area_w x area_h: unset sizes
// become w/3 + w/2 by h/2 + h/4; unset corners cascade by `step` from the
// counter, starting again at the top left when a window would leave the
// area and stepping past corners in `taken`; after 10 attempts the window is
// pulled inside. Finally it is clamped into the area, at least 50 x 100.
WindowPlacement place_window(WindowPlacement p, int area_w, int area_h, int step, int& cascade,
                             const std::vector<std::pair<int, int>>& taken);

} // namespace orlo
