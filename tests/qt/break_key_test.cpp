// Ctrl+Break (or Ctrl+Pause) stops a runaway alias although its run never
// returns to Qt's loop; what is typed meanwhile reaches the edit line once
// the run is over, and timers wait for it. The same key without Ctrl leaves
// the run to its budget.
#include <QKeyEvent>
#include <QTimer>
#include <QtTest>
#include <fstream>
#include <limits>

#include "edit_field.h"
#include "gui_fixture.h"
#include "script/alias_files.h"

using namespace orlo;

class BreakKeyTest : public QObject {
    Q_OBJECT
private slots:
    void key_during_a_run_data();
    void key_during_a_run();
};

void BreakKeyTest::key_during_a_run_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mods");
    QTest::addColumn<bool>("breaks");
    QTest::newRow("Ctrl+Pause") << int(Qt::Key_Pause) << int(Qt::ControlModifier) << true;
    QTest::newRow("Ctrl+Break") << int(Qt::Key_Cancel) << int(Qt::ControlModifier) << true;
    QTest::newRow("Pause") << int(Qt::Key_Pause) << int(Qt::NoModifier) << false;
}

void BreakKeyTest::key_during_a_run() {
    QFETCH(int, key);
    QFETCH(int, mods);
    QFETCH(bool, breaks);
    RealClock clock;
    test::GuiClient g(clock);
    const std::string file = g.c.paths.szPATH + "spin.txt";
    std::ofstream(file) << "spin :top | inc %i | goto top\n";
    QVERIFY(loadalias(g.c, file) != nullptr);
    // Only the key ends the run early: the budget takes 30 s (1 s where the
    // key must not break).
    using namespace std::chrono_literals;
    g.c.run_budget.limits = {std::numeric_limits<std::uint64_t>::max(), breaks ? 30'000ms : 1'000ms};

    WindowRecord& w = g.status();
    qt::EditField* edit = g.view(w)->edit();
    edit->setFocus();
    QTest::keyClicks(edit, "/spin");
    int open_runs_at_timer = -1;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] { open_runs_at_timer = g.c.run_budget.open; });
    timer.start(0);
    // Typed after Enter: waiting in the queue while the run goes on.
    QCoreApplication::postEvent(edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x"));
    QCoreApplication::postEvent(edit,
                                new QKeyEvent(QEvent::KeyPress, key, Qt::KeyboardModifiers::fromInt(mods)));
    QTest::keyClick(edit, Qt::Key_Return);

    QCOMPARE(clock.monotonic() - g.c.run_budget.started < g.c.run_budget.limits.time, breaks);
    int halted = 0;
    for (const DisplayLine& line : w.lines) halted += line.text == "* Break: command halted!";
    QCOMPARE(halted, 1);
    QCOMPARE(edit->text(), QString());
    QCOMPARE(open_runs_at_timer, -1);
    test::GuiClient::settle();
    QCOMPARE(edit->text(), QString("x"));
    QCOMPARE(open_runs_at_timer, 0);
}

QTEST_MAIN(BreakKeyTest)
#include "break_key_test.moc"
