#include "text_view.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <iterator>

#include "core/client.h"
#include "display/line_wrap.h"
#include "display/repaint.h"
#include "display/url_spans.h"
#include "display/window_events.h"
#include "input/window_clicks.h"
#include "font_cache.h"
#include "line_cells.h"
#include "qt_text.h"

namespace orlo::qt {

namespace {

const QString kMoreBelow = QStringLiteral("\u25bc more below");

// The display line `from_bottom` lines above the newest one.
const DisplayLine* line_from_bottom(const WindowRecord& w, int from_bottom) {
    if (from_bottom < 0 || static_cast<std::size_t>(from_bottom) >= w.lines.size()) return nullptr;
    auto it = std::prev(w.lines.end());
    std::advance(it, -from_bottom);
    return &*it;
}

} // namespace

TextView::TextView(Client& c, WindowHandle hwnd, FontCache& fonts, QWidget* parent)
    : QWidget(parent), c(c), hwnd(hwnd), fonts(fonts), glyphs(fonts), frame([this] { update(); }, this) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::IBeamCursor);
    setMouseTracking(true);
    setMinimumSize(20, 20);
}

WindowRecord* TextView::record() const { return c.windows.findhwnd(hwnd); }

void TextView::request_paint() { frame.request(); }

bool TextView::row_of(const DisplayLine& line, PaintedLine& row) const {
    WindowRecord* w = record();
    if (w == nullptr) return false;
    for (PaintedLine& painted : RePaint(c, *w).lines) {
        if (line_from_bottom(*w, painted.from_bottom) != &line) continue;
        row = std::move(painted);
        return true;
    }
    return false;
}

int TextView::column_at(const DisplayLine& line, int x) const {
    PaintedLine row;
    return row_of(line, row) ? column_in(line, row, x) : 0;
}

int TextView::x_of_column(const DisplayLine& line, int column) const {
    PaintedLine row;
    return row_of(line, row) ? x_in(line, row, column) : 0;
}

// The cell x falls in (or the nearest one) decides by its halves: the half
// where the character starts gives its column, the other half the next
// character's (codes between them go with the next one), or the line's end.
int TextView::column_in(const DisplayLine& line, const PaintedLine& row, int x) const {
    const std::vector<LineCell> cells = line_cells(glyphs, *record(), line, row);
    std::size_t hit = cells.size();
    int nearest = 0;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const LineCell& cell = cells[k];
        const int distance = x < cell.left ? cell.left - x : x >= cell.right ? x - cell.right + 1 : 0;
        if (hit < cells.size() && distance >= nearest) continue;
        hit = k;
        nearest = distance;
    }
    if (hit == cells.size()) return static_cast<int>(line.text.size());
    const LineCell& cell = cells[hit];
    if ((2 * x < cell.left + cell.right) != cell.rtl) return static_cast<int>(cell.begin);
    return static_cast<int>(hit + 1 < cells.size() ? cells[hit + 1].begin : line.text.size());
}

int TextView::x_in(const DisplayLine& line, const PaintedLine& row, int column) const {
    for (const LineCell& cell : line_cells(glyphs, *record(), line, row))
        if (cell.end > static_cast<std::size_t>(column)) return cell.rtl ? cell.right : cell.left;
    return row.end_x;
}

// Around every drawn character of the columns: one place or several, where
// right-to-left text is reordered.
QRect TextView::column_rect(const DisplayLine& line, int from_bottom, int start, int end) const {
    WindowRecord* w = record();
    if (w == nullptr) return {};
    const int lh = std::max(w->lineheight, 1);
    for (const PaintedLine& row : RePaint(c, *w).lines) {
        if (row.from_bottom != from_bottom) continue;
        QRect around;
        for (const LineCell& cell : line_cells(glyphs, *w, line, row))
            if (cell.begin < static_cast<std::size_t>(end) && cell.end > static_cast<std::size_t>(start))
                around |= QRect(cell.left, row.y, std::max(cell.right - cell.left, 1), lh);
        return around.isNull() ? QRect(x_in(line, row, start), row.y, 1, lh) : around;
    }
    return {};
}

void TextView::paintEvent(QPaintEvent* event) {
    frame.ran();
    QPainter painter(this);
    WindowRecord* w = record();
    const QColor background = palette_colour(c.palette, c.colours.BACKGROUND);
    // Only the rows Qt asks for: a view partly covered by another window
    // gets the uncovered strip alone.
    const QRect dirty = event->rect();
    painter.fillRect(dirty, background);
    if (w == nullptr) return;
    const PaintResult result = RePaint(c, *w);
    const int lh = std::max(w->lineheight, 1);
    const int ascent = fonts.ascent(w->fontname, w->fontsize);
    // The four faces a run can need, made once; the painter's font and pen
    // change only between runs that differ. Glyphs are placed at the
    // measured x of each character; the font draws what the window font lacks.
    QFont faces[2][2];
    for (int bold = 0; bold < 2; ++bold)
        for (int underline = 0; underline < 2; ++underline) {
            faces[bold][underline] = fonts.font(w->fontname, w->fontsize, bold != 0);
            faces[bold][underline].setUnderline(underline != 0);
        }
    int face = -1;
    int pen = -1;
    const QColor highlight = palette_colour(c.palette, c.colours.HIGHLIGHT);
    for (const PaintedLine& line : result.lines) {
        if (line.y + lh <= dirty.top() || line.y > dirty.bottom()) continue;
        // A highlighted line gets a bar in the margin left of its text:
        // seen even where the text carries colours of its own.
        if (line.highlighted) painter.fillRect(0, line.y, kPixelWrapStartX, lh, highlight);
        for (const StyledRun& run : line.runs) {
            if (run.bg != c.colours.BACKGROUND)
                painter.fillRect(run.x, line.y, run.width, lh, palette_colour(c.palette, run.bg));
            if (const int f = (run.bold ? 2 : 0) + (run.underline ? 1 : 0); f != face) {
                painter.setFont(faces[run.bold][run.underline]);
                face = f;
            }
            if (run.fg != pen) {
                painter.setPen(palette_colour(c.palette, run.fg));
                pen = run.fg;
            }
            const PreparedRun& prepared = glyphs.prepare(w->fontname, w->fontsize, w->overhang, run.bold, run.text);
            RunGlyphs::draw(painter, run.x, line.y + ascent, run.width, prepared, run.underline);
        }
    }
    if (w->selecting) draw_selection(painter, *w, result);
    if (const QRect more = more_below(*w); !more.isEmpty()) {
        painter.fillRect(more, palette_colour(c.palette, c.colours.NORMAL));
        painter.setPen(background);
        painter.setFont(fonts.font(w->fontname, w->fontsize, false));
        painter.drawText(more, Qt::AlignCenter, kMoreBelow);
    }
}

QRect TextView::more_below(const WindowRecord& w) const {
    if (w.scrollpos >= w.scrollmax) return {};
    const int lh = std::max(w.lineheight, 1);
    const int wide = QFontMetrics(fonts.font(w.fontname, w.fontsize, false)).horizontalAdvance(kMoreBelow) + lh;
    return QRect(width() - wide, height() - lh, wide, lh);
}

void TextView::draw_selection(QPainter& painter, WindowRecord& w, const PaintResult& painted) {
    const Point& top = anchor.from_bottom > current.from_bottom ||
                               (anchor.from_bottom == current.from_bottom && anchor.column <= current.column)
                           ? anchor
                           : current;
    const Point& bottom = &top == &anchor ? current : anchor;
    const int lh = std::max(w.lineheight, 1);
    QColor shade = palette().highlight().color();
    shade.setAlpha(110);
    for (const PaintedLine& row : painted.lines) {
        const int from_bottom = row.from_bottom;
        if (from_bottom > top.from_bottom || from_bottom < bottom.from_bottom) continue;
        const DisplayLine* line = line_from_bottom(w, from_bottom);
        if (line == nullptr) continue;
        // The selected characters wherever they are drawn; a selection going
        // on above or below also covers the margin before the line or the
        // space after it.
        const bool from_above = from_bottom != top.from_bottom, goes_below = from_bottom != bottom.from_bottom;
        const std::size_t lo = from_above ? 0 : static_cast<std::size_t>(top.column);
        const std::size_t hi = goes_below ? line->text.size() + 1 : static_cast<std::size_t>(bottom.column);
        int first_left = row.end_x;
        for (const LineCell& cell : line_cells(glyphs, w, *line, row)) {
            first_left = std::min(first_left, cell.left);
            if (cell.begin >= lo && cell.begin < hi)
                painter.fillRect(QRect(cell.left, row.y, cell.right - cell.left, lh), shade);
        }
        if (from_above) painter.fillRect(QRect(0, row.y, first_left, lh), shade);
        if (goes_below) painter.fillRect(QRect(row.end_x, row.y, std::max(width() - row.end_x, 0), lh), shade);
    }
}

bool TextView::line_at(int y, Point& p, const DisplayLine*& line, PaintedLine& row) const {
    WindowRecord* w = record();
    if (w == nullptr || w->lines.empty()) return false;
    // The lines as they are drawn now (the walk re-wraps nothing that a paint
    // would not).
    const PaintResult painted = RePaint(c, *w);
    if (painted.lines.empty()) return false;
    const PaintedLine* hit = &painted.lines.front();
    for (const PaintedLine& row : painted.lines)
        if (y >= row.y) hit = &row;
    p.from_bottom = hit->from_bottom;
    row = *hit;
    line = line_from_bottom(*w, p.from_bottom);
    return line != nullptr;
}

std::string TextView::link_at(QPoint at) const {
    const WindowRecord* w = record();
    Point p;
    const DisplayLine* line = nullptr;
    PaintedLine row;
    if (w == nullptr || !line_at(at.y(), p, line, row)) return {};
    // The character whose cell holds x.
    for (const LineCell& cell : line_cells(glyphs, *w, *line, row))
        if (at.x() >= cell.left && at.x() < cell.right) return orlo::link_at(*w, p.from_bottom, cell.begin);
    return {};
}

void TextView::resizeEvent(QResizeEvent*) { emit size_changed(); }

void TextView::mousePressEvent(QMouseEvent* event) {
    emit activated();
    if (event->button() != Qt::LeftButton) return;
    WindowRecord* w = record();
    if (w != nullptr && more_below(*w).contains(event->position().toPoint())) {
        window_scrolled(c, *w, ScrollRequest::Bottom);
        return;
    }
    const DisplayLine* line = nullptr;
    PaintedLine row;
    if (w == nullptr || w->kind == WindowKind::Transfer || !line_at(event->position().toPoint().y(), anchor, line, row))
        return;
    anchor.column = column_in(*line, row, event->position().toPoint().x());
    current = anchor;
    pressed = true;
    press_at = event->position().toPoint();
    moves = 0;
}

void TextView::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed) { // hovering: a hand over links
        const bool over_link = !link_at(event->position().toPoint()).empty();
        setCursor(over_link ? Qt::PointingHandCursor : Qt::IBeamCursor);
        return;
    }
    WindowRecord* w = record();
    if (!pressed || w == nullptr) return;
    // A few moves first, so that a click with a shaky hand selects nothing.
    if (!w->selecting && ++moves < std::max(w->charwidth / 3, 2)) return;
    const QPoint pos = event->position().toPoint();
    if (pos.y() < 0) window_scrolled(c, *w, ScrollRequest::LineUp);
    if (pos.y() >= height()) window_scrolled(c, *w, ScrollRequest::LineDown);
    const DisplayLine* line = nullptr;
    PaintedLine row;
    if (!line_at(pos.y(), current, line, row)) return;
    current.column = column_in(*line, row, pos.x());
    w->selecting = true;
    update();
}

void TextView::mouseReleaseEvent(QMouseEvent* event) {
    WindowRecord* w = record();
    if (!pressed || event->button() != Qt::LeftButton || w == nullptr) return;
    pressed = false;
    if (w->selecting) {
        const TextSelection sel{anchor.column, anchor.from_bottom, current.column, current.from_bottom};
        KeyModifiers mods;
        mods.shift = (event->modifiers() & Qt::ShiftModifier) != 0;
        docopy(c, *w, sel, mods);
        w->selecting = false;
    } else if (const std::string link = link_at(press_at); !link.empty()) {
        (void)open_link(c, link);
    }
    update();
}

// The window's double-click command; the press before it started no
// selection that would need ending.
void TextView::mouseDoubleClickEvent(QMouseEvent* event) {
    WindowRecord* w = record();
    if (event->button() != Qt::LeftButton || w == nullptr || w->selecting) return;
    pressed = false;
    // A link opened with the first click; the window's command is for
    // double-clicks elsewhere.
    if (!link_at(event->position().toPoint()).empty()) return;
    text_double_click(c, *w);
}

void TextView::wheelEvent(QWheelEvent* event) {
    const int steps = event->angleDelta().y() / 40; // three lines a notch
    if (steps != 0) emit scrolled_by_wheel(-steps);
}

} // namespace orlo::qt
