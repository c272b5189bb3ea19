// The text area's pixels against the core's measurements: every character
// is drawn in the cell wrapping and hit testing give it, whatever the width,
// font, attributes or scroll position, and nothing falls outside the view.
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>

#include "display/control_codes.h"
#include "display/display_text.h"
#include "display/line_wrap.h"
#include "display/print.h"
#include "display/repaint.h"
#include "display/window_events.h"
#include "display/window_fonts.h"
#include "edit_field.h"
#include "font_cache.h"
#include "gui_fixture.h"
#include "qt_text.h"
#include "text_view.h"

using namespace orlo;

namespace {

std::string digits(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += static_cast<char>('0' + (i + 1) % 10);
    return s;
}

// The view as it should look: each run's characters drawn one by one with
// QPainter::drawText at the x the core measures for them, over the run's
// background. Anything drawn elsewhere, cut off or overlapped differs.
QImage expected_image(test::GuiClient& g, WindowRecord& w, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(qt::palette_colour(g.c.palette, g.c.colours.BACKGROUND));
    QPainter painter(&image);
    qt::FontCache& fonts = g.host.font_cache();
    const int ascent = fonts.ascent(w.fontname, w.fontsize);
    for (const PaintedLine& line : RePaint(g.c, w).lines) {
        for (const StyledRun& run : line.runs) {
            if (run.bg != g.c.colours.BACKGROUND)
                painter.fillRect(run.x, line.y, run.width, w.lineheight, qt::palette_colour(g.c.palette, run.bg));
            painter.setFont(fonts.font(w.fontname, w.fontsize, run.bold));
            painter.setPen(qt::palette_colour(g.c.palette, run.fg));
            int x = run.x;
            const QString text = qt::to_qstring(run.text);
            for (const uint ch : text.toUcs4()) {
                const auto cp = static_cast<char32_t>(ch);
                painter.drawText(x, line.y + ascent, QString::fromUcs4(&cp, 1));
                x += fonts.char_width(w.fontname, w.fontsize, cp, run.bold) - w.overhang;
            }
        }
    }
    return image;
}

// Pixels that differ by more than antialiasing noise.
int differing_pixels(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            const QColor p(a.pixel(x, y)), q(b.pixel(x, y));
            if (std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue()) > 24)
                ++count;
        }
    return count;
}

QImage grab(qt::TextView* view) {
    return view->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Characters drawn one by one with QPainter::drawText, each at its x, in
// the window font and the colour given, on the background.
QImage chars_at(test::GuiClient& g, WindowRecord& w, QSize size, int colour,
                const std::vector<std::pair<char32_t, int>>& chars) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(qt::palette_colour(g.c.palette, g.c.colours.BACKGROUND));
    QPainter painter(&image);
    qt::FontCache& fonts = g.host.font_cache();
    painter.setFont(fonts.font(w.fontname, w.fontsize, false));
    painter.setPen(qt::palette_colour(g.c.palette, colour));
    const int baseline = fonts.ascent(w.fontname, w.fontsize);
    for (const auto& [ch, x] : chars) painter.drawText(x, baseline, QString::fromUcs4(&ch, 1));
    return image;
}

// A drag with the left button in eight moves: the selection is copied on
// release.
void drag(qt::TextView* view, QPoint from, QPoint to) {
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 8; ++step) {
        const QPoint at = from + (to - from) * step / 8;
        QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
    }
    QTest::mouseRelease(view, Qt::LeftButton, {}, to);
}

// One painted line's row of the view.
QImage row_image(const QImage& view, const PaintedLine& line, int lh) { return view.copy(0, line.y, view.width(), lh); }

// The display lines of the text's pieces, control codes and indent removed.
std::string shown_text(const WindowRecord& w, std::uint32_t group) {
    std::string joined;
    for (const DisplayLine& line : w.lines) {
        if (line.group != group) continue;
        std::string piece = line.text;
        stripchars(piece, kStripAll);
        joined += piece;
    }
    return joined;
}

// A channel window of 400 x 300 pixels holding the lines "line 0" on.
struct ChannelLines {
    ChannelLines(std::string_view name, int lines) : w(g.open(name, WindowKind::Channel)) {
        g.frame.child_frame(w.hwnd)->resize(400, 300);
        test::GuiClient::settle();
        for (int i = 0; i < lines; ++i) Print(g.c, &w, "line " + std::to_string(i), 1);
    }
    ManualClock clock;
    test::GuiClient g{clock};
    WindowRecord& w;
    qt::ChildWindow* child = g.view(w);
    qt::TextView* view = child->text();
    int lh = w.lineheight;
};

// What the screen shows of a widget: the pixels last painted into its
// window, not a paint made for the asking.
QImage on_screen(QWidget* widget) {
    QWidget* top = widget->window();
    const QPoint at = widget->mapTo(top, QPoint(0, 0));
    return top->screen()
        ->grabWindow(top->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Pixels of the colour within the rectangle.
int pixels_of(const QImage& image, const QRect& rect, const QColor& colour) {
    int n = 0;
    for (int y = std::max(rect.top(), 0); y <= std::min(rect.bottom(), image.height() - 1); ++y)
        for (int x = std::max(rect.left(), 0); x <= std::min(rect.right(), image.width() - 1); ++x)
            n += QColor(image.pixel(x, y)) == colour ? 1 : 0;
    return n;
}

} // namespace

class TextDrawingTest : public QObject {
    Q_OBJECT
private slots:
    void long_line_keeps_every_character();
    void attribute_pieces_do_not_overlap();
    void uninterpreted_controls_are_not_drawn();
    void top_of_scrollback_fills_from_the_top();
    void partial_repaint_draws_the_rows_it_touches();
    void continuation_indent_is_drawn_plain();
    void combining_mark_is_drawn_over_its_letter();
    void right_to_left_text_is_drawn_in_visual_order();
    void newer_text_below_is_shown_or_marked();
};

void TextDrawingTest::long_line_keeps_every_character() {
    const struct {
        const char* face;
        int size;
    } fonts[] = {{"FixedSys", -12}, {"DejaVu Sans Mono", -13}, {"DejaVu Sans", -12}, {"DejaVu Serif", -15},
                 {"DejaVu Sans", 717}};
    const std::string line = digits(300);
    for (const auto& font : fonts) {
        ManualClock clock;
        test::GuiClient g(clock);
        WindowRecord& w = g.open("#digits", WindowKind::Channel);
        set_window_font(g.c, w, {font.face, font.size});
        qt::TextView* view = g.view(w)->text();
        QMdiSubWindow* sub = g.frame.child_frame(w.hwnd);
        sub->resize(420, 300);
        test::GuiClient::settle();
        // Enough lines first that the scroll bar has a range.
        for (int i = 0; i < 40; ++i) Print(g.c, &w, "padding " + std::to_string(i), 1, {.mw = 0});
        Print(g.c, &w, line, 1, {.mw = 0});
        const std::uint32_t group = w.lines.back().group;

        // Printed at one width, then shown maximised, then narrower and wider.
        const std::function<void()> layouts[] = {
            [] {},
            [&] { sub->showMaximized(); },
            [&] {
                sub->showNormal();
                sub->resize(380, 300);
            },
            [&] { sub->resize(667, 300); },
        };
        for (std::size_t k = 0; k < std::size(layouts); ++k) {
            layouts[k]();
            test::GuiClient::settle();
            const QImage drawn = grab(view); // paints, re-wrapping for the new width
            const QString where = QStringLiteral("%1 %2, layout %3, width %4")
                                      .arg(font.face)
                                      .arg(font.size)
                                      .arg(k)
                                      .arg(view->width());
            QCOMPARE(w.text_width, view->width());
            QVERIFY2(shown_text(w, group) == line, qPrintable(where));
            for (const PaintedLine& painted : RePaint(g.c, w).lines)
                QVERIFY2(painted.end_x <= view->width(), qPrintable(where + QStringLiteral(" ends at %1").arg(painted.end_x)));
            const int wrong = differing_pixels(drawn, expected_image(g, w, drawn.size()));
            QVERIFY2(wrong == 0, qPrintable(where + QStringLiteral(": %1 pixels differ").arg(wrong)));
        }
    }
}

void TextDrawingTest::attribute_pieces_do_not_overlap() {
    ManualClock clock;
    test::GuiClient g(clock);
    WindowRecord& w = g.open("#colours", WindowKind::Channel);
    set_window_font(g.c, w, {"DejaVu Sans", -13});
    Print(g.c, &w, "\x03" "8,1yellow on black\x03 and on", 3, {.mw = 0});
    Print(g.c, &w, "*** alice has left (\x02gone\x02 for lunch)", 3);
    Print(g.c, &w, "\x02wide\x02narrow\x02W\x02i\x02W\x02i)", 3);
    qt::TextView* view = g.view(w)->text();
    test::GuiClient::settle();
    const PaintResult painted = RePaint(g.c, w);
    for (const PaintedLine& line : painted.lines)
        for (std::size_t i = 1; i < line.runs.size(); ++i)
            QCOMPARE(line.runs[i].x, line.runs[i - 1].x + line.runs[i - 1].width);
    const QImage drawn = grab(view);
    QCOMPARE(differing_pixels(drawn, expected_image(g, w, drawn.size())), 0);

    // The black background covers the "k" of "black" whole: the column after
    // its cell is the next run's (default) background.
    const PaintedLine& yellow = painted.lines[painted.lines.size() - 3];
    const StyledRun& on_black = yellow.runs.front();
    QCOMPARE(qt::to_qstring(on_black.text), QStringLiteral("yellow on black"));
    const int k_end = on_black.x + on_black.width;
    int ink_after = 0;
    for (int y = yellow.y; y < yellow.y + w.lineheight; ++y)
        if (QColor(drawn.pixel(k_end, y)) != qt::palette_colour(g.c.palette, g.c.colours.BACKGROUND)) ++ink_after;
    QCOMPARE(ink_after, 0);
}

void TextDrawingTest::uninterpreted_controls_are_not_drawn() {
    ManualClock clock;
    test::GuiClient g(clock);
    WindowRecord& w = g.status();
    Print(g.c, &w, "a\x1D" "b\x1E" "c\x11" "d\x04" "ff0000e\x01 end", 1, {.mw = 0});
    Print(g.c, &w, "abcdff0000e end", 1);
    qt::TextView* view = g.view(w)->text();
    test::GuiClient::settle();
    const QImage drawn = grab(view);
    const int lh = w.lineheight;
    const QImage with_codes = drawn.copy(0, drawn.height() - 2 * lh, drawn.width(), lh);
    const QImage without = drawn.copy(0, drawn.height() - lh, drawn.width(), lh);
    QCOMPARE(differing_pixels(with_codes, without), 0);
    // They take no width in hit testing either.
    const DisplayLine& coded = *std::prev(w.lines.end(), 2);
    const DisplayLine& plain = w.lines.back();
    QCOMPARE(view->x_of_column(coded, static_cast<int>(coded.text.size())),
             view->x_of_column(plain, static_cast<int>(plain.text.size())));
}

void TextDrawingTest::top_of_scrollback_fills_from_the_top() {
    ChannelLines f("#long", 100);
    auto& [clock, g, w, child, view, lh] = f;
    const int rows = view->height() / lh;
    QVERIFY(rows > 3);

    const std::function<void()> to_top[] = {
        [&] { window_scrolled(g.c, w, ScrollRequest::Top); },
        [&] { child->scroll_bar()->setValue(child->scroll_bar()->minimum()); },
    };
    for (const auto& scroll : to_top) {
        window_scrolled(g.c, w, ScrollRequest::Bottom);
        scroll();
        test::GuiClient::settle();
        const PaintResult painted = RePaint(g.c, w);
        QVERIFY(painted.lines.size() >= static_cast<std::size_t>(rows));
        QCOMPARE(painted.lines.front().y, 0);
        QCOMPARE(qt::to_qstring(painted.lines.front().runs.front().text), QStringLiteral("line 0"));
        QCOMPARE(painted.lines.front().from_bottom, 99);
        // Ink in the top and the bottom row: the page is full.
        const QImage drawn = grab(view);
        const QColor bg = qt::palette_colour(g.c.palette, g.c.colours.BACKGROUND);
        const auto row_has_ink = [&](int top) {
            for (int y = top; y < top + lh; ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    if (QColor(drawn.pixel(x, y)) != bg) return true;
            return false;
        };
        QVERIFY(row_has_ink(0));
        QVERIFY(row_has_ink((rows - 1) * lh));
        // A drag along the top row selects in the oldest line.
        const DisplayLine& oldest = w.lines.front();
        QApplication::clipboard()->clear();
        const QPoint from(view->x_of_column(oldest, 0) + 1, lh / 2), to(view->x_of_column(oldest, 4) + 1, lh / 2);
        drag(view, from, to);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("line"));
    }
}

// A view partly covered by another window is asked for a strip of itself:
// the rows the strip crosses are drawn there as in a full paint, whether the
// strip cuts a row in its middle or spans the edge between two rows.
void TextDrawingTest::partial_repaint_draws_the_rows_it_touches() {
    ManualClock clock;
    test::GuiClient g(clock);
    WindowRecord& w = g.status();
    for (int i = 0; i < 6; ++i) Print(g.c, &w, "row " + digits(20 + i) + " \x02bold\x02 end", 1);
    qt::TextView* view = g.view(w)->text();
    test::GuiClient::settle();
    const QImage full = grab(view);
    const int lh = w.lineheight;
    for (const PaintedLine& line : RePaint(g.c, w).lines) {
        if (line.y < 0) continue;
        for (const QRect strip : {QRect(0, line.y + lh / 2, view->width(), 1), QRect(0, line.y + lh - 1, view->width(), 2)}) {
            QImage part(view->size(), QImage::Format_ARGB32_Premultiplied);
            part.fill(Qt::magenta);
            view->render(&part, strip.topLeft(), QRegion(strip)); // the strip keeps its place
            const QRect inside = strip & view->rect();
            QCOMPARE(differing_pixels(part.copy(inside), full.copy(inside)), 0);
        }
    }
}

// A wrapped text on a black background: on every piece the black covers the
// text's extent exactly, and the continuation's indent stays in the window's
// background.
void TextDrawingTest::continuation_indent_is_drawn_plain() {
    ManualClock clock;
    test::GuiClient g(clock);
    WindowRecord& w = g.open("#wrap", WindowKind::Channel);
    set_window_font(g.c, w, {"DejaVu Sans Mono", -13});
    g.frame.child_frame(w.hwnd)->resize(330, 300);
    test::GuiClient::settle();
    Print(g.c, &w, "\x03" "8,1yellow on black, a background carried over the wrap", 3, {.tab = 4, .mw = 0});
    qt::TextView* view = g.view(w)->text();
    const QImage drawn = grab(view);
    qt::FontCache& fonts = g.host.font_cache();
    const auto width_of = [&](std::string_view text) {
        int x = 0;
        for (const unsigned char ch : text) x += fonts.char_width(w.fontname, w.fontsize, ch, false);
        return x;
    };
    const QColor black = qt::palette_colour(g.c.palette, 1);
    const QColor background = qt::palette_colour(g.c.palette, g.c.colours.BACKGROUND);
    const PaintResult painted = RePaint(g.c, w);
    QVERIFY(painted.lines.size() >= 2);
    auto piece = w.lines.begin();
    for (std::size_t i = 0; i < painted.lines.size(); ++i, ++piece) {
        std::string text = piece->text;
        stripchars(text, kStripAll);
        const std::string_view shown = i == 0 ? std::string_view(text) : without_indent(text, 4);
        const int from = kPixelWrapStartX + (i == 0 ? 0 : width_of("    "));
        const int to = from + width_of(shown);
        QVERIFY2(i == 0 || text.size() - shown.size() == 4, text.c_str());
        // The top row of pixels is above every glyph: only backgrounds there.
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor expect = x >= from && x < to ? black : background;
            QVERIFY2(QColor(drawn.pixel(x, painted.lines[i].y)) == expect,
                     qPrintable(QStringLiteral("piece %1 \"%2\": x %3 should be %4 (text from %5 to %6)")
                                    .arg(i)
                                    .arg(QString::fromStdString(text))
                                    .arg(x)
                                    .arg(expect.name())
                                    .arg(from)
                                    .arg(to)));
        }
    }
}

// An e followed by a combining acute accent: the accent is drawn over the e,
// inside its cell, and the pair takes the e's width alone, in hit testing
// as in the pixels.
void TextDrawingTest::combining_mark_is_drawn_over_its_letter() {
    for (const char* face : {"DejaVu Sans Mono", "DejaVu Sans"}) {
        ManualClock clock;
        test::GuiClient g(clock);
        WindowRecord& w = g.status();
        set_window_font(g.c, w, {face, -15});
        Print(g.c, &w, "ae\xcc\x81" "b", 1);
        Print(g.c, &w, "aeb", 1);
        qt::TextView* view = g.view(w)->text();
        test::GuiClient::settle();
        const QImage drawn = grab(view);
        const PaintResult painted = RePaint(g.c, w);
        QCOMPARE(painted.lines.size(), std::size_t{2});
        const DisplayLine& marked = w.lines.front();
        const DisplayLine& plain = w.lines.back();
        QCOMPARE(view->x_of_column(marked, 4), view->x_of_column(plain, 2)); // the b starts at the same place
        QCOMPARE(painted.lines[0].end_x, painted.lines[1].end_x);

        const QImage with_mark = row_image(drawn, painted.lines[0], w.lineheight);
        const QImage without = row_image(drawn, painted.lines[1], w.lineheight);
        const int e_from = view->x_of_column(plain, 1), e_to = view->x_of_column(plain, 2);
        int accent = 0;
        for (int y = 0; y < with_mark.height(); ++y)
            for (int x = 0; x < with_mark.width(); ++x) {
                if (with_mark.pixel(x, y) == without.pixel(x, y)) continue;
                QVERIFY2(x >= e_from && x < e_to, qPrintable(QStringLiteral("%1: ink at x %2, the e is %3 to %4")
                                                                 .arg(face)
                                                                 .arg(x)
                                                                 .arg(e_from)
                                                                 .arg(e_to)));
                ++accent;
            }
        QVERIFY2(accent > 0, face); // and the accent is drawn at all
    }
}

// "x", alef, bet, "y": the two Hebrew letters read right to left, so the
// bet stands left of the alef. Every glyph lands in the cell the core
// measures for it, in that order, and hit testing follows the glyphs.
void TextDrawingTest::right_to_left_text_is_drawn_in_visual_order() {
    ManualClock clock;
    test::GuiClient g(clock);
    WindowRecord& w = g.status();
    set_window_font(g.c, w, {"DejaVu Sans", -15});
    Print(g.c, &w, "x\xd7\x90\xd7\x91y", 1); // x alef bet y
    qt::TextView* view = g.view(w)->text();
    test::GuiClient::settle();
    const QImage drawn = grab(view);
    const PaintResult painted = RePaint(g.c, w);
    QCOMPARE(painted.lines.size(), std::size_t{1});
    const PaintedLine& line = painted.lines.front();
    qt::FontCache& fonts = g.host.font_cache();
    const auto width_of = [&](char32_t ch) { return fonts.char_width(w.fontname, w.fontsize, ch, false); };
    const int bet_at = kPixelWrapStartX + width_of('x');
    const int alef_at = bet_at + width_of(U'\u05d1');
    const int y_at = alef_at + width_of(U'\u05d0');
    const QImage expected = chars_at(g, w, QSize(drawn.width(), w.lineheight), 1,
                                     {{'x', 2}, {U'\u05d1', bet_at}, {U'\u05d0', alef_at}, {'y', y_at}});
    QCOMPARE(differing_pixels(row_image(drawn, line, w.lineheight), expected), 0);

    // The alef's bytes are highlighted where the alef is drawn; a drag over
    // the bet's cell copies the bet.
    const DisplayLine& shown = w.lines.back();
    QCOMPARE(view->column_rect(shown, 0, 1, 3), QRect(alef_at, line.y, width_of(U'\u05d0'), w.lineheight));
    QApplication::clipboard()->clear();
    const int mid_y = line.y + w.lineheight / 2;
    const QPoint from(bet_at, mid_y), to(alef_at, mid_y);
    drag(view, from, to);
    QCOMPARE(QApplication::clipboard()->text(), QString::fromUtf8("\xd7\x91"));
}

// Page Up in a window whose few lines fit the text area leaves it showing
// its newest line, so a line arriving next reaches the screen. In a longer
// text, a window scrolled back marks the bottom of its text area while
// newer lines wait below, and the mark goes at the bottom. The screen shows
// a change with the view's next frame.
void TextDrawingTest::newer_text_below_is_shown_or_marked() {
    ChannelLines f("#few", 3);
    auto& [clock, g, w, child, view, lh] = f;
    QVERIFY(view->height() > 6 * lh);
    // (A grab paints the view anew, and so takes the place of its next frame:
    // the screen is compared with one only once the frame has been drawn.)
    const QColor ink = qt::palette_colour(g.c.palette, g.c.colours.NORMAL);
    const QRect bottom_row(0, view->height() - lh, view->width(), lh);
    QTRY_VERIFY(pixels_of(on_screen(view), bottom_row, ink) > 0);
    QCOMPARE(differing_pixels(on_screen(view), grab(view)), 0);

    QTest::keyClick(child->edit(), Qt::Key_PageUp);
    view->repaint(); // what Page Up changed is on the screen now
    Print(g.c, &w, "\x03" "4,4new line in a red block", 1);
    const QColor red = qt::palette_colour(g.c.palette, 4);
    QTRY_VERIFY(pixels_of(on_screen(view), bottom_row, red) > lh * 20);
    QCOMPARE(child->scroll_bar()->value(), child->scroll_bar()->maximum());

    // A longer text, scrolled back a page: the mark in the window's text
    // colour at the bottom right, on the screen until the window is back at
    // its newest line.
    for (int i = 0; i < 60; ++i) Print(g.c, &w, "more " + std::to_string(i), 1);
    const QRect corner(view->width() - 6 * lh, view->height() - lh, 6 * lh, lh);
    const int marked = corner.width() * corner.height() / 3;
    QTRY_COMPARE(pixels_of(on_screen(view), bottom_row, red), 0);
    QCOMPARE(differing_pixels(on_screen(view), grab(view)), 0);
    QVERIFY(pixels_of(on_screen(view), corner, ink) < marked / 3);
    QTest::keyClick(child->edit(), Qt::Key_PageUp);
    QTRY_VERIFY(pixels_of(on_screen(view), corner, ink) > marked);
    Print(g.c, &w, "arrives while scrolled back", 1);
    test::GuiClient::settle();
    QVERIFY(pixels_of(on_screen(view), corner, ink) > marked);
    for (int i = 0; i < 3 && w.scrollpos < w.scrollmax; ++i) QTest::keyClick(child->edit(), Qt::Key_PageDown);
    QCOMPARE(w.scrollpos, w.scrollmax);
    QTRY_VERIFY(pixels_of(on_screen(view), corner, ink) < marked / 3);
    QCOMPARE(differing_pixels(on_screen(view), grab(view)), 0);
}

QTEST_MAIN(TextDrawingTest)
#include "text_drawing_test.moc"
