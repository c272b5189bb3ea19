#include "run_glyphs.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>

#include "font_cache.h"

namespace orlo::qt {

namespace {

// Enough for every visible run of a maximised window several times over;
// a flood of new lines starts the cache afresh instead of growing it.
constexpr qsizetype kMaxRuns = 4096;
// Hit testing asks about the lines under the mouse and those a search
// highlights.
constexpr qsizetype kMaxCells = 256;

struct Glyph {
    int font = 0; // index into the run's fonts
    quint32 index = 0;
    QPointF at;   // where the layout put it
};

// Shapes a run with QTextLayout and finds the glyphs of each grapheme
// cluster. The layout tells glyphs per range of characters only, so ranges
// are asked for whole first: where their glyphs and characters pair up one
// to one in logical order they are taken so, else the range is halved, down
// to single clusters. Plain text costs one question; each place where
// shaping joins, splits or reorders costs a few more.
class ClusterShaper {
public:
    struct Cluster {
        int from = 0, to = 0;
        int width = 0;
        int head = -1; // drawn by that cluster's glyphs (a later letter of its ligature)
        bool rtl = false;
        int first = 0, count = 0; // its glyphs, in logical order: the base first
    };

    ClusterShaper(const QString& text, const QFont& font) : text(text), layout(text, font) {
        QTextOption option;
        option.setTextDirection(Qt::LeftToRight);
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        line = layout.createLine();
        layout.endLayout();

        cluster_at.assign(static_cast<std::size_t>(text.size()), 0);
        // Below U+0300 every character is a cluster of its own.
        const bool simple = std::all_of(text.begin(), text.end(), [](QChar ch) { return ch.unicode() < 0x300; });
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, simple ? QString() : text);
        for (int from = 0; from < text.size();) {
            int to = simple ? from + 1 : static_cast<int>(graphemes.toNextBoundary());
            if (to <= from) to = static_cast<int>(text.size());
            for (int i = from; i < to; ++i) cluster_at[static_cast<std::size_t>(i)] = static_cast<int>(clusters.size());
            Cluster cl;
            cl.from = from;
            cl.to = to;
            clusters.push_back(cl);
            from = to;
        }
        glyphs.reserve(static_cast<std::size_t>(text.size()));
        if (line.isValid() && !clusters.empty()) take(0, static_cast<int>(clusters.size()));
    }

    std::vector<Cluster> clusters;
    std::vector<Glyph> glyphs;
    std::vector<QRawFont> fonts;
    qreal baseline() const { return line.isValid() ? line.y() + line.ascent() : 0; }

private:
    int code_points(int from, int to) const {
        int n = 0;
        for (int i = from; i < to; ++i) n += text.at(i).isLowSurrogate() ? 0 : 1;
        return n;
    }

    int font_index(const QRawFont& raw) {
        for (std::size_t i = 0; i < fonts.size(); ++i)
            if (fonts[i] == raw) return static_cast<int>(i);
        fonts.push_back(raw);
        return static_cast<int>(fonts.size() - 1);
    }

    static bool rtl(const QGlyphRun& run) { return run.flags().testFlag(QGlyphRun::RightToLeft); }

    // Glyphs and characters pair up one to one, in logical order: one
    // direction (a right-to-left range in one piece), no ligature cut at its
    // edges, as many glyphs as characters.
    bool in_order(const QList<QGlyphRun>& shaped, int from, int to) const {
        if (shaped.isEmpty() || (rtl(shaped.front()) && shaped.size() != 1)) return false;
        qsizetype count = 0;
        for (const QGlyphRun& run : shaped) {
            if (run.flags().testFlag(QGlyphRun::SplitLigature) || rtl(run) != rtl(shaped.front())) return false;
            count += run.glyphIndexes().size();
        }
        return count == code_points(from, to);
    }

    // Appends a run's glyphs; calls fn(k) before the k-th.
    template <typename Fn>
    void append(const QGlyphRun& run, Fn fn) {
        const int f = font_index(run.rawFont());
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype g = 0; g < indexes.size(); ++g) {
            fn(g);
            glyphs.push_back({f, indexes[g], positions[g]});
        }
    }

    void take(int a, int b) {
        const int from = clusters[static_cast<std::size_t>(a)].from;
        const int to = clusters[static_cast<std::size_t>(b - 1)].to;
        const QList<QGlyphRun> shaped = line.glyphRuns(from, to - from);
        if (b - a == 1) {
            take_cluster(a, shaped);
        } else if (in_order(shaped, from, to)) {
            int at = from;
            for (const QGlyphRun& run : shaped)
                append(run, [&](qsizetype) {
                    Cluster& cl = clusters[static_cast<std::size_t>(cluster_at[static_cast<std::size_t>(at)])];
                    if (cl.count++ == 0) cl.first = static_cast<int>(glyphs.size());
                    cl.rtl = rtl(run);
                    at += text.at(at).isHighSurrogate() && at + 1 < to ? 2 : 1;
                });
        } else {
            const int mid = a + (b - a) / 2;
            take(a, mid);
            take(mid, b);
        }
    }

    // One cluster's glyphs; those of a ligature that began in an earlier
    // cluster stay with that one.
    void take_cluster(int k, const QList<QGlyphRun>& shaped) {
        Cluster& cl = clusters[static_cast<std::size_t>(k)];
        const std::size_t start = glyphs.size();
        bool split = false;
        // Runs come in visual order: logical order starts at the right for
        // right-to-left text.
        const bool backwards = !shaped.isEmpty() && rtl(shaped.front());
        for (qsizetype r = 0; r < shaped.size(); ++r) {
            const QGlyphRun& run = shaped[backwards ? shaped.size() - 1 - r : r];
            split = split || run.flags().testFlag(QGlyphRun::SplitLigature);
            cl.rtl = rtl(run);
            append(run, [](qsizetype) {});
        }
        const int before = k > 0 ? head_of(k - 1) : -1;
        if (before >= 0 && (glyphs.size() == start || (split && same_as(start, before)))) {
            // Drawn by the cluster before: a later letter of its ligature,
            // or a character that shapes to nothing.
            glyphs.resize(start);
            cl.head = before;
            if (shaped.isEmpty()) cl.rtl = clusters[static_cast<std::size_t>(before)].rtl;
            return;
        }
        cl.first = static_cast<int>(start);
        cl.count = static_cast<int>(glyphs.size() - start);
    }

    int head_of(int k) const {
        const Cluster& cl = clusters[static_cast<std::size_t>(k)];
        return cl.head >= 0 ? cl.head : k;
    }

    // The glyphs from `start` on are those of cluster k.
    bool same_as(std::size_t start, int k) const {
        const Cluster& cl = clusters[static_cast<std::size_t>(k)];
        if (glyphs.size() - start != static_cast<std::size_t>(cl.count)) return false;
        for (int i = 0; i < cl.count; ++i) {
            const Glyph& a = glyphs[start + static_cast<std::size_t>(i)];
            const Glyph& b = glyphs[static_cast<std::size_t>(cl.first + i)];
            if (a.font != b.font || a.index != b.index || a.at != b.at) return false;
        }
        return true;
    }

    const QString& text;
    QTextLayout layout;
    QTextLine line;
    std::vector<int> cluster_at; // UTF-16 position -> cluster
};

} // namespace

void RunGlyphs::use_font(std::string_view f, int size, int overhang) {
    if (f == face && size == font_size && overhang == font_overhang) return;
    for (int weight = 0; weight < 2; ++weight) {
        runs[weight].clear();
        cells[weight].clear();
    }
    face = f;
    font_size = size;
    font_overhang = overhang;
}

const PreparedRun& RunGlyphs::prepare(std::string_view f, int size, int overhang, bool bold, std::string_view utf8) {
    use_font(f, size, overhang);
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    QHash<QString, PreparedRun>& cache = runs[bold ? 1 : 0];
    if (auto it = cache.constFind(text); it != cache.constEnd()) return *it;
    return shape(text, bold, nullptr);
}

const std::vector<RunCluster>& RunGlyphs::clusters(std::string_view f, int size, int overhang, bool bold,
                                                   std::string_view utf8) {
    use_font(f, size, overhang);
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    QHash<QString, std::vector<RunCluster>>& cache = cells[bold ? 1 : 0];
    if (auto it = cache.constFind(text); it != cache.constEnd()) return *it;
    if (cache.size() >= kMaxCells) cache.clear();
    std::vector<RunCluster> found;
    shape(text, bold, &found);
    return *cache.insert(text, std::move(found));
}

const PreparedRun& RunGlyphs::shape(const QString& text, bool bold, std::vector<RunCluster>* cells_out) {
    ClusterShaper shaper(text, fonts.font(face, font_size, bold));
    std::vector<ClusterShaper::Cluster>& clusters = shaper.clusters;
    const std::size_t n = clusters.size();

    // Each cluster's cell is the sum of its characters' widths as the core
    // measures them (marks take none).
    for (ClusterShaper::Cluster& cl : clusters)
        for (int i = cl.from; i < cl.to;) {
            const bool pair = text.at(i).isHighSurrogate() && i + 1 < cl.to;
            const char32_t ch = pair ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
            cl.width += fonts.char_width(face, font_size, ch, bold) - font_overhang;
            i += pair ? 2 : 1;
        }

    // Cells side by side in the order the layout draws the clusters: by
    // where each one's first glyph (its base) stands. Clusters drawn by
    // another's glyphs stand beside it, after it in the reading direction.
    const auto anchor = [&](std::size_t k) -> qreal {
        const auto& head = clusters[clusters[k].head >= 0 ? static_cast<std::size_t>(clusters[k].head) : k];
        return head.count == 0 ? 0 : shaper.glyphs[static_cast<std::size_t>(head.first)].at.x();
    };
    std::vector<std::size_t> order(n);
    for (std::size_t k = 0; k < n; ++k) order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const qreal xa = anchor(a), xb = anchor(b);
        if (xa != xb) return xa < xb;
        const long ra = clusters[a].rtl ? -static_cast<long>(a) : static_cast<long>(a);
        const long rb = clusters[b].rtl ? -static_cast<long>(b) : static_cast<long>(b);
        return ra < rb;
    });
    std::vector<int> left(n);
    int x = 0;
    for (const std::size_t k : order) {
        left[k] = x;
        x += clusters[k].width;
    }
    if (cells_out != nullptr) {
        cells_out->resize(n);
        for (std::size_t k = 0; k < n; ++k)
            (*cells_out)[k] = {clusters[k].from, clusters[k].to, left[k], left[k] + clusters[k].width, clusters[k].rtl};
    }
    QHash<QString, PreparedRun>& cache = runs[bold ? 1 : 0];
    if (auto it = cache.constFind(text); it != cache.constEnd()) return *it;
    if (cache.size() >= kMaxRuns) cache.clear();

    // A ligature starts at the leftmost cell of its letters.
    std::vector<int> group_left = left;
    for (std::size_t k = 0; k < n; ++k)
        if (const int head = clusters[k].head; head >= 0)
            group_left[static_cast<std::size_t>(head)] = std::min(group_left[static_cast<std::size_t>(head)], left[k]);

    // Every glyph moves with its cluster's base, marks keeping their place
    // over it; one glyph run per font.
    std::vector<QList<quint32>> indexes(shaper.fonts.size());
    std::vector<QList<QPointF>> positions(shaper.fonts.size());
    const qreal baseline = shaper.baseline();
    for (std::size_t k = 0; k < n; ++k) {
        const ClusterShaper::Cluster& cl = clusters[k];
        if (cl.count == 0) continue;
        const qreal dx = group_left[k] - shaper.glyphs[static_cast<std::size_t>(cl.first)].at.x();
        for (int i = cl.first; i < cl.first + cl.count; ++i) {
            const Glyph& g = shaper.glyphs[static_cast<std::size_t>(i)];
            indexes[static_cast<std::size_t>(g.font)].push_back(g.index);
            positions[static_cast<std::size_t>(g.font)].push_back(QPointF(g.at.x() + dx, g.at.y() - baseline));
        }
    }
    PreparedRun run;
    for (std::size_t f = 0; f < shaper.fonts.size(); ++f) {
        if (indexes[f].isEmpty()) continue;
        QGlyphRun glyphs;
        glyphs.setRawFont(shaper.fonts[f]);
        glyphs.setGlyphIndexes(indexes[f]);
        glyphs.setPositions(positions[f]);
        run.glyphs.push_back(std::move(glyphs));
    }
    return *cache.insert(text, std::move(run));
}

void RunGlyphs::draw(QPainter& painter, int x, int baseline, int width, const PreparedRun& run, bool underline) {
    for (const QGlyphRun& glyphs : run.glyphs) painter.drawGlyphRun(QPointF(x, baseline), glyphs);
    if (underline) {
        const QFontMetrics fm(painter.font());
        painter.fillRect(x, baseline + fm.underlinePos(), width, std::max(fm.lineWidth(), 1), painter.pen().color());
    }
}

} // namespace orlo::qt
