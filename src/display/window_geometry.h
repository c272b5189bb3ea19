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
// clamps scrollpos to scrollmax, mode 1 moves it to scrollmax.
void SetupScroll(Client& c, WindowRecord& w, int mode);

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
