// The switch bar follows the windows: a tab per window in creation order,
// gone when the window closes, coloured while a window has unseen text, and
// choosing a tab activates its window; tabs of one width or of their text's
// as the fixed-width option says.
#include <QtTest>

#include "display/print.h"
#include "display/window_close.h"
#include "qt_text.h"
#include "text_view.h"
#include "gui_fixture.h"
#include "switch_bar.h"

using namespace orlo;

class SwitchBarTest : public QObject {
    Q_OBJECT
private slots:
    void follows_open_and_close();
    void shows_activity_until_seen();
    void window_in_view_but_not_active_and_its_highlighted_line();
    void fixed_or_text_sized_tabs();
};

namespace {

QStringList tabs(const qt::SwitchBar& bar) {
    QStringList out;
    for (int i = 0; i < bar.count(); ++i) out << bar.tabText(i);
    return out;
}

} // namespace

void SwitchBarTest::follows_open_and_close() {
    ManualClock clock;
    test::GuiClient g(clock);
    qt::SwitchBar& bar = *g.frame.switch_bar();
    QCOMPARE(tabs(bar), QStringList{QStringLiteral("Status")});

    WindowRecord& chan = g.open("#orlo", WindowKind::Channel);
    const WindowHandle chan_hwnd = chan.hwnd;
    g.open("alice", WindowKind::Query);
    g.open("#second", WindowKind::Channel);
    test::GuiClient::settle();
    QCOMPARE(tabs(bar), (QStringList{"Status", "#orlo", "alice", "#second"}));
    QCOMPARE(bar.handle_at(bar.currentIndex()), g.c.windows.CActive);

    QCOMPARE(closewindow(g.c, chan_hwnd), 1);
    test::GuiClient::settle();
    QCOMPARE(tabs(bar), (QStringList{"Status", "alice", "#second"}));
    QVERIFY(g.frame.view(chan_hwnd) == nullptr);

    // A tab chosen by the user makes its window the active one.
    bar.setCurrentIndex(1);
    test::GuiClient::settle();
    QCOMPARE(g.c.windows.CActive, bar.handle_at(1));
    QCOMPARE(g.c.windows.findhwnd(g.c.windows.CActive)->name, std::string("alice"));
}

void SwitchBarTest::shows_activity_until_seen() {
    ManualClock clock;
    test::GuiClient g(clock);
    g.c.settings.tabah = 1; // activity shows on the bar for windows not watched
    qt::SwitchBar& bar = *g.frame.switch_bar();
    WindowRecord& quiet = g.open("#quiet", WindowKind::Channel);
    g.open("#busy", WindowKind::Channel); // now the active one
    test::GuiClient::settle();
    const QColor plain = bar.tabTextColor(bar.index_of(g.c.windows.CActive));

    Print(g.c, &quiet, "news", g.c.colours.NORMAL, {.mw = 0});
    test::GuiClient::settle();
    QCOMPARE(quiet.activity, std::uint8_t(1));
    const int index = bar.index_of(quiet.hwnd);
    QCOMPARE(bar.tabTextColor(index), qt::activity_colour(g.c, 1, plain));
    QVERIFY(bar.tabTextColor(index) != plain);

    bar.setCurrentIndex(index); // the user looks at it
    test::GuiClient::settle();
    QCOMPARE(quiet.activity, std::uint8_t(0));
    QCOMPARE(bar.tabTextColor(index), plain);
}

// Tiled windows are all in view; text into one that is not the active one
// still colours its tab (new text, then highlighted text, even after the
// scroll bar appeared), and the highlighted line is marked in the margin
// and drawn in the highlight colour.
void SwitchBarTest::window_in_view_but_not_active_and_its_highlighted_line() {
    ManualClock clock;
    test::GuiClient g(clock);
    qt::SwitchBar& bar = *g.frame.switch_bar();
    WindowRecord& quiet = g.open("#quiet", WindowKind::Channel);
    WindowRecord& busy = g.open("#busy", WindowKind::Channel);
    g.frame.area()->tileSubWindows();
    test::GuiClient::settle();
    QCOMPARE(g.c.windows.CActive, busy.hwnd);
    QVERIFY(g.view(quiet)->isVisible() && !quiet.minimised());
    const QColor plain = bar.tabTextColor(bar.index_of(busy.hwnd));
    const auto tab_colour = [&] { return bar.tabTextColor(bar.index_of(quiet.hwnd)); };

    for (int i = 0; i < 60; ++i) { // more than the view holds: the scroll bar shows
        Print(g.c, &quiet, "line " + std::to_string(i), g.c.colours.NORMAL, {.mw = 0});
    }
    test::GuiClient::settle();
    QCOMPARE(quiet.activity, std::uint8_t(1));
    QCOMPARE(tab_colour(), qt::activity_colour(g.c, 1, plain));

    Print(g.c, &quiet, "<bob> me: look", g.c.colours.NORMAL, {.DoHL = true, .hl_nick = "me", .hl_body = 6});
    test::GuiClient::settle();
    QCOMPARE(quiet.activity, std::uint8_t(2));
    QCOMPARE(tab_colour(), qt::activity_colour(g.c, 2, plain));
    QVERIFY(tab_colour() != qt::activity_colour(g.c, 1, plain));

    // The newest line is at the bottom of the text area: a bar in the
    // highlight colour left of it, none left of the plain line above.
    qt::TextView* text = g.view(quiet)->text();
    const QImage image = text->grab().toImage();
    const QColor highlight = qt::palette_colour(g.c.palette, g.c.colours.HIGHLIGHT);
    const QColor background = qt::palette_colour(g.c.palette, g.c.colours.BACKGROUND);
    const int lh = quiet.lineheight;
    const int newest = text->height() - lh / 2, above = newest - lh;
    QCOMPARE(image.pixelColor(0, newest), highlight);
    QCOMPARE(image.pixelColor(1, newest), highlight);
    QCOMPARE(image.pixelColor(0, above), background);
    // Its text is drawn in the highlight colour.
    bool highlight_text = false;
    for (int x = 4; x < image.width() / 2 && !highlight_text; ++x)
        for (int y = newest - lh / 2; y < newest + lh / 2 && !highlight_text; ++y)
            highlight_text = image.pixelColor(x, y) == highlight;
    QVERIFY(highlight_text);

    // Looking at the window clears its tab.
    bar.setCurrentIndex(bar.index_of(quiet.hwnd));
    test::GuiClient::settle();
    QCOMPARE(tab_colour(), plain);
}

void SwitchBarTest::fixed_or_text_sized_tabs() {
    ManualClock clock;
    test::GuiClient g(clock);
    qt::SwitchBar& bar = *g.frame.switch_bar();
    g.open("#a", WindowKind::Channel);
    g.open("#a-channel-with-a-very-long-name", WindowKind::Channel);
    test::GuiClient::settle();
    QCOMPARE(bar.count(), 3);
    const auto widths = [&] {
        QList<int> out;
        for (int i = 0; i < bar.count(); ++i) out << bar.tabRect(i).width();
        return out;
    };

    QCOMPARE(g.c.settings.fwb, 1); // the default
    QList<int> fixed = widths();
    QCOMPARE(fixed[0], fixed[1]);
    QCOMPARE(fixed[1], fixed[2]);
    // The long name does not fit: it is drawn elided.
    QVERIFY(bar.fontMetrics().horizontalAdvance(bar.tabText(2)) > fixed[2]);

    g.c.settings.fwb = 0; // as the options dialog sets it
    g.frame.switch_bar_changed();
    test::GuiClient::settle();
    QList<int> sized = widths();
    QVERIFY(sized[1] < fixed[1]);
    QVERIFY(sized[2] > fixed[2]);
    QVERIFY(sized[2] - sized[1] >= bar.fontMetrics().horizontalAdvance(QStringLiteral("-channel-with-a-very-long-name")) - 2);

    g.c.settings.fwb = 1;
    g.frame.switch_bar_changed();
    test::GuiClient::settle();
    QCOMPARE(widths(), fixed);
}

QTEST_MAIN(SwitchBarTest)
#include "switch_bar_test.moc"
