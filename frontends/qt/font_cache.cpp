/*
 * Turns a stored face and size into a window font and caches, for each face and size, a plain and
 * an emphasised font with metrics, measured character widths and a raw font. entry() builds both
 * weights on first use, and every other method reads from it, so the first call for a face and
 * size is the only one that builds fonts. Widths of ASCII characters go in a fixed array and all
 * others in a map; combining marks count as zero width.
 */
#include "font_cache.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <algorithm>

#include "core/text.h"

namespace orlo::qt {

namespace {

bool is_system_fixed(std::string_view face) {
    // An empty face or "FixedSys" in any letter case means the system's fixed-width font.
    return face.empty() || equals_nocase(face, "FixedSys");
}

// A mark is drawn over the letter before it: a letter with its marks is as
// wide as the letter alone, whatever a font gives a mark standing alone.
bool is_mark(char32_t ch) {
    const QChar::Category category = QChar::category(ch);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing;
}

int width_of(const QFontMetrics& fm, char32_t ch) {
    return fm.horizontalAdvance(QString::fromUcs4(&ch, 1));
}

} // namespace

QFont make_window_font(std::string_view face, int size) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (!is_system_fixed(face)) {
        // QFontInfo reports the family that was actually matched; a different family means the
        // face is missing and the system font stays.
        QFont wanted(QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size())));
        // A face the system does not have falls back to the fixed font.
        if (QFontInfo(wanted).family().compare(wanted.family(), Qt::CaseInsensitive) == 0) font = wanted;
    }
    int weight = 400;
    int height = size;
    // A size above 100 splits into weight and pixel height: 712 gives weight 700 and pixel size
    // 12. Smaller negative sizes are pixels and positive ones points. A size of 0, or a bare 700,
    // leaves the system font's size.
    if (size > 100) {
        weight = size / 100 * 100;
        height = -(size % 100);
    }
    if (height < 0)
        font.setPixelSize(std::max(-height, 1));
    else if (height > 0)
        font.setPointSize(height);
    font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
    font.setKerning(false); // runs are placed by summed character widths
    return font;
}

FontChoice font_choice_of(const QFont& font) {
    // The pixel height is kept between 1 and 99 so it fits below the hundreds that carry the
    // weight.
    const int px = std::clamp(QFontInfo(font).pixelSize(), 1, 99);
    const int weight = (font.weight() + 50) / 100 * 100;
    FontChoice choice;
    choice.face = font.family().toStdString();
    // Weight is rounded to the nearest hundred: 13 pixels at weight 700 are stored as 713, and at
    // weight 400 as -13.
    choice.size = weight == 400 ? -px : std::clamp(weight, 100, 900) + px;
    return choice;
}

FontCache::Entry& FontCache::entry(std::string_view face, int size) {
    // The face and size together are the key; fresh is true only on the first request for that
    // pair.
    auto [it, fresh] = entries.try_emplace({std::string(face), size});
    if (fresh) {
        const QFont plain = make_window_font(face, size);
        QFont bold = plain;
        // The emphasised weight is the opposite of the plain one, so it still stands out when the
        // plain font is already heavy.
        bold.setWeight(plain.weight() > QFont::Normal ? QFont::Normal : QFont::Bold);
        it->second.plain = std::make_unique<Weight>(Weight{plain, QFontMetrics(plain), {}, {}, QRawFont::fromFont(plain)});
        it->second.bold = std::make_unique<Weight>(Weight{bold, QFontMetrics(bold), {}, {}, QRawFont::fromFont(bold)});
    }
    return it->second;
}

const QFont& FontCache::font(std::string_view face, int size, bool bold) {
    Entry& e = entry(face, size);
    return bold ? e.bold->font : e.plain->font;
}

int FontCache::char_width(std::string_view face, int size, char32_t ch, bool bold) {
    Weight& wt = bold ? *entry(face, size).bold : *entry(face, size).plain;
    if (ch < wt.ascii.size()) {
        int& cached = wt.ascii[ch];
        if (cached == 0) cached = width_of(wt.fm, ch) + 1; // stored plus one: 0 means unknown
        return cached - 1;
    }
    auto [it, fresh] = wt.other.try_emplace(ch, 0);
    // Each character outside ASCII is measured once and then served from the map.
    if (fresh) it->second = is_mark(ch) ? 0 : width_of(wt.fm, ch);
    return it->second;
}

FontMetrics FontCache::metrics(std::string_view face, int size) {
    const QFontMetrics& fm = entry(face, size).plain->fm;
    FontMetrics m;
    // Both are kept at least 1, so neither is ever zero.
    m.charwidth = std::max(fm.averageCharWidth(), 1);
    m.lineheight = std::max(fm.height(), 1);
    m.overhang = 0;
    return m;
}

const QRawFont& FontCache::raw_font(std::string_view face, int size, bool bold) {
    Entry& e = entry(face, size);
    return bold ? e.bold->raw : e.plain->raw;
}

int FontCache::ascent(std::string_view face, int size) { return entry(face, size).plain->fm.ascent(); }

} // namespace orlo::qt
