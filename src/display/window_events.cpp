/*
 * Applies what the front end reports about a window's view to its WindowRecord: size, move,
 * activation and scroll requests, plus moving a window between the frame and the desktop. Sizing
 * and activation both clear the activity mark, telling c.ui only when there was one. Every scroll
 * result is clamped between lowest_scrollpos and scrollmax from window_geometry.
 */
#include "display/window_events.h"

#include <algorithm>

#include "core/client.h"
#include "display/window_choices.h"
#include "display/window_geometry.h"
#include "display/window_menu.h"

namespace orlo {

namespace {

void clear_activity(Client& c, WindowRecord& w) {
    // With no activity nothing changes and the front end is not told.
    if (w.activity == 0) return;
    w.activity = 0;
    c.ui.activity_changed(w);
}

} // namespace

void window_sized(Client& c, WindowRecord& w, ShowState show, int text_width, int text_height) {
    w.show = show;
    if (show != ShowState::Minimised) {
        w.text_width = text_width;
        w.text_height = text_height;
        // restorewidth keeps the last real width so GetRect still has one while minimised; a zero
        // width is not kept.
        if (text_width > 0) w.restorewidth = text_width;
    }
    clear_activity(c, w);
    // A taller area may hold the whole text now, or more of it below the
    // oldest line.
    if (w.scrollpos < lowest_scrollpos(w)) SetupScroll(c, w, 0);
}

void window_moved(WindowRecord& w, const WindowPlacement& placement) { w.placement = placement; }

void window_activated(Client& c, WindowRecord& w) {
    clear_activity(c, w);
    w.selecting = false;
    c.windows.CActive = w.hwnd;
    c.ui.switch_bar_changed();
}

void window_scrolled(Client& c, WindowRecord& w, ScrollRequest request, int thumb) {
    // A page is the number of whole rows that fit, at least 1, with the line height taken as at
    // least 1: a height of 95 and a line height of 14 give 6.
    const int page = std::max(GetRect(w).height / std::max(w.lineheight, 1), 1);
    int pos = w.scrollpos;
    switch (request) {
    case ScrollRequest::LineUp: pos -= 1; break;
    case ScrollRequest::LineDown: pos += 1; break;
    case ScrollRequest::PageUp: pos -= page; break;
    case ScrollRequest::PageDown: pos += page; break;
    case ScrollRequest::Thumb: pos = thumb; break;
    case ScrollRequest::Top: pos = 0; break;
    case ScrollRequest::Bottom: pos = w.scrollmax; break;
    }
    // An out-of-range thumb lands on the nearest end: thumb 500 with scrollmax 120 gives 120.
    w.scrollpos = std::clamp(pos, lowest_scrollpos(w), w.scrollmax);
    c.ui.scroll_changed(w);
    c.ui.invalidate(w);
}

void setmdi(Client& c, WindowRecord& w, int mode) {
    const bool to_frame = mode == -1 ? !w.in_frame : mode != 0;
    // Returning early skips the front-end reparent and the position save when the window is
    // already where asked.
    if (to_frame == w.in_frame) return;
    w.in_frame = to_frame;
    c.ui.frame_changed(w);
    c.ui.menu_check(w, kMenuDesktop, !w.in_frame);
    // Only the status window and a channel in normal show state save here; a channel with its own
    // position passes an empty key, so it saves under its name.
    if (w.kind == WindowKind::Status)
        savepos(c, w, "status");
    else if (w.kind == WindowKind::Channel && w.show == ShowState::Normal)
        savepos(c, w, w.has_own_position ? std::string_view() : std::string_view("wchannel"));
}

} // namespace orlo
