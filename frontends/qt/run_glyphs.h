#pragma once
// A styled run shaped by Qt's text layout (marks over their letters,
// right-to-left text in its visual order, fallback fonts for what the
// window font lacks), with each character cluster moved to the cell the core
// measures for it: the sum of its characters' widths, the cells side by side
// in visual order. Wrapping, hit testing and the pixels agree exactly.
// Prepared runs are kept until the window font changes.
#include <QGlyphRun>
#include <QHash>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

class QPainter;

namespace orlo::qt {

class FontCache;

struct PreparedRun {
    std::vector<QGlyphRun> glyphs; // placed from the run's left edge, on the baseline
};

// A grapheme cluster of a run (a letter with its marks) and its cell.
struct RunCluster {
    int from = 0, to = 0;    // UTF-16 positions in the run's text
    int left = 0, right = 0; // from the run's left edge
    bool rtl = false;        // drawn right to left: it starts at `right`
};

class RunGlyphs {
public:
    explicit RunGlyphs(FontCache& fonts) : fonts(fonts) {}

    // The run's glyphs in the window font (face, size) and weight; `overhang`
    // is taken off each character's width as the core measures.
    const PreparedRun& prepare(std::string_view face, int size, int overhang, bool bold, std::string_view utf8);
    // The run's clusters in logical order, for hit testing.
    const std::vector<RunCluster>& clusters(std::string_view face, int size, int overhang, bool bold,
                                            std::string_view utf8);
    // Draws a prepared run `width` wide with its left edge at x and its
    // baseline at y in the painter's pen; the painter's font places the
    // underline.
    static void draw(QPainter& painter, int x, int baseline, int width, const PreparedRun& run, bool underline);

    std::size_t size() const { return static_cast<std::size_t>(runs[0].size() + runs[1].size()); }

private:
    // Forgets everything when the font changes.
    void use_font(std::string_view face, int size, int overhang);
    // Shapes the run into its glyphs (kept) and, when asked, its clusters.
    const PreparedRun& shape(const QString& text, bool bold, std::vector<RunCluster>* clusters);

    FontCache& fonts;
    std::string face;
    int font_size = 0;
    int font_overhang = 0;
    QHash<QString, PreparedRun> runs[2]; // plain, bold
    // Only runs hit testing asked about: the glyphs of every drawn run are
    // kept, their cells are not.
    QHash<QString, std::vector<RunCluster>> cells[2];
};

} // namespace orlo::qt
