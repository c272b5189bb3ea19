// The text area as drawn: every attribute of a line lands in the pixels,
// wrapping follows the font's measured widths and follows a resize.
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QImage>
#include <QMdiSubWindow>
#include <QtTest>

#include "display/control_codes.h"
#include "display/print.h"
#include "display/repaint.h"
#include "font_cache.h"
#include "gui_fixture.h"
#include "qt_text.h"
#include "text_view.h"

using namespace orlo;

namespace {

// Full blocks fill their cell with the text colour: a block then a blank
// shows the run's foreground, then its background.
const std::string kCell = "\u2588 ";

// Stands in for the desktop's browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Every URL handed to the catcher, in arrival order; the tests compare the whole list, so a
    // second open of the same link would fail them.
    QList<QUrl> urls;
public slots:
    // QDesktopServices::setUrlHandler names this slot by the string "open", so renaming it
    // silently stops URLs from arriving here.
    void open(const QUrl& url) { urls << url; }
};

// Counts lines, not occurrences: a line holding the text twice still adds one, so the double-click
// check sees 1 per command run.
int lines_holding(const WindowRecord& w, std::string_view text) {
    int n = 0;
    for (const DisplayLine& line : w.lines) n += line.text.find(text) != std::string::npos ? 1 : 0;
    return n;
}

} // namespace

class TextViewTest : public QObject {
    Q_OBJECT
private slots:
    void every_code_draws_its_colours();
    void wrapping_follows_font_and_resize();
    void drag_copies_the_selected_text();
    void links_are_underlined_and_open_with_a_click();
    void wrapped_link_is_a_link_on_every_piece();
};

void TextViewTest::every_code_draws_its_colours() {
    ManualClock clock;
    test::GuiClient g(clock);
    WindowRecord& w = g.status();
    // Each control code closes the previous attribute and opens the next, so every cell carries a
    // single attribute and seven runs come out. The literals are split after "\x03" so that the
    // digits are not read into the hex escape; "\x034" would be one character.
    const std::string line = "A" + kCell + "\x02" + kCell + "\x02\x1f" + kCell + "\x1f\x16" + kCell + "\x16\x03" "4,2" +
                             kCell + "\x03" "9" + kCell + "\x0f" + kCell;
    Print(g.c, &w, line, 1, {.mw = 0});
    qt::TextView* view = g.view(w)->text();
    // Let pending layout and paint events run before painting and grabbing, or the image may not
    // yet show the printed line.
    test::GuiClient::settle();

    // The painting walk's result gives each run's x, width and colours, which locate the pixels to
    // sample in the grabbed image.
    const PaintResult result = RePaint(g.c, w);
    QCOMPARE(result.lines.size(), std::size_t(1));
    const PaintedLine& painted = result.lines.front();
    QCOMPARE(painted.runs.size(), std::size_t(7));
    // Plain, bold, underline, reverse, fg 4 on bg 2, fg 9 keeping bg 2, plain again.
    const std::vector<std::pair<int, int>> colours = {{1, 0}, {1, 0}, {1, 0}, {0, 1}, {4, 2}, {9, 2}, {1, 0}};
    // The grab is in the view's own coordinates, the same ones the runs' x and the line's y use.
    const QImage image = view->grab().toImage();
    qt::FontCache& fonts = g.host.font_cache();
    const int lh = w.lineheight;
    const int ascent = fonts.ascent(w.fontname, w.fontsize);
    for (std::size_t i = 0; i < painted.runs.size(); ++i) {
        const StyledRun& run = painted.runs[i];
        QCOMPARE(std::make_pair(run.fg, run.bg), colours[i]);
        // The first run starts with the plain "A": skip its cell.
        const int first = run.x + (i == 0 ? fonts.char_width(w.fontname, w.fontsize, 'A', false) : 0);
        const int block = fonts.char_width(w.fontname, w.fontsize, U'\u2588', run.bold);
        const int mid_y = painted.y + lh / 2;
        // The block's centre at mid-line height shows the foreground; one pixel past the block, on
        // the line's second row, is the blank cell's background, clear of any underline.
        QCOMPARE(QColor(image.pixel(first + block / 2, mid_y)), qt::palette_colour(g.c.palette, run.fg));
        QCOMPARE(QColor(image.pixel(first + block + 1, painted.y + 1)), qt::palette_colour(g.c.palette, run.bg));
        QCOMPARE(run.bold, i == 1);
        QCOMPARE(run.underline, i == 2);
        // An underline crosses the blank cell in the text colour.
        const QFontMetrics fm(fonts.font(w.fontname, w.fontsize, run.bold));
        // Underline row: line top plus ascent gives the baseline, and underlinePos is measured
        // from there in the run's own face.
        const int under_y = painted.y + ascent + fm.underlinePos();
        bool underlined = false;
        // Three rows are tried so a rounding difference of one pixel in the underline position
        // still matches.
        for (int y = under_y - 1; y <= under_y + 1; ++y)
            underlined |= QColor(image.pixel(first + block + block / 2, y)) == qt::palette_colour(g.c.palette, run.fg);
        QCOMPARE(underlined, run.underline);
    }
    // Bold runs are measured (and wrapped) in the bold face.
    QCOMPARE(painted.runs[1].width,
             fonts.char_width(w.fontname, w.fontsize, U'\u2588', true) + fonts.char_width(w.fontname, w.fontsize, ' ', true));
}

void TextViewTest::wrapping_follows_font_and_resize() {
    ManualClock clock;
    test::GuiClient g(clock);
    WindowRecord& w = g.status();
    std::string text;
    for (int i = 0; i < 40; ++i) text += "word" + std::to_string(i) + " ";
    Print(g.c, &w, text, 1, {.mw = 0});
    qt::TextView* view = g.view(w)->text();
    qt::FontCache& fonts = g.host.font_cache();

    // The number of pieces; a failure is described in `problem`.
    QString problem;
    // Records the last failure in `problem` instead of failing inside the lambda, so the caller
    // reports it with QVERIFY2 and still gets the piece count.
    const auto check_lines = [&](int width) -> int {
        if (w.text_width != width) problem = QStringLiteral("text width %1, view %2").arg(w.text_width).arg(width);
        int pieces = 0;
        std::string joined;
        for (const DisplayLine& line : w.lines) {
            if (line.wrapwidth != static_cast<std::uint32_t>(width)) problem = QStringLiteral("wrapped for another width");
            // Widths are summed from 2 upward, one byte at a time in the plain face; the cast
            // keeps bytes above 127 from becoming negative character codes.
            int x = 2;
            for (char ch : line.text) x += fonts.char_width(w.fontname, w.fontsize, static_cast<unsigned char>(ch), false);
            // Each piece fits; a blank at its end may hang over.
            if (x - fonts.char_width(w.fontname, w.fontsize, ' ', false) > width)
                problem = QStringLiteral("too wide: ") + QString::fromStdString(line.text);
            std::string piece = line.text;
            // Control codes are stripped so the pieces, joined, must rebuild the printed text
            // exactly, with nothing lost or repeated at the breaks.
            stripchars(piece, kStripAll);
            joined += piece;
            ++pieces;
        }
        if (joined != text) problem = QStringLiteral("pieces do not join up: ") + QString::fromStdString(joined);
        return pieces;
    };

    QMdiSubWindow* sub = g.frame.child_frame(w.hwnd);
    // The check uses the view's width rather than 700 because the frame child's border takes part
    // of the size.
    sub->resize(700, 400);
    test::GuiClient::settle();
    view->repaint();
    const int wide = check_lines(view->width());
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    sub->resize(300, 400);
    test::GuiClient::settle();
    view->repaint(); // re-wraps in the painting walk
    const int narrow = check_lines(view->width());
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // With 40 words of about six characters, 300 pixels must need more pieces than 700; equal
    // counts mean the resize did not re-wrap.
    QVERIFY2(narrow > wide, qPrintable(QStringLiteral("%1 pieces wide, %2 narrow").arg(wide).arg(narrow)));
}

void TextViewTest::drag_copies_the_selected_text() {
    ManualClock clock;
    test::GuiClient g(clock);
    WindowRecord& w = g.status();
    Print(g.c, &w, "first \x02line\x02 here", 1, {.mw = 0});
    Print(g.c, &w, "second line", 1);
    qt::TextView* view = g.view(w)->text();
    test::GuiClient::settle();
    QApplication::clipboard()->clear();
    const int lh = w.lineheight;
    // Rows are taken from the view's bottom, one line height per line, halfway into each line's
    // height.
    const int bottom_y = view->height() - lh / 2; // "second line"
    const int top_y = bottom_y - lh;              // "first line here"
    const DisplayLine& first = *std::prev(w.lines.end(), 2);
    const DisplayLine& second = w.lines.back();
    // From the "l" of "line" (after the bold code) to the end of "second".
    const QPoint from(view->x_of_column(first, 7) + 1, top_y);
    // Column 6 of "second line" is the space; the copy stops before the column under the pointer,
    // leaving "second".
    const QPoint to(view->x_of_column(second, 6) + 1, bottom_y);
    QCOMPARE(view->column_at(first, from.x()), 7);

    // A click without moving selects nothing.
    QTest::mouseClick(view, Qt::LeftButton, {}, from);
    // Still empty after the clear above: a press and release at one point must not copy.
    QCOMPARE(QApplication::clipboard()->text(), QString());

    QTest::mousePress(view, Qt::LeftButton, {}, from);
    // Eight raw move events carry LeftButton in the buttons mask, so the view sees a drag with the
    // button held, in steps along the line.
    for (int step = 1; step <= 8; ++step) {
        QMouseEvent move(QEvent::MouseMove, from + (to - from) * step / 8, view->mapToGlobal(from + (to - from) * step / 8),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
    }
    QVERIFY(w.selecting);
    QTest::mouseRelease(view, Qt::LeftButton, {}, to);
    QVERIFY(!w.selecting);
    // The bold code is dropped from the copy and the two lines are joined by a newline.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("line here\nsecond"));
}

void TextViewTest::links_are_underlined_and_open_with_a_click() {
    ManualClock clock;
    test::GuiClient g(clock);
    WindowRecord& w = g.status();
    g.c.settings.clicks.status = "/echo double-clicked";
    UrlCatcher browser;
    // The handler is process-wide, so http URLs go to the catcher rather than a browser; it is
    // removed at the end so other tests are unaffected.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "open");
    Print(g.c, &w, "see www.example.org/page, then more", 1, {.mw = 0});
    qt::TextView* view = g.view(w)->text();
    test::GuiClient::settle();

    const PaintResult painted = RePaint(g.c, w);
    const PaintedLine& line = painted.lines.back();
    const auto link = std::find_if(line.runs.begin(), line.runs.end(), [](const StyledRun& r) { return r.link; });
    QVERIFY(link != line.runs.end());
    QCOMPARE(qt::to_qstring(link->text), QStringLiteral("www.example.org/page"));
    QVERIFY(link->underline);
    // The link run stops before the comma, and neither the text before nor the text after it is
    // part of the link.
    QVERIFY(!line.runs.front().link && !line.runs.back().link);
    // The underline runs under the whole link, in its colour.
    qt::FontCache& fonts = g.host.font_cache();
    const QImage image = view->grab().toImage();
    const int under_y = line.y + fonts.ascent(w.fontname, w.fontsize) +
                        QFontMetrics(fonts.font(w.fontname, w.fontsize, false)).underlinePos();
    for (int x = link->x; x < link->x + link->width; ++x)
        QCOMPARE(QColor(image.pixel(x, under_y)), qt::palette_colour(g.c.palette, link->fg));

    const QPoint on_link(link->x + link->width / 2, line.y + w.lineheight / 2);
    QTest::mouseClick(view, Qt::LeftButton, {}, on_link);
    QCOMPARE(browser.urls, QList<QUrl>{QUrl(QStringLiteral("http://www.example.org/page"))});
    // A double-click on the link runs no window command; elsewhere it does.
    QTest::mouseDClick(view, Qt::LeftButton, {}, on_link);
    QCOMPARE(lines_holding(w, "double-clicked"), 0);
    // Three pixels inside the end of the last run, away from the link, so this double-click runs
    // the status window's command once.
    QTest::mouseDClick(view, Qt::LeftButton, {}, QPoint(line.runs.back().x + line.runs.back().width - 3, on_link.y()));
    QCOMPARE(lines_holding(w, "double-clicked"), 1);
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
}

// A link too long for the window wraps onto continuation lines: each piece
// is underlined in full and a click on any of them opens the whole link.
void TextViewTest::wrapped_link_is_a_link_on_every_piece() {
    ManualClock clock;
    test::GuiClient g(clock);
    WindowRecord& w = g.status();
    // The frame child is narrowed before printing, so the line is first wrapped for this width.
    g.frame.child_frame(w.hwnd)->resize(260, 300);
    test::GuiClient::settle();
    UrlCatcher browser;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    const std::string url = "https://example.org/a/rather/long/path/that/cannot/fit/on/one/line/of/this/window";
    Print(g.c, &w, "look: " + url + " ok", 1, {.tab = 3, .mw = 0});
    qt::TextView* view = g.view(w)->text();
    test::GuiClient::settle();

    const PaintResult painted = RePaint(g.c, w);
    qt::FontCache& fonts = g.host.font_cache();
    const QImage image = view->grab().toImage();
    const int under = fonts.ascent(w.fontname, w.fontsize) +
                      QFontMetrics(fonts.font(w.fontname, w.fontsize, false)).underlinePos();
    std::string drawn;
    QList<QPoint> pieces;
    // Link runs are gathered from every painted line in order; together they must spell the URL
    // with nothing added.
    for (const PaintedLine& line : painted.lines) {
        for (const StyledRun& run : line.runs) {
            if (!run.link) continue;
            drawn += run.text;
            QVERIFY(run.underline);
            for (int x = run.x; x < run.x + run.width; ++x)
                QCOMPARE(QColor(image.pixel(x, line.y + under)), qt::palette_colour(g.c.palette, run.fg));
            pieces << QPoint(run.x + run.width / 2, line.y + w.lineheight / 2);
        }
    }
    QCOMPARE(drawn, url);
    QVERIFY2(pieces.size() >= 3, "the link wraps over several lines");
    for (const QPoint& at : pieces) {
        // Cleared before each click, so each piece must open exactly the full URL once.
        browser.urls.clear();
        QTest::mouseClick(view, Qt::LeftButton, {}, at);
        QCOMPARE(browser.urls, QList<QUrl>{QUrl(QString::fromStdString(url))});
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

QTEST_MAIN(TextViewTest)
#include "text_view_test.moc"
