#pragma once
// Finding text in a window's scroll-back: every place a display line draws
// the searched text, ignoring ASCII case and the control codes between the
// drawn characters, and the scroll position that brings a found line into
// view.
#include <string_view>
#include <vector>

#include "display/window_record.h"

namespace orlo {

// Byte columns in a stored display line, the end exclusive.
struct ColumnRange {
    int start = 0;
    int end = 0;
};

struct TextMatch {
    const DisplayLine* line = nullptr;
    int from_bottom = 0; // display lines above the newest one (0)
    ColumnRange columns;
};

// Where one display line draws `needle`, left to right, not overlapping.
std::vector<ColumnRange> find_in_line(std::string_view line, std::string_view needle);

// The matches of `needle`, oldest line first, left to right in a line.
// Matches do not span display lines; an empty needle finds nothing.
std::vector<TextMatch> find_text(const WindowRecord& w, std::string_view needle);

// The scroll position that shows the line `from_bottom` in a text area of
// `rows` lines: the current one when the line is in view already, else one
// that puts it near the middle.
int scroll_to_show(const WindowRecord& w, int from_bottom, int rows);

} // namespace orlo
