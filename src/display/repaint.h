#pragma once
// The painting walk: which display lines of a window are visible, and the
// styled runs each is drawn in. Front ends draw the runs; this walk decides
// everything else (lazy re-wrap, scroll position, attributes carried along
// a printed text's pieces).
#include <cstddef>
#include <string>
#include <vector>

namespace orlo {

struct Client;
struct WindowRecord;

struct StyledRun {
    std::string text; // UTF-8, no control codes
    std::size_t begin = 0, end = 0; // the bytes of the display line it shows
    int x = 0;        // from the text area's left edge
    int width = 0;    // measured width less the overhang
    // Bold means weight 700, or 400 when the window font is heavier than
    // 400 (sizes above 100 carry the weight).
    bool bold = false;
    bool underline = false;
    bool reverse = false;
    bool link = false; // part of an address (drawn underlined)
    int fg = 0;       // palette indexes, reverse already applied
    int bg = 0;
};

struct PaintedLine {
    int y = 0;   // top of the line in the text area; may be above 0
    int end_x = 0; // the rest of the line is cleared in the background colour
    int from_bottom = 0; // display lines between it and the newest one
    bool bold_at_start = false; // weight carried in from the text's earlier pieces
    bool highlighted = false;   // printed in the highlight colour: marked in the margin
    std::vector<StyledRun> runs;
};

struct PaintResult {
    // Above this y nothing is drawn: clear it in the background colour.
    int clear_above = 0;
    std::vector<PaintedLine> lines; // top to bottom
};

// Walks the window's visible lines for its text area (GetRect), re-wrapping
// first the groups whose wrap width or font metric is out of date (status,
// channel and query-family windows). Transfer windows hand over to the
// paint_transfer hook; list windows and empty windows give no lines.
// Scrolled to the top of a longer scroll-back, the oldest lines fill the
// area from its top edge.
PaintResult RePaint(Client& c, WindowRecord& w);

} // namespace orlo
