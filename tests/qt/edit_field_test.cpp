// The edit line as typed into: Enter takes the line into the history, Up
// and Down recall it, Ctrl+letter inserts control codes at the caret or
// around the selection, a pasted text of several lines runs line by line.
#include <QApplication>
#include <QClipboard>
#include <QtTest>

#include "edit_field.h"
#include "gui_fixture.h"

using namespace orlo;

class EditFieldTest : public QObject {
    Q_OBJECT
private slots:
    void history_recall();
    void control_code_keys_data();
    void control_code_keys();
    void multi_line_paste_runs_each_line();
};

namespace {

std::vector<std::string> history_of(const WindowRecord& w) {
    std::vector<std::string> out;
    for (const DisplayLine& line : w.history) out.push_back(line.text);
    return out;
}

} // namespace

void EditFieldTest::history_recall() {
    ManualClock clock;
    test::GuiClient g(clock);
    std::vector<std::string> ran;
    g.c.edit.run_line = [&](Client&, WindowRecord&, std::string_view line, int) { ran.emplace_back(line); };
    WindowRecord& w = g.status();
    qt::EditField* edit = g.view(w)->edit();
    QVERIFY(edit != nullptr);
    edit->setFocus();

    for (const char* typed : {"first", "second", "first"}) {
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(edit->text(), QString());
    }
    QCOMPARE(ran, (std::vector<std::string>{"first", "second", "first"}));
    // A line typed again moves to the end instead of being kept twice.
    QCOMPARE(history_of(w), (std::vector<std::string>{"second", "first"}));

    QTest::keyClicks(edit, "draft");
    QTest::keyClick(edit, Qt::Key_Up);
    QCOMPARE(edit->text(), QStringLiteral("first"));
    QTest::keyClick(edit, Qt::Key_Up);
    QCOMPARE(edit->text(), QStringLiteral("second"));
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Down);
    // The text being typed when recall started comes back last.
    QCOMPARE(edit->text(), QStringLiteral("draft"));
    QTest::keyClick(edit, Qt::Key_Down);
    QCOMPARE(edit->text(), QString());
}

void EditFieldTest::control_code_keys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("select_word");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QString>("expected");
    QTest::newRow("bold at caret") << int(Qt::Key_B) << false << false << QStringLiteral("abc\x02");
    QTest::newRow("colour at caret") << int(Qt::Key_K) << false << false << QStringLiteral("abc\x03");
    QTest::newRow("plain at caret") << int(Qt::Key_O) << false << false << QStringLiteral("abc\x0f");
    QTest::newRow("reverse at caret") << int(Qt::Key_R) << false << false << QStringLiteral("abc\x16");
    QTest::newRow("underline at caret") << int(Qt::Key_U) << false << false << QStringLiteral("abc\x1f");
    QTest::newRow("bold around the selection") << int(Qt::Key_B) << true << false << QStringLiteral("\x02" "abc\x02");
    QTest::newRow("colour around the selection") << int(Qt::Key_K) << true << false << QStringLiteral("\x03" "abc\x03");
    QTest::newRow("shift inserts a pair") << int(Qt::Key_U) << false << true << QStringLiteral("abc\x1f\x1f");
}

void EditFieldTest::control_code_keys() {
    QFETCH(int, key);
    QFETCH(bool, select_word);
    QFETCH(bool, shift);
    QFETCH(QString, expected);
    ManualClock clock;
    test::GuiClient g(clock);
    qt::EditField* edit = g.view(g.status())->edit();
    edit->setFocus();
    QTest::keyClicks(edit, "abc");
    if (select_word) edit->selectAll();
    Qt::KeyboardModifiers mods = Qt::ControlModifier;
    if (shift) mods |= Qt::ShiftModifier;
    QTest::keyClick(edit, static_cast<Qt::Key>(key), mods);
    QCOMPARE(edit->text(), expected);
    if (shift) QCOMPARE(edit->cursorPosition(), 4); // between the pair
    // Typing goes on at the caret the core placed.
    QTest::keyClicks(edit, "x");
    QVERIFY(edit->text().contains(QLatin1Char('x')));
}

void EditFieldTest::multi_line_paste_runs_each_line() {
    ManualClock clock;
    test::GuiClient g(clock);
    std::vector<std::string> ran;
    g.c.edit.run_line = [&](Client&, WindowRecord&, std::string_view line, int) { ran.emplace_back(line); };
    qt::EditField* edit = g.view(g.status())->edit();
    edit->setFocus();
    QTest::keyClicks(edit, "say ");
    QApplication::clipboard()->setText(QStringLiteral("one\r\ntwo\nthree"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(ran, (std::vector<std::string>{"say one", "two", "three"}));
}

QTEST_MAIN(EditFieldTest)
#include "edit_field_test.moc"
