// What a desktop user expects of a window's keys: Tab completes the nick
// before the caret from the channel's list (Shift+Tab goes back, and still
// moves the focus when there is nothing to complete), characters typed in
// the nick list go to the edit line, and Ctrl+F finds text in the
// scroll-back with the matches in view highlighted.
#include <QApplication>
#include <QLineEdit>
#include <QtTest>

#include "display/print.h"
#include "edit_field.h"
#include "find_bar.h"
#include "gui_fixture.h"
#include "irc/nick_list.h"
#include "nick_list_view.h"
#include "text_view.h"

using namespace orlo;

class CompletionKeysTest : public QObject {
    Q_OBJECT
private slots:
    void tab_completes_and_cycles();
    void typing_in_the_list_goes_to_the_edit_line();
    void ctrl_f_finds_and_highlights();
};

namespace {

struct Channel {
    WindowRecord* w;
    qt::ChildWindow* view;
};

Channel focused_channel(test::GuiClient& g) {
    WindowRecord& chan = g.open("#orlo", WindowKind::Channel);
    add_nicks(g.c, chan, "@Alice +alfred bob");
    qt::ChildWindow* view = g.view(chan);
    g.frame.activateWindow();
    (void)QTest::qWaitForWindowActive(&g.frame);
    view->edit()->setFocus();
    return {&chan, view};
}

} // namespace

void CompletionKeysTest::tab_completes_and_cycles() {
    ManualClock clock;
    test::GuiClient g(clock);
    const Channel ch = focused_channel(g);
    qt::EditField* edit = ch.view->edit();
    QTest::keyClicks(edit, "al");
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(edit->text(), QStringLiteral("alfred: "));
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(edit->text(), QStringLiteral("Alice: "));
    QTest::keyClick(edit, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(edit->text(), QStringLiteral("alfred: "));
    QCOMPARE(QApplication::focusWidget(), edit);
    QTest::keyClicks(edit, "hi b");
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(edit->text(), QStringLiteral("alfred: hi bob "));
    QCOMPARE(edit->cursorPosition(), edit->text().size());
    // Nothing to complete: Tab keeps the focus, Shift+Tab moves it on.
    QTest::keyClicks(edit, "x ");
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(edit->text(), QStringLiteral("alfred: hi bob x "));
    QCOMPARE(QApplication::focusWidget(), edit);
    QTest::keyClick(edit, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), ch.view->list());
}

void CompletionKeysTest::typing_in_the_list_goes_to_the_edit_line() {
    ManualClock clock;
    test::GuiClient g(clock);
    const Channel ch = focused_channel(g);
    ch.view->list()->setFocus();
    QCOMPARE(QApplication::focusWidget(), ch.view->list());
    QTest::keyClicks(ch.view->list(), "hello");
    QCOMPARE(ch.view->edit()->text(), QStringLiteral("hello"));
    QCOMPARE(QApplication::focusWidget(), ch.view->edit());
}

void CompletionKeysTest::ctrl_f_finds_and_highlights() {
    ManualClock clock;
    test::GuiClient g(clock);
    const Channel ch = focused_channel(g);
    WindowRecord& w = *ch.w;
    Print(g.c, &w, "the needle is here", 1);
    for (int i = 0; i < 200; ++i) Print(g.c, &w, "filler " + std::to_string(i), 1);
    Print(g.c, &w, "another NEEDLE, newest", 1);
    test::GuiClient::settle();
    qt::FindBar* bar = ch.view->find_bar();
    QVERIFY(bar != nullptr && !bar->isVisible());
    QTest::keyClick(ch.view->edit(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(bar->isVisible());
    QCOMPARE(QApplication::focusWidget(), bar->field());
    QTest::keyClicks(bar->field(), "needle");
    QCOMPARE(bar->matches().size(), std::size_t{2});
    // The newest match is current and in view, highlighted.
    QCOMPARE(bar->current_index(), 1);
    const int at_bottom = w.scrollpos;
    QCOMPARE(at_bottom, w.scrollmax);
    auto marked = [&](const TextMatch& m) {
        test::GuiClient::settle();
        const QRect r = ch.view->text()->column_rect(*m.line, m.from_bottom, m.columns.start, m.columns.end);
        if (r.isEmpty()) return QColor();
        return ch.view->text()->grab().toImage().pixelColor(r.center());
    };
    const QColor plain = ch.view->text()->grab().toImage().pixelColor(2, ch.view->text()->height() - 2);
    QVERIFY(marked(bar->matches()[1]) != plain);
    // Enter goes to the older match: the text scrolls up to it.
    QTest::keyClick(bar->field(), Qt::Key_Return);
    QCOMPARE(bar->current_index(), 0);
    QVERIFY(w.scrollpos < at_bottom);
    QVERIFY(marked(bar->matches()[0]).isValid());
    QVERIFY(marked(bar->matches()[0]) != plain);
    // Shift+Enter goes newer again (wrapping both ways).
    QTest::keyClick(bar->field(), Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(bar->current_index(), 1);
    QTest::keyClick(bar->field(), Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(bar->current_index(), 0);
    // Escape closes the bar and gives the edit line the focus back.
    QTest::keyClick(bar->field(), Qt::Key_Escape);
    QVERIFY(!bar->isVisible());
    QCOMPARE(QApplication::focusWidget(), ch.view->edit());
}

QTEST_MAIN(CompletionKeysTest)
#include "completion_keys_test.moc"
