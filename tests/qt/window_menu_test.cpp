// A window's own menu in the desktop program: the frame child's system menu
// carries the items and runs them; a window moved to the desktop keeps its
// record, text and edit line and comes back; on top, placement and font
// changes reach the view; Tools > Font changes every window of a kind.
#include <QListWidget>
#include <QMenu>
#include <QtTest>

#include "desktop_window.h"
#include "display/print.h"
#include "display/window_close.h"
#include "display/window_menu.h"
#include "edit_field.h"
#include "font_cache.h"
#include "font_dialog.h"
#include "gui_fixture.h"
#include "nick_list_view.h"

using namespace orlo;

class WindowMenuTest : public QObject {
    Q_OBJECT
private slots:
    void system_menu_runs_the_items();
    void desktop_and_back();
    void font_reaches_the_view();
    void tools_font_changes_a_kind();
};

namespace {

QAction* find_action(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions()) {
        if (a->text() == text) return a;
        if (a->menu() != nullptr)
            if (QAction* inner = find_action(a->menu(), text)) return inner;
    }
    return nullptr;
}

std::string stored(Client& c, std::string_view section, std::string_view key) {
    return c.profile.gpps(section, key, "", c.paths.szINI);
}

} // namespace

void WindowMenuTest::system_menu_runs_the_items() {
    ManualClock clock;
    test::GuiClient g(clock);
    WindowRecord& chan = g.open("#orlo", WindowKind::Channel);
    Print(g.c, &chan, "hello there", 1);
    QMenu* menu = g.frame.child_frame(chan.hwnd)->systemMenu();
    emit menu->aboutToShow();

    QAction* stamp = find_action(menu, QStringLiteral("T&imestamp"));
    QVERIFY(stamp != nullptr);
    QVERIFY(stamp->isCheckable() && !stamp->isChecked());
    stamp->trigger();
    QCOMPARE(chan.stamp, 1u);
    QCOMPARE(stored(g.c, "timestamp", "#orlo"), std::string("on"));

    // Shown again: one set of items, checks as the record says now.
    emit menu->aboutToShow();
    QVERIFY(find_action(menu, QStringLiteral("T&imestamp"))->isChecked());
    int beeping = 0;
    for (QAction* a : menu->actions()) beeping += a->text() == QStringLiteral("B&eeping") ? 1 : 0;
    QCOMPARE(beeping, 1);

    // The frame child's place, as the user left it, is what Remember stores.
    g.frame.child_frame(chan.hwnd)->setGeometry(20, 30, 400, 250);
    find_action(menu, QStringLiteral("Re&member"))->trigger();
    QCOMPARE(stored(g.c, "windows", "#orlo"), std::string("20,400,30,250,0,1,0"));

    find_action(menu, QStringLiteral("&Clear"))->trigger();
    QVERIFY(chan.lines.empty());
    QVERIFY2(find_action(menu, QStringLiteral("&On Top")) == nullptr, "only desktop windows go on top");
}

void WindowMenuTest::desktop_and_back() {
    ManualClock clock;
    test::GuiClient g(clock);
    WindowRecord& chan = g.open("#orlo", WindowKind::Channel);
    const WindowHandle hwnd = chan.hwnd;
    Print(g.c, &chan, "kept across the move", 1);
    qt::ChildWindow* view = g.view(chan);
    view->edit()->setText(QStringLiteral("half typed"));

    QVERIFY(window_menu_command(g.c, chan, kMenuDesktop));
    test::GuiClient::settle();
    QVERIFY(!chan.in_frame);
    QVERIFY(g.frame.child_frame(hwnd) == nullptr);
    qt::DesktopWindow* desk = g.frame.desktop_window(hwnd);
    QVERIFY(desk != nullptr);
    QCOMPARE(desk->view(), view); // the same view, text and edit line
    QVERIFY(desk->isWindow());
    QCOMPARE(view->edit()->text(), QStringLiteral("half typed"));
    const std::string saved = stored(g.c, "windows", "wchannel");
    QVERIFY2(saved.size() > 4 && saved.substr(saved.size() - 4) == ",0,0", saved.c_str()); // not in the frame

    // On top is offered on the desktop and reaches the window.
    QVERIFY(window_menu_command(g.c, chan, kMenuOnTop));
    QVERIFY(desk->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // The core places it: the view follows.
    chan.placement = {40, 50, 500, 300};
    g.c.ui.placement_changed(chan);
    QCOMPARE(desk->geometry(), QRect(40, 50, 500, 300));

    // Closing from the desktop goes through the core as in the frame.
    QVERIFY(window_menu_command(g.c, chan, kMenuDesktop));
    test::GuiClient::settle();
    QVERIFY(chan.in_frame);
    QVERIFY(g.frame.desktop_window(hwnd) == nullptr);
    QVERIFY(g.frame.child_frame(hwnd) != nullptr);
    QCOMPARE(g.frame.view(hwnd), view);
    QCOMPARE(chan.lines.back().text, std::string("kept across the move"));
    QCOMPARE(closewindow(g.c, hwnd), 1);
    test::GuiClient::settle();
    QVERIFY(g.frame.view(hwnd) == nullptr);
}

void WindowMenuTest::font_reaches_the_view() {
    ManualClock clock;
    test::GuiClient g(clock);
    WindowRecord& chan = g.open("#orlo", WindowKind::Channel);
    const int narrow = chan.lbwidth;
    QVERIFY(window_menu_command(g.c, chan, kMenuFont, "Monospace -30"));
    test::GuiClient::settle();
    QCOMPARE(chan.fontsize, -30);
    QCOMPARE(g.view(chan)->edit()->font().pixelSize(), 30);
    QVERIFY(chan.lbwidth > narrow);
    QCOMPARE(g.view(chan)->list()->width(), chan.lbwidth + 2);
    QCOMPARE(stored(g.c, "fonts", "fchannel"), std::string("Monospace,-30"));

    // The stored form of a chosen font keeps pixels and weight.
    QFont bold = qt::make_window_font("Monospace", -14);
    bold.setWeight(QFont::Bold);
    QCOMPARE(qt::font_choice_of(bold).size, 714);
    QCOMPARE(qt::font_choice_of(qt::make_window_font("Monospace", -14)).size, -14);
}

void WindowMenuTest::tools_font_changes_a_kind() {
    ManualClock clock;
    test::GuiClient g(clock);
    WindowRecord& a = g.open("#a", WindowKind::Channel);
    WindowRecord& b = g.open("#b", WindowKind::Channel);
    WindowRecord& q = g.open("bob", WindowKind::Query);
    g.frame.open_fonts();
    qt::FontDialog* dialog = g.frame.font_dialog();
    QVERIFY(dialog != nullptr);
    dialog->kinds()->setCurrentRow(1); // channels
    QVERIFY(dialog->kinds()->currentItem()->text().startsWith(QStringLiteral("Channels: FixedSys")));
    dialog->set_font("Monospace", -20);
    QCOMPARE(a.fontsize, -20);
    QCOMPARE(b.fontsize, -20);
    QCOMPARE(q.fontsize, -12);
    QVERIFY(dialog->kinds()->currentItem()->text().startsWith(QStringLiteral("Channels: Monospace")));
    QCOMPARE(g.open("#c", WindowKind::Channel).fontsize, -20);
    dialog->close();
}

QTEST_MAIN(WindowMenuTest)
#include "window_menu_test.moc"
