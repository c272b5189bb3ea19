// The edit line as typed into: Enter takes the line into the history, Up
// and Down recall it, Ctrl+letter inserts control codes at the caret or
// around the selection, a pasted text of several lines runs line by line.
// With the multi-line edit box a channel's edit line has two wrapping lines
// and Enter before the end breaks the line. Function keys and Ctrl+Space
// work from any part of a window.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QtTest>
#include <fstream>

#include "display/print.h"
#include "display/window_events.h"
#include "edit_field.h"
#include "gui_fixture.h"
#include "irc/nick_list.h"
#include "nick_list_view.h"
#include "options_dialog.h"
#include "script/alias_files.h"
#include "text_view.h"

using namespace orlo;

// Qt Test runs each private slot below as a separate test case, and because control_code_keys_data
// is named after control_code_keys, it supplies that test's rows, so control_code_keys runs once
// per row.
class EditFieldTest : public QObject {
    Q_OBJECT
private slots:
    void history_recall();
    void control_code_keys_data();
    void control_code_keys();
    void multi_line_paste_runs_each_line();
    void typing_stops_at_the_limit_pasting_does_not();
    void multi_line_edit_box();
    void options_dialog_relays_open_edit_lines();
    void function_keys_run_their_aliases();
    void ctrl_space_activates_the_next_channel();
    void nick_list_enter_and_double_click_run_the_click_command();
    void shift_tab_moves_between_list_and_edit_line();
    void keys_reach_a_window_without_edit_line_or_list();
};

namespace {

// Copies only the text of each history entry, in the order the window stores them, so a test can
// compare the whole history against one vector literal.
std::vector<std::string> history_of(const WindowRecord& w) {
    std::vector<std::string> out;
    for (const DisplayLine& line : w.history) out.push_back(line.text);
    return out;
}

// Counts lines that contain the text anywhere, not lines equal to it, so a line holding the text
// twice still counts once.
int count_shown(const WindowRecord& w, std::string_view text) {
    int n = 0;
    for (const DisplayLine& line : w.lines)
        if (line.text.find(text) != std::string::npos) ++n;
    return n;
}

bool shows(const WindowRecord& w, std::string_view text) { return count_shown(w, text) > 0; }

// Writes an alias file into the client's Orlo directory and loads it.
bool load_aliases(test::GuiClient& g, std::string_view text) {
    const std::string path = g.c.paths.szPATH + "keys.txt";
    // The unnamed stream is flushed and closed at the end of this statement, so the file is
    // complete before loadalias reads it.
    std::ofstream(path) << text;
    return loadalias(g.c, path) != nullptr;
}

} // namespace

void EditFieldTest::history_recall() {
    ManualClock clock;
    test::GuiClient g(clock);
    std::vector<std::string> ran;
    // Lines entered are recorded rather than run, so the test sees exactly what Enter passes on;
    // the window and the last argument are ignored.
    g.c.edit.run_line = [&](Client&, WindowRecord&, std::string_view line, int) { ran.emplace_back(line); };
    WindowRecord& w = g.status();
    qt::EditField* edit = g.view(w)->edit();
    QVERIFY(edit != nullptr);
    edit->setFocus();

    // "first" is entered twice on purpose, to check that a repeated line is not stored twice;
    // after each Return the edit line must be empty.
    for (const char* typed : {"first", "second", "first"}) {
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(edit->text(), QString());
    }
    QCOMPARE(ran, (std::vector<std::string>{"first", "second", "first"}));
    // A line typed again moves to the end instead of being kept twice.
    QCOMPARE(history_of(w), (std::vector<std::string>{"second", "first"}));

    // "draft" is typed but not entered, so recall starts with unsent text in the field.
    QTest::keyClicks(edit, "draft");
    // Up walks from newest to oldest: first, then second. Down then returns to first and, one step
    // further, to the draft.
    QTest::keyClick(edit, Qt::Key_Up);
    QCOMPARE(edit->text(), QStringLiteral("first"));
    QTest::keyClick(edit, Qt::Key_Up);
    QCOMPARE(edit->text(), QStringLiteral("second"));
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Down);
    // The text being typed when recall started comes back last.
    QCOMPARE(edit->text(), QStringLiteral("draft"));
    // One Down past the draft leaves the field empty.
    QTest::keyClick(edit, Qt::Key_Down);
    QCOMPARE(edit->text(), QString());
}

// Each row gives the Ctrl key, whether all of "abc" is selected first, whether Shift is held, and
// the text expected afterwards.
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
    // With Shift, two codes are inserted and the caret sits between them: "abc" is 3 characters,
    // the first code is at index 3, so the caret is at 4.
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
    // The key column is stored as int, so it is cast back to Qt::Key here.
    QTest::keyClick(edit, static_cast<Qt::Key>(key), mods);
    QCOMPARE(edit->text(), expected);
    if (shift) QCOMPARE(edit->cursorPosition(), 4); // between the pair
    // Typing goes on at the caret the core placed.
    QTest::keyClicks(edit, "x");
    // Only checks that the typed x arrived, not where it landed relative to the codes.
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
    // The clipboard mixes CRLF and LF line ends; both must split, and the first piece joins the
    // "say " already typed.
    QApplication::clipboard()->setText(QStringLiteral("one\r\ntwo\nthree"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(ran, (std::vector<std::string>{"say one", "two", "three"}));
}

void EditFieldTest::typing_stops_at_the_limit_pasting_does_not() {
    ManualClock clock;
    test::GuiClient g(clock);
    qt::EditField* edit = g.view(g.status())->edit();
    edit->setFocus();
    // Starts one character below the limit: "b" reaches the limit and "c" is dropped, so the text
    // ends in "ab".
    edit->setText(QString(static_cast<int>(kEditTypingMax) - 1, QLatin1Char('a')));
    QTest::keyClicks(edit, "bc");
    QCOMPARE(edit->text().size(), static_cast<qsizetype>(kEditTypingMax));
    QVERIFY(edit->text().endsWith(QStringLiteral("ab")));
    // A typed key may replace a selection even at the limit.
    edit->selectAll();
    QTest::keyClicks(edit, "z");
    QCOMPARE(edit->text(), QStringLiteral("z"));
    // A pasted line is not held to the typing limit.
    edit->setText(QString(static_cast<int>(kEditTypingMax), QLatin1Char('a')));
    QApplication::clipboard()->setText(QStringLiteral("xyz"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text().size(), static_cast<qsizetype>(kEditTypingMax) + 3);
}

void EditFieldTest::multi_line_edit_box() {
    ManualClock clock;
    test::GuiClient g(clock);
    // The option is set before the channel is opened, so the channel's edit line is created
    // multi-line.
    g.c.settings.mleb = 1;
    std::vector<std::string> ran;
    g.c.edit.run_line = [&](Client&, WindowRecord&, std::string_view line, int) { ran.emplace_back(line); };
    WindowRecord& chan = g.open("#orlo", WindowKind::Channel);
    qt::EditField* edit = g.view(chan)->edit();
    qt::EditField* single = g.view(g.status())->edit();
    QVERIFY(edit->multi_line());
    QCOMPARE(edit->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // The status window keeps one line; the channel's is one line higher.
    QVERIFY(!single->multi_line());
    QCOMPARE(single->lineWrapMode(), QPlainTextEdit::NoWrap);
    // The multi-line field is exactly one line spacing of its own font taller than the single-line
    // one.
    QCOMPARE(edit->height(), single->height() + edit->fontMetrics().lineSpacing());

    edit->setFocus();
    QTest::keyClicks(edit, "helloworld");
    // Caret 5 lies between "hello" and "world"; Return there breaks the text into two lines and
    // runs nothing.
    edit->setCursorPosition(5);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->text(), QStringLiteral("hello\nworld"));
    QVERIFY(ran.empty());
    // Up moves the caret to the first line instead of recalling.
    QTest::keyClick(edit, Qt::Key_Up);
    QCOMPARE(edit->text(), QStringLiteral("hello\nworld"));
    // The first line "hello" is 5 characters long, so any caret on it is at most 5.
    QVERIFY(edit->cursorPosition() <= 5);
    edit->moveCursor(QTextCursor::End);
    // Return with the caret at the end runs each line of the box on its own, then clears the box.
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(ran, (std::vector<std::string>{"hello", "world"}));
    QCOMPARE(edit->text(), QString());

    // The status window recalls its history with Up even so.
    single->setFocus();
    QTest::keyClicks(single, "status line");
    QTest::keyClick(single, Qt::Key_Return);
    QTest::keyClick(single, Qt::Key_Up);
    QCOMPARE(single->text(), QStringLiteral("status line"));

    // Without the option the edit line goes back to one line.
    g.c.settings.mleb = 0;
    // The setting was changed directly, not through the dialog, so the field is told to re-read
    // the options.
    edit->follow_options();
    QVERIFY(!edit->multi_line());
    QCOMPARE(edit->height(), single->height());
    QTest::keyClicks(edit, "abc");
    edit->setCursorPosition(1);
    // Back on one line, Return in the middle runs the whole line "abc" instead of breaking it.
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(ran.back(), std::string("abc"));
}

void EditFieldTest::options_dialog_relays_open_edit_lines() {
    ManualClock clock;
    test::GuiClient g(clock);
    WindowRecord& query = g.open("bob", WindowKind::Query);
    qt::EditField* edit = g.view(query)->edit();
    // The single-line height is taken before the option is turned on, so it can be compared
    // afterwards.
    const int one_line = edit->height();
    QVERIFY(!edit->multi_line());

    g.frame.open_options();
    qt::OptionsDialog* dialog = g.frame.options_dialog();
    QVERIFY(dialog != nullptr);
    auto* box = qobject_cast<QCheckBox*>(dialog->control("mleb"));
    QVERIFY(box != nullptr);
    box->setChecked(true);
    dialog->accept();
    // Lets the dialog's accepted settings reach the open query window before its edit line is
    // checked.
    test::GuiClient::settle();
    QCOMPARE(g.c.settings.mleb, 1);
    QVERIFY(edit->multi_line());
    QCOMPARE(edit->height(), one_line + edit->fontMetrics().lineSpacing());
}

void EditFieldTest::function_keys_run_their_aliases() {
    ManualClock clock;
    test::GuiClient g(clock);
    // Three aliases, one per line: plain F3, and sF3 and cF4, which the keys below pair with Shift
    // and Ctrl; $active must expand to the channel's name.
    QVERIFY(load_aliases(g, "F3 echo pressed F3 in $active\nsF3 echo pressed sF3\ncF4 echo pressed cF4\n"));
    WindowRecord& chan = g.open("#orlo", WindowKind::Channel);
    qt::ChildWindow* view = g.view(chan);

    // One key press: the widget that gets focus and the key, the modifiers, and the text the
    // window must show afterwards.
    struct Key {
        QWidget* where;
        Qt::KeyboardModifiers mods;
        Qt::Key key;
        const char* shown;
    };
    const Key keys[] = {
        {view->edit(), Qt::NoModifier, Qt::Key_F3, "pressed F3 in #orlo"},
        {view->edit(), Qt::ShiftModifier, Qt::Key_F3, "pressed sF3"},
        {view->text(), Qt::ControlModifier, Qt::Key_F4, "pressed cF4"},
    };
    for (const Key& k : keys) {
        k.where->setFocus();
        QTest::keyClick(k.where, k.key, k.mods);
        QVERIFY2(shows(chan, k.shown), k.shown);
    }
    // The key is not typed into the edit line.
    QCOMPARE(view->edit()->text(), QString());
}

void EditFieldTest::ctrl_space_activates_the_next_channel() {
    ManualClock clock;
    test::GuiClient g(clock);
    WindowRecord& a = g.open("#a", WindowKind::Channel);
    WindowRecord& b = g.open("#b", WindowKind::Channel);
    // The channel opened last is the active one.
    QCOMPARE(g.c.windows.CActive, b.hwnd);
    qt::EditField* edit = g.view(b)->edit();
    edit->setFocus();
    // With two channels open, Ctrl+Space must make the other one, #a, active.
    QTest::keyClick(edit, Qt::Key_Space, Qt::ControlModifier);
    test::GuiClient::settle();
    QCOMPARE(g.c.windows.CActive, a.hwnd);
    // Both the core's active window and the MDI area's active subwindow must follow.
    QCOMPARE(g.frame.area()->activeSubWindow(), g.frame.child_frame(a.hwnd));
    QCOMPARE(edit->text(), QString());
}

void EditFieldTest::nick_list_enter_and_double_click_run_the_click_command() {
    ManualClock clock;
    test::GuiClient g(clock);
    // $1 is expected to become the nick of the row acted on, as the "clicked carol" and "clicked
    // bob" checks show.
    g.c.settings.clicks.nicklist = "/echo clicked $1";
    WindowRecord& chan = g.open("#orlo", WindowKind::Channel);
    chan.items.aline("bob", false, kMember);
    chan.items.aline("carol", false, kMember);
    qt::ChildWindow* view = g.view(chan);
    // Rows were added straight to chan.items, so the view is told to rebuild its list from them.
    view->items_changed();
    qt::NickListView* list = view->list();
    list->setFocus();
    // Enter without a selection only beeps.
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(count_shown(chan, "clicked"), 0);

    // Row 1 is carol, the second nick added.
    list->selectionModel()->select(list->rows().index(1), QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(count_shown(chan, "clicked carol"), 1);
    // Row 0 is bob; its centre is where the mouse clicks below.
    const QRect first = list->visualRect(list->rows().index(0));
    // A double-click arrives as a click followed by the double-click event.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first.center());
    // Exactly once: the single click alone must not run the command, only the double-click does.
    QCOMPARE(count_shown(chan, "clicked bob"), 1);
}

void EditFieldTest::shift_tab_moves_between_list_and_edit_line() {
    ManualClock clock;
    test::GuiClient g(clock);
    WindowRecord& chan = g.open("#orlo", WindowKind::Channel);
    qt::ChildWindow* view = g.view(chan);
    g.frame.activateWindow();
    // The frame must be the active window before focus changes can be checked.
    QVERIFY(QTest::qWaitForWindowActive(&g.frame));
    view->edit()->setFocus();
    QCOMPARE(QApplication::focusWidget(), view->edit());
    // Qt reports Shift+Tab as Key_Backtab, so that is the key sent, with Shift held.
    QTest::keyClick(view->edit(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), view->list());
    QTest::keyClick(view->list(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), view->edit());
}

void EditFieldTest::keys_reach_a_window_without_edit_line_or_list() {
    ManualClock clock;
    test::GuiClient g(clock);
    QVERIFY(load_aliases(g, "F6 echo pressed F6\n"));
    WindowRecord& text = g.open("@text", WindowKind::CustomText);
    // A custom text window has no edit line, so the key has to land on some other widget.
    QVERIFY(!text.has_edit);
    g.frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&g.frame));
    // Activating the subwindow and settling lets the focus move into it before it is read.
    g.frame.area()->setActiveSubWindow(g.frame.child_frame(text.hwnd));
    test::GuiClient::settle();
    // The key goes where the focus is when the window is active.
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus != nullptr);
    QTest::keyClick(focus, Qt::Key_F6);
    QVERIFY(shows(text, "pressed F6"));

    // Up and Down scroll the finger window by a line.
    WindowRecord& finger = g.open("Finger Window", WindowKind::Finger);
    g.frame.area()->setActiveSubWindow(g.frame.child_frame(finger.hwnd));
    test::GuiClient::settle();
    // A hundred lines give the window room to scroll; after printing it sits at the newest line.
    for (int i = 0; i < 100; ++i) Print(g.c, &finger, "line " + std::to_string(i), 1);
    const int newest = finger.scrollmax;
    QCOMPARE(finger.scrollpos, newest);
    // Each arrow key moves the scroll position by exactly one line.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(finger.scrollpos, newest - 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(finger.scrollpos, newest);
}

// QTEST_MAIN supplies main, which creates the application and runs every test slot; the moc
// include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(EditFieldTest)
#include "edit_field_test.moc"
