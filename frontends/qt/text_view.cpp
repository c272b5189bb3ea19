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
#include "display/window_clicks.h"
#include "display/window_events.h"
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
void walk_columns(FontCache& fonts, const WindowRecord& w, const DisplayLine& line, Fn fn) {
    const std::string_view text = line.text;
    const DrawnWalk walk = walk_drawn_chars(
        text, is_valid_utf8(text), kPixelWrapStartX,
        [&](char32_t ch, bool bold) { return fonts.char_width(w.fontname, w.fontsize, ch, bold) - w.overhang; },
        [&](const DrawnChar& d) { return fn(static_cast<int>(d.byte), d.x); });
    if (!walk.stopped) fn(static_cast<int>(text.size()), walk.x);
}

} // namespace

TextView::TextView(Client& c, WindowHandle hwnd, FontCache& fonts, QWidget* parent)
    : QWidget(parent), c(c), hwnd(hwnd), fonts(fonts) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::IBeamCursor);
    setMinimumSize(20, 20);
}

WindowRecord* TextView::record() const { return c.windows.findhwnd(hwnd); }

int TextView::column_at(const DisplayLine& line, int x) const {
    const WindowRecord* w = record();
    if (w == nullptr) return 0;
    int column = 0;
    int previous_x = 0;
    int previous_column = -1;
    walk_columns(fonts, *w, line, [&](int byte, int char_x) {
        // A character belongs to the column whose left half x falls in.
        if (previous_column >= 0 && x < (previous_x + char_x) / 2) return false;
        column = byte;
        previous_column = byte;
        previous_x = char_x;
        return true;
    });
    return column;
}

int TextView::x_of_column(const DisplayLine& line, int column) const {
    const WindowRecord* w = record();
    if (w == nullptr) return 0;
    int result = kPixelWrapStartX;
    walk_columns(fonts, *w, line, [&](int byte, int x) {
        result = x;
        return byte < column;
    });
    return result;
}

void TextView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    WindowRecord* w = record();
    const QColor background = palette_colour(c.palette, c.colours.BACKGROUND);
    painter.fillRect(rect(), background);
    if (w == nullptr) return;
    const PaintResult result = RePaint(c, *w);
    const int lh = std::max(w->lineheight, 1);
    const int ascent = fonts.ascent(w->fontname, w->fontsize);
    // The four faces a run can need, made once; the painter's font and pen
    // change only between runs that differ.
    QFont faces[2][2];
    for (int bold = 0; bold < 2; ++bold)
        for (int underline = 0; underline < 2; ++underline) {
            faces[bold][underline] = fonts.font(w->fontname, w->fontsize, bold != 0);
            faces[bold][underline].setUnderline(underline != 0);
        }
    int face = -1;
    int pen = -1;
    for (const PaintedLine& line : result.lines) {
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
            painter.drawText(run.x, line.y + ascent, to_qstring(run.text));
        }
    }
    if (w->selecting) draw_selection(painter, *w, w->scrollmax - w->scrollpos, static_cast<int>(result.lines.size()));
}

void TextView::draw_selection(QPainter& painter, WindowRecord& w, int first_from_bottom, int rows) {
    const Point& top = anchor.from_bottom > current.from_bottom ||
                               (anchor.from_bottom == current.from_bottom && anchor.column <= current.column)
                           ? anchor
                           : current;
    const Point& bottom = &top == &anchor ? current : anchor;
    const int lh = std::max(w.lineheight, 1);
    QColor shade = palette().highlight().color();
    shade.setAlpha(110);
    for (int row = 0; row < rows; ++row) {
        const int from_bottom = first_from_bottom + row;
        if (from_bottom > top.from_bottom || from_bottom < bottom.from_bottom) continue;
        const DisplayLine* line = line_from_bottom(w, from_bottom);
        if (line == nullptr) continue;
        const int x0 = from_bottom == top.from_bottom ? x_of_column(*line, top.column) : 0;
        const int x1 = from_bottom == bottom.from_bottom ? x_of_column(*line, bottom.column) : width();
        const int y = height() - (row + 1) * lh;
        painter.fillRect(QRect(x0, y, std::max(x1 - x0, 0), lh), shade);
    }
}

bool TextView::line_at(int y, Point& p, const DisplayLine*& line) const {
    const WindowRecord* w = record();
    if (w == nullptr || w->lines.empty()) return false;
    const int lh = std::max(w->lineheight, 1);
    const int row = std::max(height() - 1 - y, 0) / lh;
    p.from_bottom = std::min(w->scrollmax - w->scrollpos + row, static_cast<int>(w->lines.size()) - 1);
    line = line_from_bottom(*w, p.from_bottom);
    return line != nullptr;
}

void TextView::resizeEvent(QResizeEvent*) { emit size_changed(); }

void TextView::mousePressEvent(QMouseEvent* event) {
    emit activated();
    if (event->button() != Qt::LeftButton) return;
    WindowRecord* w = record();
    const DisplayLine* line = nullptr;
    if (w == nullptr || w->kind == WindowKind::Transfer || !line_at(event->position().toPoint().y(), anchor, line))
        return;
    anchor.column = column_at(*line, event->position().toPoint().x());
    current = anchor;
    pressed = true;
    moves = 0;
}

void TextView::mouseMoveEvent(QMouseEvent* event) {
    WindowRecord* w = record();
    if (!pressed || w == nullptr) return;
    // A few moves first, so that a click with a shaky hand selects nothing.
    if (!w->selecting && ++moves < std::max(w->charwidth / 3, 2)) return;
    const QPoint pos = event->position().toPoint();
    if (pos.y() < 0) window_scrolled(c, *w, ScrollRequest::LineUp);
    if (pos.y() >= height()) window_scrolled(c, *w, ScrollRequest::LineDown);
    const DisplayLine* line = nullptr;
    if (!line_at(pos.y(), current, line)) return;
    current.column = column_at(*line, pos.x());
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
    }
    update();
}

// The window's double-click command; the press before it started no
// selection that would need ending.
void TextView::mouseDoubleClickEvent(QMouseEvent* event) {
    WindowRecord* w = record();
    if (event->button() != Qt::LeftButton || w == nullptr || w->selecting) return;
    pressed = false;
    text_double_click(c, *w);
}

void TextView::wheelEvent(QWheelEvent* event) {
    const int steps = event->angleDelta().y() / 40; // three lines a notch
    if (steps != 0) emit scrolled_by_wheel(-steps);
}

} // namespace orlo::qt
