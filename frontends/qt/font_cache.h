#pragma once
// Window fonts and their measurements. A window names its font by face and
// size ("FixedSys" or a missing face = the system's fixed-width font;
// negative sizes are pixels; sizes above 100 carry the weight in hundreds).
// Widths are cached per font: wrapping measures every character.
#include <QFont>
#include <QFontMetrics>
#include <QRawFont>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "ui/text_metrics.h"

namespace orlo::qt {

QFont make_window_font(std::string_view face, int size);
// The stored form of a font: its family, and its pixel height (negative) or,
// for a weight other than normal, weight in hundreds plus pixel height.
FontChoice font_choice_of(const QFont& font);

class FontCache {
public:
    // `bold` is the emphasised weight: 700, or 400 for a font heavier than 400.
    const QFont& font(std::string_view face, int size, bool bold);
    int char_width(std::string_view face, int size, char32_t ch, bool bold);
    FontMetrics metrics(std::string_view face, int size);
    int ascent(std::string_view face, int size);
    // The font's own glyphs, for drawing characters at measured places.
    const QRawFont& raw_font(std::string_view face, int size, bool bold);

private:
    struct Weight {
        QFont font;
        QFontMetrics fm;
        std::array<int, 128> ascii{}; // 0 = not measured yet
        std::unordered_map<char32_t, int> other;
        QRawFont raw;
    };
    struct Entry {
        std::unique_ptr<Weight> plain, bold;
    };
    Entry& entry(std::string_view face, int size);

    std::map<std::pair<std::string, int>, Entry> entries;
};

} // namespace orlo::qt
