#pragma once
// A window's text area: draws the styled runs of the core's painting walk,
// marks that newer lines wait below while scrolled back, and turns mouse
// drags into a text selection that is copied on release.
#include <QWidget>

#include "display/window_record.h"
#include "input/edit_line.h"
#include "frame_pacer.h"
#include "run_glyphs.h"

namespace orlo {
struct Client;
struct PaintedLine;
struct PaintResult;
}

namespace orlo::qt {

class FontCache;

class TextView : public QWidget {
    Q_OBJECT
public:
    TextView(Client& c, WindowHandle hwnd, FontCache& fonts, QWidget* parent = nullptr);

    // The character column (byte offset into the display line) under x, and
    // the x where the character at a column starts (its right edge when it
    // is drawn right to left); both as the line is drawn now, 0 for a line
    // out of view.
    int column_at(const DisplayLine& line, int x) const;
    int x_of_column(const DisplayLine& line, int column) const;
    // Where columns [start, end) of the display line `from_bottom` lines
    // above the newest are drawn now; empty when that line is out of view.
    QRect column_rect(const DisplayLine& line, int from_bottom, int start, int end) const;

    // The address drawn at a point of the view, empty when there is none.
    std::string link_at(QPoint at) const;

    // New text to show: painted with the next frame, so that a burst of
    // lines costs one paint however many arrive.
    void request_paint();
    // Runs prepared for drawing and kept for the next paints.
    std::size_t prepared_runs() const { return glyphs.size(); }

signals:
    void size_changed();
    void activated();
    void scrolled_by_wheel(int lines); // negative: up

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void wheelEvent(QWheelEvent*) override;

private:
    struct Point {
        int column = 0;
        int from_bottom = 0; // display lines counted from the newest (0)
    };
    WindowRecord* record() const;
    // While the window is scrolled back, the mark at the bottom right that
    // says newer lines wait below (a click on it goes there); else empty.
    QRect more_below(const WindowRecord& w) const;
    // The display line drawn at y (the nearest one above or below the text),
    // its number from the bottom and how it is drawn; false when the window
    // shows no line.
    bool line_at(int y, Point& p, const DisplayLine*& line, PaintedLine& row) const;
    // How a display line is drawn now; false when it is out of view.
    bool row_of(const DisplayLine& line, PaintedLine& row) const;
    int column_in(const DisplayLine& line, const PaintedLine& row, int x) const;
    int x_in(const DisplayLine& line, const PaintedLine& row, int column) const;
    void draw_selection(class QPainter& painter, WindowRecord& w, const PaintResult& painted);

    Client& c;
    WindowHandle hwnd;
    FontCache& fonts;
    mutable RunGlyphs glyphs; // a cache: hit testing prepares runs as painting does
    FramePacer frame;
    bool pressed = false;
    QPoint press_at;
    int moves = 0;
    Point anchor, current;
};

} // namespace orlo::qt
