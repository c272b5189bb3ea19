#pragma once
// A styled run turned into glyphs placed at the x positions the core
// measures (the sum of each character's width), so that wrapping, hit
// testing and the pixels agree exactly. Characters the window font lacks
// are drawn by the system's fallback font at their measured place.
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
    struct Fallback {
        int x = 0; // from the run's start
        QString text;
    };
    QGlyphRun glyphs;
    std::vector<Fallback> fallback;
};

class RunGlyphs {
public:
    explicit RunGlyphs(FontCache& fonts) : fonts(fonts) {}

    // The run's glyphs in the window font (face, size) and weight; `overhang`
    // is taken off each character's width as the core measures.
    const PreparedRun& prepare(std::string_view face, int size, int overhang, bool bold, std::string_view utf8);
    // Draws a prepared run `width` wide with its left edge at x and its
    // baseline at y in the painter's pen; the painter's font draws fallback
    // characters and places the underline.
    static void draw(QPainter& painter, int x, int baseline, int width, const PreparedRun& run, bool underline);

    std::size_t size() const { return static_cast<std::size_t>(runs[0].size() + runs[1].size()); }

private:
    FontCache& fonts;
    std::string face;
    int font_size = 0;
    int font_overhang = 0;
    QHash<QString, PreparedRun> runs[2]; // plain, bold
};

} // namespace orlo::qt
