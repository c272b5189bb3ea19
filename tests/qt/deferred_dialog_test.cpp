// Dialogs the core opens from inside a step of its loop (a socket handler,
// a posted command) show after the step, without a nested loop: while they
// are open the core still reads the server, and their answer is applied when
// they close.
#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include "config/settings_io.h"
#include "core/frame.h"
#include "frame_dialogs.h"
#include "linked_gui_fixture.h"
#include "setup_dialog.h"

using namespace orlo;

class DeferredDialogTest : public QObject {
    Q_OBJECT
public:
    DeferredDialogTest();

private slots:
    void init() { guard.start(15000); }
    void cleanup() { guard.stop(); }
    void server_is_read_while_a_message_box_shows();
    void setup_dialog_from_a_posted_command_leaves_the_loop_running();
    void connection_help_answer_is_saved_when_it_closes();
    void message_box_while_closing_shows_at_once();

private:
    QTimer guard;
};

using test::showing;

DeferredDialogTest::DeferredDialogTest() { test::reject_dialogs_on_timeout(guard, this); }

void DeferredDialogTest::server_is_read_while_a_message_box_shows() {
    test::LinkedGui link;
    link.g.host.ask_user = true;
    QVERIFY(link.connect());

    link.g.loop.post([&] { link.g.c.ui.message_box("Orlo", "shown from a step", MessageBoxIcon::Info); });
    QMessageBox* box = nullptr;
    QVERIFY(link.wait_for([&] { return (box = showing<QMessageBox>()) != nullptr; }));
    QCOMPARE(box->text(), QStringLiteral("shown from a step"));

    link.server.send(0, ":irc.test NOTICE me :read while the box shows\r\n");
    QVERIFY(link.wait_for([&] { return link.status_shows("read while the box shows"); }));
    QVERIFY(showing<QMessageBox>() == box);
    box->accept();
}

void DeferredDialogTest::setup_dialog_from_a_posted_command_leaves_the_loop_running() {
    test::LinkedGui link;
    link.g.host.ask_user = true;
    QVERIFY(link.connect());

    post_command(link.g.c, kCmdSetup);
    QVERIFY(link.wait_for([&] { return showing<qt::SetupDialog>() != nullptr; }));
    QVERIFY(link.g.c.frame.setup_dialog);
    post_command(link.g.c, kCmdSetup); // raises the open one
    link.server.send(0, ":irc.test NOTICE me :read while setup shows\r\n");
    QVERIFY(link.wait_for([&] { return link.status_shows("read while setup shows"); }));
    int open = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) open += qobject_cast<qt::SetupDialog*>(w) != nullptr && w->isVisible();
    QCOMPARE(open, 1);

    showing<qt::SetupDialog>()->reject();
    QVERIFY(!link.g.c.frame.setup_dialog);
}

// "Closing Link" before logon finished offers help topic 5; "don't show
// again" sets its bit in [wizard] once the box closes, not before.
void DeferredDialogTest::connection_help_answer_is_saved_when_it_closes() {
    test::LinkedGui link;
    link.g.host.ask_user = true;
    QVERIFY(link.connect());

    link.server.send(0, "ERROR :Closing Link: me[127.0.0.1] (testing)\r\n");
    link.server.close(0);
    qt::ConnectionHelpBox* box = nullptr;
    QVERIFY(link.wait_for([&] { return (box = showing<qt::ConnectionHelpBox>()) != nullptr; }));
    QVERIFY(!link.g.c.server.Connected && !link.g.c.server.Connecting);
    QCOMPARE(link.g.c.settings.wizard & 4, 0);

    auto* never = box->findChild<QCheckBox*>();
    QVERIFY(never != nullptr);
    never->setChecked(true);
    box->accept();
    QCOMPARE(link.g.c.settings.wizard & 4, 4);
    QVERIFY(link.g.dir.read("orlo.ini").find("warning=" + std::to_string(link.g.c.settings.wizard)) != std::string::npos);
}

// At shut-down the loop does not come round again: a failed save's box
// shows before the call returns.
void DeferredDialogTest::message_box_while_closing_shows_at_once() {
    ManualClock clock;
    test::GuiClient g(clock);
    g.host.ask_user = true;
    g.c.frame.closing = true;
    QString seen;
    QTimer::singleShot(0, this, [&] {
        if (auto* box = showing<QMessageBox>()) {
            seen = box->text();
            box->accept();
        }
    });
    g.c.ui.message_box("Orlo", "Settings not saved: disk full", MessageBoxIcon::Warning);
    QCOMPARE(seen, QStringLiteral("Settings not saved: disk full"));
    g.c.frame.closing = false;
}

QTEST_MAIN(DeferredDialogTest)
#include "deferred_dialog_test.moc"
