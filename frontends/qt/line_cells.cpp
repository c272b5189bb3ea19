/*
 * Builds each cell of a painted line in logical order: for every styled run it takes the run's
 * clusters from the glyph cache, maps their UTF-16 positions back to bytes of the display line,
 * and shifts their x by the run's start.
 */
#include "line_cells.h"

#include <QString>

#include "core/line_list.h"
#include "core/text.h"
#include "display/display_text.h"
#include "display/repaint.h"
#include "display/window_record.h"
#include "run_glyphs.h"

namespace orlo::qt {

std::vector<LineCell> line_cells(RunGlyphs& glyphs, const WindowRecord& w, const DisplayLine& line,
                                 const PaintedLine& painted) {
    std::vector<LineCell> cells;
    const std::string_view text = line.text;
    const bool utf8 = is_valid_utf8(text);
    std::vector<std::size_t> byte_at; // UTF-16 position in the run -> byte of the line
    for (const StyledRun& run : painted.runs) {
        const std::vector<RunCluster>& clusters =
            glyphs.clusters(w.fontname, w.fontsize, w.overhang, run.bold, run.text);
        const QString run_text = QString::fromUtf8(run.text.data(), static_cast<qsizetype>(run.text.size()));
        // A run draws the characters of its bytes one for one.
        byte_at.assign(static_cast<std::size_t>(run_text.size()) + 1, run.end);
        std::size_t byte = run.begin;
        for (qsizetype i = 0; i < run_text.size() && byte < run.end;) {
            byte_at[static_cast<std::size_t>(i)] = byte;
            byte += next_display_char(text, byte, utf8).len;
            // A surrogate pair is one character, so it takes two units, keeping i in step with
            // byte.
            i += run_text.at(i).isHighSurrogate() && i + 1 < run_text.size() ? 2 : 1;
        }
        // Cluster bounds are UTF-16 offsets into the run and x offsets from its start; run.x
        // places them in the text area.
        for (const RunCluster& cl : clusters)
            cells.push_back({byte_at[static_cast<std::size_t>(cl.from)], byte_at[static_cast<std::size_t>(cl.to)],
                             run.x + cl.left, run.x + cl.right, cl.rtl});
    }
    return cells;
}

} // namespace orlo::qt
