// The channel dialog and the list options as the desktop program shows
// them: opened after the replies arrive (the server is still read while they
// show), and what the user changes reaches the server when OK is pressed.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include "channel_info_dialog.h"
#include "commands/dispatcher.h"
#include "core/client.h"
#include "linked_gui_fixture.h"
#include "list_options_dialog.h"
#include "qt_text.h"
#include "user_info_dialog.h"

using namespace orlo;

// Each slot builds its own LinkedGui, a client linked to a test server. The constructor hands
// guard to test::reject_dialogs_on_timeout.
class ChannelInfoDialogTest : public QObject {
    Q_OBJECT
public:
    ChannelInfoDialogTest();

private slots:
    // Armed before every slot and stopped after, so the 30000 ms limit applies to each test on its
    // own.
    void init() { guard.start(30000); }
    void cleanup() { guard.stop(); }
    void channel_dialog_changes_reach_the_server();
    void cancel_sends_nothing();
    void list_options_start_the_listing();
    void user_info_shows_in_its_window();

private:
    QTimer guard;
};

using test::showing;

namespace {

// Logged on and in #orlo with a topic, +tn and a limit of 12.
bool join_orlo(test::LinkedGui& link) {
    // Fails early if the client cannot connect; otherwise connection 0 gets the welcome, the JOIN
    // echo and the 332 topic, in that order.
    if (!link.connect()) return false;
    const std::string me = link.g.c.settings.szNickName[0];
    link.server.send(0, ":irc.test 001 " + me + " :Welcome\r\n");
    link.server.send(0, ":" + me + "!u@h JOIN :#orlo\r\n");
    link.server.send(0, ":irc.test 332 " + me + " #orlo :old topic\r\n");
    // The window exists only after the JOIN is handled, so it is awaited before modes and limit
    // are written straight into the record.
    if (!link.wait_for([&] { return link.g.c.windows.exists("#orlo") != nullptr; })) return false;
    WindowRecord* w = link.g.c.windows.exists("#orlo");
    w->modes = "[+tnl 12]";
    w->limit = 12;
    // Returns true only once the 332 topic has landed, so callers start with topic, modes and
    // limit all in place.
    return link.wait_for([&] { return w->topic == "old topic"; });
}

// Accepts either CRLF or a bare LF ending, since only the sent command matters.
bool received(test::LinkedGui& link, const std::string& line) {
    return link.server.received(0).find(line + "\r\n") != std::string::npos ||
           link.server.received(0).find(line + "\n") != std::string::npos;
}

qt::ChannelDialog* open_channel_dialog(test::LinkedGui& link) {
    const std::string me = link.g.c.settings.szNickName[0];
    (void)docommand(link.g.c, link.g.c.windows.exists("#orlo")->hwnd, "/channel", {}, 0);
    // /channel first asks for the ban list with MODE +b; the two 367 entries and the 368 end
    // follow, after which the dialog should show.
    if (!link.wait_for([&] { return received(link, "MODE #orlo +b"); })) return nullptr;
    link.server.send(0, ":irc.test 367 " + me + " #orlo *!*@one.example op 1000000000\r\n");
    link.server.send(0, ":irc.test 367 " + me + " #orlo *!*@two.example op 1000000000\r\n");
    link.server.send(0, ":irc.test 368 " + me + " #orlo :End of Channel Ban List\r\n");
    qt::ChannelDialog* dialog = nullptr;
    (void)link.wait_for([&] { return (dialog = showing<qt::ChannelDialog>()) != nullptr; });
    return dialog;
}

} // namespace

ChannelInfoDialogTest::ChannelInfoDialogTest() { test::reject_dialogs_on_timeout(guard, this); }

void ChannelInfoDialogTest::channel_dialog_changes_reach_the_server() {
    test::LinkedGui link;
    link.g.host.ask_user = true;
    QVERIFY(join_orlo(link));
    qt::ChannelDialog* dialog = open_channel_dialog(link);
    QVERIFY(dialog != nullptr);

    QCOMPARE(dialog->windowTitle(), QStringLiteral("#orlo"));
    QCOMPARE(dialog->topic_edit()->text(), QStringLiteral("old topic"));
    // The boxes come from the modes "[+tnl 12]" and limit 12 set in join_orlo, and the ban list
    // from the two 367 replies.
    QVERIFY(dialog->flag_box('t')->isChecked());
    QVERIFY(dialog->flag_box('n')->isChecked());
    QVERIFY(!dialog->flag_box('m')->isChecked());
    QVERIFY(dialog->limit_box()->isChecked());
    QCOMPARE(dialog->limit_spin()->value(), 12);
    QVERIFY(!dialog->key_box()->isChecked());
    QCOMPARE(dialog->ban_list()->count(), 2);
    QVERIFY(dialog->ban_list()->item(0)->text().startsWith(QStringLiteral("*!*@one.example   (op, ")));

    // The server is still read while the dialog shows.
    link.server.send(0, ":irc.test NOTICE x :read while the dialog shows\r\n");
    QVERIFY(link.wait_for([&] { return link.status_shows("read while the dialog shows"); }));

    dialog->topic_edit()->setText(QStringLiteral("new topic"));
    dialog->flag_box('t')->setChecked(false);
    dialog->flag_box('m')->setChecked(true);
    dialog->key_box()->setChecked(true);
    dialog->key_edit()->setText(QStringLiteral("sesame"));
    dialog->limit_box()->setChecked(false);
    // Remove stays disabled until a ban is selected; removing the second entry leaves only
    // one.example.
    QVERIFY(!dialog->remove_button()->isEnabled());
    dialog->ban_list()->item(1)->setSelected(true);
    QVERIFY(dialog->remove_button()->isEnabled());
    QTest::mouseClick(dialog->remove_button(), Qt::LeftButton);
    QCOMPARE(dialog->ban_list()->count(), 1);
    dialog->accept();

    // On accept each change goes out on its own line: the removed ban as MODE -b, the new topic,
    // the flag changes combined as +m-t, the key, and the dropped limit; no line may end with
    // one.example.
    QVERIFY(link.wait_for([&] { return received(link, "MODE #orlo -b *!*@two.example"); }));
    for (const char* line : {"TOPIC #orlo :new topic", "MODE #orlo +m-t", "MODE #orlo +k sesame", "MODE #orlo -l"})
        QVERIFY2(received(link, line), line);
    QVERIFY(link.server.received(0).find("one.example\r\n") == std::string::npos);
}

void ChannelInfoDialogTest::cancel_sends_nothing() {
    test::LinkedGui link;
    link.g.host.ask_user = true;
    QVERIFY(join_orlo(link));
    qt::ChannelDialog* dialog = open_channel_dialog(link);
    QVERIFY(dialog != nullptr);
    dialog->topic_edit()->setText(QStringLiteral("never sent"));
    dialog->reject();
    (void)docommand(link.g.c, link.g.c.status_window()->hwnd, "/raw PING end", {}, 0);
    QVERIFY(link.wait_for([&] { return received(link, "PING end"); }));
    QVERIFY(link.server.received(0).find("never sent") == std::string::npos);
}

void ChannelInfoDialogTest::list_options_start_the_listing() {
    test::LinkedGui link;
    link.g.host.ask_user = true;
    QVERIFY(join_orlo(link));
    (void)docommand(link.g.c, link.g.c.status_window()->hwnd, "/list", {}, 0);
    qt::ListOptionsDialog* dialog = nullptr;
    QVERIFY(link.wait_for([&] { return (dialog = showing<qt::ListOptionsDialog>()) != nullptr; }));
    QCOMPARE(dialog->min_spin()->value(), link.g.c.settings.listmin);
    // Opening the options must not send LIST; accept sends it and stores the new minimum in
    // settings.listmin.
    QVERIFY(link.server.received(0).find("LIST") == std::string::npos);
    dialog->min_spin()->setValue(1);
    dialog->include_edit()->setText(QStringLiteral("Orlo"));
    dialog->accept();
    QVERIFY(link.wait_for([&] { return received(link, "LIST"); }));
    QCOMPARE(link.g.c.settings.listmin, 1);

    const std::string me = link.g.c.settings.szNickName[0];
    link.server.send(0, ":irc.test 321 " + me + " Channel :Users Name\r\n");
    link.server.send(0, ":irc.test 322 " + me + " #orlo 2 :home\r\n");
    link.server.send(0, ":irc.test 322 " + me + " #other 9 :elsewhere\r\n");
    link.server.send(0, ":irc.test 323 " + me + " :End of LIST\r\n");
    // Both 322 replies are counted as received, but the list window holds only #orlo, the one
    // matching "Orlo", as name, users and topic separated by tabs.
    QVERIFY(link.wait_for([&] { return !link.g.c.listing.InListing && link.g.c.listing.received == 2; }));
    const WindowRecord* list = link.g.c.windows.exists("Channels List");
    QVERIFY(list != nullptr);
    QCOMPARE(list->items.size(), std::size_t{1});
    QCOMPARE(list->items.begin()->text, std::string(" #orlo\t2\thome"));
}

void ChannelInfoDialogTest::user_info_shows_in_its_window() {
    test::LinkedGui link;
    link.g.host.ask_user = true;
    QVERIFY(join_orlo(link));
    const std::string me = link.g.c.settings.szNickName[0];
    (void)docommand(link.g.c, link.g.c.status_window()->hwnd, "/uwho bob", {}, 0);
    QVERIFY(link.wait_for([&] { return received(link, "WHOIS bob"); }));
    link.server.send(0, ":irc.test 311 " + me + " bob ~b pc.example * :Bob Example\r\n");
    link.server.send(0, ":irc.test 318 " + me + " bob :End of WHOIS list\r\n");
    qt::UserInfoDialog* info = nullptr;
    QVERIFY(link.wait_for([&] { return (info = showing<qt::UserInfoDialog>()) != nullptr; }));
    // The 311 address and real name fill the dialog after the 318 end; the status window must not
    // show them as well.
    QCOMPARE(info->text(), QStringLiteral("Address: ~b@pc.example\nName: Bob Example"));
    QVERIFY(!link.status_shows("Bob Example"));
    info->reject();
}

QTEST_MAIN(ChannelInfoDialogTest)
#include "channel_info_dialog_test.moc"
