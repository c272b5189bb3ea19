#include "text_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <iterator>

#include "core/client.h"
#include "core/text.h"
#include "display/control_codes.h"
#include "display/display_text.h"
#include "display/drawn_chars.h"
#include "display/line_wrap.h"
#include "display/repaint.h"
#include "display/url_spans.h"
#include "display/window_events.h"
#include "input/window_clicks.h"
#include "font_cache.h"
#include "qt_text.h"

namespace orlo::qt {

namespace {

// The display line `from_bottom` lines above the newest one.
const DisplayLine* line_from_bottom(const WindowRecord& w, int from_bottom) {
    if (from_bottom < 0 || static_cast<std::size_t>(from_bottom) >= w.lines.size()) return nullptr;
    auto it = std::prev(w.lines.end());
    std::advance(it, -from_bottom);
    return &*it;
}

// Calls fn(byte offset, x) for every drawn character of the line, then once
// more with the line's end.
template <typename Fn>
void walk_columns(FontCache& fonts, const WindowRecord& w, const DisplayLine& line, bool bold, Fn fn) {
    const std::string_view text = line.text;
    const DrawnWalk walk = walk_drawn_chars(
        text, is_valid_utf8(text), kPixelWrapStartX, bold,
        [&](char32_t ch, bool heavy) { return fonts.char_width(w.fontname, w.fontsize, ch, heavy) - w.overhang; },
        [&](const DrawnChar& d) { return fn(static_cast<int>(d.byte), d.x); });
    if (!walk.stopped) fn(static_cast<int>(text.size()), walk.x);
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

int TextView::column_at(const DisplayLine& line, int x, bool bold) const {
    const WindowRecord* w = record();
    if (w == nullptr) return 0;
    int column = 0;
    int previous_x = 0;
    int previous_column = -1;
    walk_columns(fonts, *w, line, bold, [&](int byte, int char_x) {
        // A character belongs to the column whose left half x falls in.
        if (previous_column >= 0 && x < (previous_x + char_x) / 2) return false;
        column = byte;
        previous_column = byte;
        previous_x = char_x;
        return true;
    });
    return column;
}

int TextView::x_of_column(const DisplayLine& line, int column, bool bold) const {
    const WindowRecord* w = record();
    if (w == nullptr) return 0;
    int result = kPixelWrapStartX;
    walk_columns(fonts, *w, line, bold, [&](int byte, int x) {
        result = x;
        return byte < column;
    });
    return result;
}

QRect TextView::column_rect(const DisplayLine& line, int from_bottom, int start, int end) const {
    WindowRecord* w = record();
    if (w == nullptr) return {};
    const int lh = std::max(w->lineheight, 1);
    for (const PaintedLine& row : RePaint(c, *w).lines) {
        if (row.from_bottom != from_bottom) continue;
        const int x0 = x_of_column(line, start, row.bold_at_start);
        return QRect(x0, row.y, std::max(x_of_column(line, end, row.bold_at_start) - x0, 1), lh);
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
        const int x0 = from_bottom == top.from_bottom ? x_of_column(*line, top.column, row.bold_at_start) : 0;
        const int x1 =
            from_bottom == bottom.from_bottom ? x_of_column(*line, bottom.column, row.bold_at_start) : width();
        painter.fillRect(QRect(x0, row.y, std::max(x1 - x0, 0), lh), shade);
    }
}

bool TextView::line_at(int y, Point& p, const DisplayLine*& line, bool& bold) const {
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
    bold = hit->bold_at_start;
    line = line_from_bottom(*w, p.from_bottom);
    return line != nullptr;
}

std::string TextView::link_at(QPoint at) const {
    const WindowRecord* w = record();
    Point p;
    const DisplayLine* line = nullptr;
    bool bold = false;
    if (w == nullptr || !line_at(at.y(), p, line, bold)) return {};
    // The character whose cell holds x.
    std::size_t byte = std::string::npos;
    int previous_byte = -1;
    walk_columns(fonts, *w, *line, bold, [&](int b, int x) {
        if (x > at.x()) {
            if (previous_byte >= 0) byte = static_cast<std::size_t>(previous_byte);
            return false;
        }
        previous_byte = b;
        return true;
    });
    return byte == std::string::npos ? std::string() : orlo::link_at(*w, p.from_bottom, byte);
}

void TextView::resizeEvent(QResizeEvent*) { emit size_changed(); }

void TextView::mousePressEvent(QMouseEvent* event) {
    emit activated();
    if (event->button() != Qt::LeftButton) return;
    WindowRecord* w = record();
    const DisplayLine* line = nullptr;
    bool bold = false;
    if (w == nullptr || w->kind == WindowKind::Transfer ||
        !line_at(event->position().toPoint().y(), anchor, line, bold))
        return;
    anchor.column = column_at(*line, event->position().toPoint().x(), bold);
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
    bool bold = false;
    if (!line_at(pos.y(), current, line, bold)) return;
    current.column = column_at(*line, pos.x(), bold);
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
