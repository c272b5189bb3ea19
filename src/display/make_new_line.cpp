/*
 * Builds a DisplayLine from the print style and appends it to the window's LineList.
 * append_display_line then drops the oldest lines while the window shows its newest line and no
 * selection is in progress.
 */
#include "display/make_new_line.h"

#include <algorithm>

#include "core/client.h"
#include "display/print.h"

namespace orlo {

void append_display_line(Client& c, WindowRecord& w, DisplayLine line) {
    w.lines.push_back(std::move(line));
    ++w.numlines;
    // A scrolled-back or selecting window keeps every line so its view does not shift. Trimming
    // resumes at the first append made at the bottom.
    if (w.scrollpos != w.scrollmax || w.selecting) return;
    const int sbbs = std::max(c.settings.sbbs, kMinScrollBack);
    while (w.numlines > sbbs) {
        w.lines.rtopline();
        --w.numlines;
    }
}

void MakeNewLine(Client& c, WindowRecord& w, std::string_view text, int wrapwidth, int colour,
                 const PrintStyle& style) {
    DisplayLine line;
    line.group = static_cast<std::uint32_t>(c.print.lmn);
    // Negative values clamp to 0 before the unsigned cast; tab also caps at kMaxIndent.
    line.wrapchars = static_cast<std::uint32_t>(std::max(style.mw, 0));
    line.indent = static_cast<std::uint32_t>(std::clamp(style.tab, 0, kMaxIndent));
    line.wrapwidth = static_cast<std::uint32_t>(std::max(wrapwidth, 0));
    line.fontmetric = static_cast<std::uint32_t>(std::max(w.charwidth, 0));
    line.value = static_cast<std::uint32_t>(colour);
    line.text = text;
    append_display_line(c, w, std::move(line));
}

} // namespace orlo
