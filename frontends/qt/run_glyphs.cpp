#include "run_glyphs.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <QRawFont>

#include "font_cache.h"

namespace orlo::qt {

namespace {

// Enough for every visible run of a maximised window several times over;
// a flood of new lines starts the cache afresh instead of growing it.
constexpr qsizetype kMaxRuns = 4096;

} // namespace

const PreparedRun& RunGlyphs::prepare(std::string_view f, int size, int overhang, bool bold, std::string_view utf8) {
    if (f != face || size != font_size || overhang != font_overhang) {
        runs[0].clear();
        runs[1].clear();
        face = f;
        font_size = size;
        font_overhang = overhang;
    }
    QHash<QString, PreparedRun>& cache = runs[bold ? 1 : 0];
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    if (auto it = cache.constFind(text); it != cache.constEnd()) return *it;
    if (cache.size() >= kMaxRuns) cache.clear();

    const QRawFont& raw = fonts.raw_font(face, size, bold);
    PreparedRun run;
    QList<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(text.size());
    positions.reserve(text.size());
    int x = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const char32_t ch = len == 2 ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
        quint32 glyph = 0;
        int count = 1;
        if (!raw.isValid() || !raw.glyphIndexesForChars(text.constData() + i, static_cast<int>(len), &glyph, &count) ||
            count != 1)
            glyph = 0;
        if (glyph != 0) {
            glyphs.push_back(glyph);
            positions.push_back(QPointF(x, 0));
        } else {
            run.fallback.push_back({x, text.mid(i, len)});
        }
        x += fonts.char_width(face, size, ch, bold) - overhang;
        i += len;
    }
    run.glyphs.setRawFont(raw);
    run.glyphs.setGlyphIndexes(glyphs);
    run.glyphs.setPositions(positions);
    return *cache.insert(text, std::move(run));
}

void RunGlyphs::draw(QPainter& painter, int x, int baseline, int width, const PreparedRun& run, bool underline) {
    if (!run.glyphs.glyphIndexes().isEmpty()) painter.drawGlyphRun(QPointF(x, baseline), run.glyphs);
    for (const PreparedRun::Fallback& f : run.fallback) painter.drawText(x + f.x, baseline, f.text);
    if (underline) {
        // One line under the whole run, fallback characters included.
        const QFontMetrics fm(painter.font());
        painter.fillRect(x, baseline + fm.underlinePos(), width, std::max(fm.lineWidth(), 1), painter.pen().color());
    }
}

} // namespace orlo::qt
