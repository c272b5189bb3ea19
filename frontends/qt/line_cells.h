#pragma once
// Where a painted line draws each of its character clusters (a letter with
// its marks): the bytes of the display line it shows and its cell, as the
// text area draws the line's runs. Hit testing, the selection and search
// highlights read the text's place from here, so they follow the drawn
// glyphs also where right-to-left text is reordered.
#include <cstddef>
#include <vector>

namespace orlo {
struct DisplayLine;
struct PaintedLine;
struct WindowRecord;
} // namespace orlo

namespace orlo::qt {

class RunGlyphs;

struct LineCell {
    std::size_t begin = 0, end = 0; // bytes of the display line
    int left = 0, right = 0;        // x in the text area
    bool rtl = false;               // drawn right to left: it starts at `right`
};

// In logical order.
std::vector<LineCell> line_cells(RunGlyphs& glyphs, const WindowRecord& w, const DisplayLine& line,
                                 const PaintedLine& painted);

} // namespace orlo::qt
