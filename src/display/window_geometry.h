#pragma once
// Text-area size, scroll state and font metrics of a window.
#include "display/window_record.h"

namespace orlo {

struct Client;

struct TextArea {
    int width = 0;
    int height = 0;
};

// The text area: as the front end last laid it out; while minimised, or
// before the first layout, the width is `restorewidth`.
TextArea GetRect(const WindowRecord& w);

// scrollmax from numlines (links window: less the lines that fit). Mode 0
// clamps scrollpos to lowest_scrollpos..scrollmax, mode 1 moves it to
// scrollmax.
void SetupScroll(Client& c, WindowRecord& w, int mode);

// The lowest scroll position worth having: scrolled back that far, the
// oldest line is at the top of the text area and the rows below it are
// filled. A text that fits the area has no position but scrollmax, so its
// newest line is always in view and new lines always show. 0 before the
// front end has laid the text area out.
int lowest_scrollpos(const WindowRecord& w);

// Reads the window font's metrics from the front end and sets the nick
// list width (setlbW).
void load_font_metrics(Client& c, WindowRecord& w);
// Channels: width of "WIWIWIWIWW" + scroll bar + 3; 0 for other kinds.
void setlbW(Client& c, WindowRecord& w);

// The placement moved, and shrunk where it must be, to lie inside an area
// of the given size (a smaller frame, or a larger scale factor than the
// one it was stored under). Unset fields are kept.
WindowPlacement fit_placement(const WindowPlacement& p, int area_width, int area_height);

} // namespace orlo
