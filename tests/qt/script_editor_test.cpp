// Tools > Aliases: the alias files as text, edits kept across switching
// files, OK writing them (and the variables) to disk where the aliases run
// from, Cancel reverting, Load and Unload changing the [afiles] list.
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <fstream>
#include <sstream>

#include "commands/dispatcher.h"
#include "gui_fixture.h"
#include "remote/remote_file.h"
#include "script/alias_files.h"
#include "script/script_editing.h"
#include "script/variables.h"
#include "script_editor.h"

using namespace orlo;

class ScriptEditorTest : public QObject {
    Q_OBJECT
private slots:
    void edits_two_files_and_saves();
    void cancel_reverts_and_load_unload();
};

namespace {

// Reads the file as it now stands on disk, so the checks below see what OK wrote rather than what
// the alias state holds in memory.
std::string read_file(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Loaded {
    std::string one, two;
};

// Writes two alias files in the two layouts the loader takes, plain lines and an [aliases] section
// of n-numbered entries, plus remote.ini holding %count 3, then loads them; one.txt is loaded
// first, which is why the editor opens on it at index 0.
Loaded load_two(test::GuiClient& g) {
    Loaded paths{g.dir.path() + "/one.txt", g.dir.path() + "/two.ini"};
    g.dir.write("one.txt", "hi echo hello\n");
    g.dir.write("two.ini", "[aliases]\nn0=bye echo goodbye\n");
    g.dir.write("remote.ini", "[variables]\nn0=%count 3\n");
    loadalias(g.c, paths.one);
    loadalias(g.c, paths.two);
    loadremotes(g.c);
    return paths;
}

} // namespace

void ScriptEditorTest::edits_two_files_and_saves() {
    ManualClock clock;
    test::GuiClient g(clock);
    const Loaded paths = load_two(g);
    g.frame.open_script_editor();
    qt::ScriptEditor* editor = g.frame.script_editor();
    QVERIFY(editor != nullptr);
    QCOMPARE(editor->files()->count(), 2);
    QCOMPARE(editor->files()->currentIndex(), 0);
    QCOMPARE(editor->alias_edit()->toPlainText(), QStringLiteral("hi echo hello\n"));

    // Switching files keeps each file's edit; the first file's text, set here without a final
    // newline, reads back with one when that file is chosen again.
    editor->alias_edit()->setPlainText(QStringLiteral("hi echo hello from the editor"));
    editor->files()->setCurrentIndex(1);
    QCOMPARE(editor->alias_edit()->toPlainText(), QStringLiteral("bye echo goodbye\n"));
    editor->alias_edit()->setPlainText(QStringLiteral("bye echo see you\nnew echo brand new"));
    editor->files()->setCurrentIndex(0);
    QCOMPARE(editor->alias_edit()->toPlainText(), QStringLiteral("hi echo hello from the editor\n"));
    editor->variables_edit()->setPlainText(QStringLiteral("%count 4\n%name orlo\n"));

    // OK writes every file: one.txt as plain lines, two.ini with the added alias as n1 after the
    // existing n0, and the variables into remote.ini, whose %count also changes in memory from 3
    // to 4.
    editor->accept();
    test::GuiClient::settle();
    QCOMPARE(read_file(paths.one), std::string("hi echo hello from the editor\n"));
    QVERIFY(read_file(paths.two).find("n1=new echo brand new") != std::string::npos);
    QVERIFY(read_file(g.dir.path() + "/remote.ini").find("%name orlo") != std::string::npos);
    QCOMPARE(getvar(g.c, "%count"), std::optional<std::string>("4"));

    WindowRecord& status = g.status();
    // Running the newly added alias prints its text in the status window, so the saved aliases are
    // the ones in use.
    docommand(g.c, status.hwnd, "/new", "", 0);
    QCOMPARE(status.lines.back().text, std::string("brand new"));
}

void ScriptEditorTest::cancel_reverts_and_load_unload() {
    ManualClock clock;
    test::GuiClient g(clock);
    const Loaded paths = load_two(g);
    g.dir.write("three.txt", "three echo 3\n");

    g.frame.open_script_editor();
    qt::ScriptEditor* editor = g.frame.script_editor();
    editor->alias_edit()->setPlainText(QStringLiteral("hi echo changed"));
    editor->files()->setCurrentIndex(1); // the change is now in the file, in memory
    // Cancel must undo the change already written into the in-memory file by switching away,
    // restoring its text and clearing its modified flag.
    editor->reject();
    test::GuiClient::settle();
    QCOMPARE(alias_text(*getaaddr(g.c, paths.one)), std::string("hi echo hello\n"));
    QVERIFY(!getaaddr(g.c, paths.one)->modified);

    g.frame.open_script_editor();
    editor = g.frame.script_editor();
    // Loading a file adds it as the third entry, selects it, shows its text and records it in
    // [afiles] as n2, after the two files already listed.
    editor->load_file(g.dir.path() + "/three.txt");
    QCOMPARE(editor->files()->count(), 3);
    QCOMPARE(editor->files()->currentText(), QString::fromStdString(g.dir.path() + "/three.txt"));
    QCOMPARE(editor->alias_edit()->toPlainText(), QStringLiteral("three echo 3\n"));
    QVERIFY(g.c.profile.gpps("afiles", "n2", "", g.c.paths.szINI).find("three.txt") != std::string::npos);

    editor->files()->setCurrentIndex(0);
    // Unloading the selected first file drops it from memory and renumbers [afiles], so two.ini is
    // now listed as n0.
    editor->findChild<QPushButton*>(QStringLiteral("unload"))->click();
    QCOMPARE(editor->files()->count(), 2);
    QVERIFY(getaaddr(g.c, paths.one) == nullptr);
    QVERIFY(g.c.profile.gpps("afiles", "n0", "", g.c.paths.szINI).find("two.ini") != std::string::npos);

    editor->load_file(g.dir.path() + "/missing.txt"); // a warning; nothing changes
    QCOMPARE(editor->files()->count(), 2);
    editor->close();
}

QTEST_MAIN(ScriptEditorTest)
#include "script_editor_test.moc"
