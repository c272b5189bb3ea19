// A child window's title and minimised state in the desktop program: the
// core's title, marked while the window is minimised and has unseen text
// ("* " new, "! " highlighted), plain again once it is restored, kept across
// a move to the desktop; with the switch bar shown a minimised child is
// hidden and its tab brings it back; Window > Options decides which kinds
// open on the desktop; a double-click runs the window's command; DCC
// windows have tabs only when the options say so.
#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QtTest>
#include <map>

#include "desktop_window.h"
#include "display/print.h"
#include "display/window_menu.h"
#include "gui_fixture.h"
#include "irc/parser.h"
#include "qt_text.h"
#include "switch_bar.h"
#include "text_view.h"
#include "window_options_dialog.h"

using namespace orlo;

class WindowStateTest : public QObject {
    Q_OBJECT
private slots:
    void minimised_title_shows_activity();
    void minimised_child_hides_behind_its_tab();
    void window_options_choose_frame_or_desktop();
    void double_click_runs_the_window_command();
    void dcc_windows_have_tabs_when_asked();
    void new_query_leaves_the_other_windows_alone();
    void cascade_keeps_a_useful_size();
};

namespace {

// What a child in the frame looks like: its state, and its rectangle while
// it is neither minimised nor maximised.
struct Shown {
    Qt::WindowStates state;
    QRect rect;
    bool visible;
    bool operator==(const Shown&) const = default;
};

Shown shown(QMdiSubWindow* sub) {
    const Qt::WindowStates state = sub->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized);
    return {state, state == Qt::WindowNoState ? sub->geometry() : QRect(), sub->isVisible()};
}

QAction* window_menu_item(test::GuiClient& g, const QString& text) {
    for (QAction* menu : g.frame.menuBar()->actions())
        if (menu->text() == QStringLiteral("&Window"))
            for (QAction* item : menu->menu()->actions())
                if (item->text() == text) return item;
    return nullptr;
}

} // namespace

void WindowStateTest::minimised_title_shows_activity() {
    ManualClock clock;
    test::GuiClient g(clock);
    WindowRecord& chan = g.open("#orlo", WindowKind::Channel);
    g.c.ui.title_changed(chan, "#orlo [+nt]: hello");
    QMdiSubWindow* sub = g.frame.child_frame(chan.hwnd);
    QCOMPARE(sub->windowTitle(), QStringLiteral("#orlo [+nt]: hello"));

    sub->showMinimized();
    test::GuiClient::settle();
    Print(g.c, &chan, "new text while away", 1);
    test::GuiClient::settle();
    QCOMPARE(chan.activity, static_cast<std::uint8_t>(1));
    QCOMPARE(sub->windowTitle(), QStringLiteral("* #orlo [+nt]: hello"));

    // The core renames it meanwhile: the mark stays in front.
    g.c.ui.title_changed(chan, "#orlo [+nt]: new topic");
    QCOMPARE(sub->windowTitle(), QStringLiteral("* #orlo [+nt]: new topic"));

    sub->showNormal();
    test::GuiClient::settle();
    QCOMPARE(chan.activity, static_cast<std::uint8_t>(0));
    QCOMPARE(sub->windowTitle(), QStringLiteral("#orlo [+nt]: new topic"));

    QVERIFY(window_menu_command(g.c, chan, kMenuDesktop));
    test::GuiClient::settle();
    QCOMPARE(g.frame.desktop_window(chan.hwnd)->windowTitle(), QStringLiteral("#orlo [+nt]: new topic"));
}

void WindowStateTest::minimised_child_hides_behind_its_tab() {
    ManualClock clock;
    test::GuiClient g(clock);
    WindowRecord& chan = g.open("#orlo", WindowKind::Channel);
    QMdiSubWindow* sub = g.frame.child_frame(chan.hwnd);

    g.c.settings.showtabs = 1;
    sub->showMinimized();
    test::GuiClient::settle();
    QVERIFY(sub->isHidden());
    QVERIFY(chan.minimised());
    g.frame.bring_forward(chan.hwnd); // what choosing its tab does
    test::GuiClient::settle();
    QVERIFY(sub->isVisible() && !sub->isMinimized());
    QCOMPARE(g.c.windows.CActive, chan.hwnd);

    g.c.settings.showtabs = 0;
    sub->showMinimized();
    test::GuiClient::settle();
    QVERIFY(sub->isVisible() && sub->isMinimized());
}

void WindowStateTest::window_options_choose_frame_or_desktop() {
    ManualClock clock;
    test::GuiClient g(clock);
    g.frame.open_window_options();
    qt::WindowOptionsDialog* dialog = g.frame.window_options_dialog();
    QVERIFY(dialog != nullptr);
    auto* channels = qobject_cast<QCheckBox*>(dialog->control("chmdi"));
    QVERIFY(channels != nullptr && channels->isChecked());
    channels->setChecked(false);
    dialog->accept();
    test::GuiClient::settle();
    QCOMPARE(g.c.settings.chmdi, 0);
    QVERIFY(g.c.profile.gpps("Options", "n5", "", g.c.paths.szINI).rfind("1,0,", 0) == 0); // smdi, chmdi

    WindowRecord& chan = g.open("#orlo", WindowKind::Channel);
    QVERIFY(!chan.in_frame);
    QVERIFY(g.frame.desktop_window(chan.hwnd) != nullptr);
    QVERIFY(g.frame.child_frame(g.open("bob", WindowKind::Query).hwnd) != nullptr);
}

void WindowStateTest::double_click_runs_the_window_command() {
    ManualClock clock;
    test::GuiClient g(clock);
    g.c.settings.clicks.channel = "/echo clicked in $1";
    WindowRecord& chan = g.open("#orlo", WindowKind::Channel);
    QTest::mouseDClick(g.view(chan)->text(), Qt::LeftButton, {}, QPoint(10, 10));
    test::GuiClient::settle();
    QVERIFY(!chan.lines.empty());
    QCOMPARE(chan.lines.back().text, std::string("clicked in #orlo"));
}

void WindowStateTest::dcc_windows_have_tabs_when_asked() {
    ManualClock clock;
    test::GuiClient g(clock);
    g.c.settings.showtabs = 1;
    WindowRecord& chat = g.open("Chat ann", WindowKind::Query);
    g.open("bob", WindowKind::Query);
    test::GuiClient::settle();
    qt::SwitchBar& bar = *g.frame.switch_bar();
    QCOMPARE(bar.count(), 2); // Status and bob
    QCOMPARE(bar.index_of(chat.hwnd), -1);

    // Without a tab a minimised chat stays in view, minimised.
    QMdiSubWindow* sub = g.frame.child_frame(chat.hwnd);
    sub->showMinimized();
    test::GuiClient::settle();
    QVERIFY(sub->isVisible());

    g.c.settings.tabdccs = 1;
    g.frame.switch_bar_changed();
    test::GuiClient::settle();
    QCOMPARE(bar.count(), 3);
    QCOMPARE(bar.index_of(chat.hwnd), 1);
}

// A private message from someone new opens a query window and leaves every
// other window as it was: the maximised channel being read stays maximised
// and active, the others keep their places, sizes and states. The query
// opens minimised with "Open query windows minimised" on, else behind the
// maximised window.
void WindowStateTest::new_query_leaves_the_other_windows_alone() {
    for (const int iqw : {1, 0}) {
        for (const int showtabs : {1, 0}) {
            ManualClock clock;
            test::GuiClient g(clock);
            g.c.settings.szNickName[0] = "me";
            g.c.settings.iqw = iqw;
            g.c.settings.showtabs = showtabs;
            g.frame.restore_position();
            WindowRecord& a = g.open("#a", WindowKind::Channel);
            WindowRecord& b = g.open("#b", WindowKind::Channel);
            WindowRecord& old = g.open("old", WindowKind::Query);
            g.frame.child_frame(g.status().hwnd)->setGeometry(0, 0, 420, 300);
            g.frame.child_frame(a.hwnd)->setGeometry(30, 40, 400, 260);
            g.frame.child_frame(old.hwnd)->showMinimized();
            QMdiSubWindow* reading = g.frame.child_frame(b.hwnd);
            reading->setGeometry(60, 80, 380, 250);
            g.frame.bring_forward(b.hwnd);
            reading->showMaximized();
            test::GuiClient::settle();
            std::map<WindowHandle, Shown> before;
            for (const WindowRecord* w : {&g.status(), &a, &b, &old})
                before[w->hwnd] = shown(g.frame.child_frame(w->hwnd));
            const QString when = QStringLiteral("iqw %1, switch bar %2").arg(iqw).arg(showtabs);

            parseline(g.c, ":stranger!s@somewhere PRIVMSG me :hello, do you have a minute?");
            test::GuiClient::settle();
            const WindowRecord* query = g.c.windows.exists("stranger");
            QVERIFY(query != nullptr);
            for (const auto& [hwnd, was] : before) {
                const Shown now = shown(g.frame.child_frame(hwnd));
                const QString name = qt::to_qstring(g.c.windows.findhwnd(hwnd)->name);
                QVERIFY2(now == was, qPrintable(when + QStringLiteral(": ") + name + QStringLiteral(" changed")));
            }
            QCOMPARE(g.frame.area()->activeSubWindow(), reading);
            QCOMPARE(g.c.windows.CActive, b.hwnd);
            QMdiSubWindow* opened = g.frame.child_frame(query->hwnd);
            if (iqw != 0) {
                QVERIFY2(opened->isMinimized(), qPrintable(when));
                QCOMPARE(opened->isVisible(), showtabs == 0);
            } else {
                QVERIFY2(!opened->isMinimized() && opened->isVisible(), qPrintable(when));
                const QList<QMdiSubWindow*> stacked = g.frame.area()->subWindowList(QMdiArea::StackingOrder);
                QVERIFY2(stacked.indexOf(opened) < stacked.indexOf(reading), qPrintable(when));
            }
        }
    }
}

// Window > Cascade steps the windows down from the top left, each keeping
// most of the frame's area, the one in front still in front and active.
void WindowStateTest::cascade_keeps_a_useful_size() {
    ManualClock clock;
    test::GuiClient g(clock);
    g.open("#a", WindowKind::Channel);
    g.open("#b", WindowKind::Channel);
    WindowRecord& front = g.open("#c", WindowKind::Channel);
    QAction* cascade = window_menu_item(g, QStringLiteral("&Cascade"));
    QVERIFY(cascade != nullptr);
    cascade->trigger();
    test::GuiClient::settle();
    const QSize area = g.frame.area()->viewport()->size();
    const QList<QMdiSubWindow*> subs = g.frame.area()->subWindowList(QMdiArea::StackingOrder);
    QCOMPARE(subs.size(), 4);
    QPoint previous(-1, -1);
    for (QMdiSubWindow* sub : subs) {
        const QRect r = sub->geometry();
        QVERIFY2(r.width() >= area.width() * 2 / 3 && r.height() >= area.height() * 2 / 3,
                 qPrintable(QStringLiteral("%1: %2 x %3 in %4 x %5")
                                .arg(sub->windowTitle())
                                .arg(r.width())
                                .arg(r.height())
                                .arg(area.width())
                                .arg(area.height())));
        QVERIFY(QRect(QPoint(0, 0), area).contains(r));
        QVERIFY(r.left() > previous.x() && r.top() > previous.y());
        previous = r.topLeft();
    }
    QCOMPARE(subs.back(), g.frame.child_frame(front.hwnd));
    QCOMPARE(g.frame.area()->activeSubWindow(), g.frame.child_frame(front.hwnd));
}

QTEST_MAIN(WindowStateTest)
#include "window_state_test.moc"
