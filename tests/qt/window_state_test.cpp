// A child window's title and minimised state in the desktop program: the
// core's title, marked while the window is minimised and has unseen text
// ("* " new, "! " highlighted), plain again once it is restored, kept across
// a move to the desktop; with the switch bar shown a minimised child is
// hidden and its tab brings it back; Window > Options decides which kinds
// open on the desktop; a double-click runs the window's command; DCC
// windows have tabs only when the options say so.
#include <QCheckBox>
#include <QMdiSubWindow>
#include <QtTest>

#include "desktop_window.h"
#include "display/print.h"
#include "display/window_menu.h"
#include "gui_fixture.h"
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
};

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

QTEST_MAIN(WindowStateTest)
#include "window_state_test.moc"
