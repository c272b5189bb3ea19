// The setup dialog writes what the core reads: a client started afresh on
// the same Orlo directory finds the identity, the server list and the
// chosen server the dialog saved.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

#include "config/settings_io.h"
#include "core/startup.h"
#include "gui_fixture.h"
#include "net/connection.h"
#include "net/server_list.h"
#include "options_dialog.h"
#include "platform/account.h"
#include "setup_dialog.h"

using namespace orlo;

class SetupDialogTest : public QObject {
    Q_OBJECT
private slots:
    void saved_identity_and_servers_load_again();
    void opens_on_the_asked_page();
    void options_are_saved_through_the_option_lines();
    void fresh_identity_comes_from_the_account();
    void connect_names_each_missing_detail();
    void reconnect_box_reads_and_writes_the_option();
    void missing_details_follow_the_fields();
};

namespace {

// Finds a line edit by object name; if none exists, QVERIFY2 fails the test with the name as its
// message and returns before setText, so a null edit is never used.
void type_into(QWidget& dialog, const char* name, const QString& text) {
    auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
    QVERIFY2(edit != nullptr, name);
    edit->setText(text);
}

// A fresh client's view of the Orlo directory the dialog wrote to.
struct Loaded {
    Settings settings;
    ServerList servers;
    ServerTarget target;
};

// Reads the directory back as a freshly started client would, with a new ProfileStore and paths
// made from the directory alone, so nothing in the running client's memory is consulted. The
// settings load first because the servers file name and the host entry come from them.
Loaded load_again(const std::string& dir) {
    Loaded l;
    ProfileStore store;
    const ConfigPaths paths = make_config_paths(dir);
    // A fixed seed keeps the port draw the same on every run.
    std::mt19937 rng(1);
    (void)loadini(l.settings, store, paths);
    (void)take_host_entry(l.settings, l.target, random_port_draw(rng));
    loadservers(l.servers, store, l.settings.szServersFile);
    return l;
}

} // namespace

void SetupDialogTest::saved_identity_and_servers_load_again() {
    ManualClock clock;
    test::GuiClient g(clock);
    qt::SetupDialog dialog(g.c);
    type_into(dialog, "fullname", QStringLiteral("Ada Lovelace"));
    type_into(dialog, "email", QStringLiteral("ada@example.org"));
    type_into(dialog, "nick", QStringLiteral("ada"));
    type_into(dialog, "altnick", QStringLiteral("ada_"));
    // Three servers are added, the third is deleted and the second is replaced with port 7001
    // instead of 7000, so only Home and the changed Work entry should reach the servers file, in
    // that order.
    dialog.add_server({"Home", "irc.home.test", "6667,6668", "", "Home"});
    dialog.add_server({"Work", "irc.work.test", "7000", "secret", "Office"});
    dialog.add_server({"Spare", "irc.spare.test", "", "", ""});
    dialog.delete_server(2);
    dialog.replace_server(1, {"Work", "irc.work.test", "7001", "secret", "Office"});
    dialog.select_server(1);
    dialog.apply();

    const Loaded l = load_again(g.dir.path());
    QCOMPARE(l.settings.szUser, std::string("Ada Lovelace"));
    QCOMPARE(l.settings.szEmail, std::string("ada@example.org"));
    QCOMPARE(l.settings.szNickName[0], std::string("ada"));
    QCOMPARE(l.settings.szNickName[1], std::string("ada_"));
    std::vector<std::string> entries;
    for (const DisplayLine& line : l.servers.servers) entries.push_back(line.text);
    QCOMPARE(entries, (std::vector<std::string>{format_server_entry({"Home", "irc.home.test", "6667,6668", "", "Home"}),
                                                format_server_entry({"Work", "irc.work.test", "7001", "secret", "Office"})}));
    // The chosen entry is the server the next connect uses.
    QCOMPARE(l.target.szHostName, std::string("irc.work.test"));
    QCOMPARE(l.target.Port, 7001);
    QCOMPARE(l.target.szPassword, std::string("secret"));
    // Apply also updates the running client's target, not only the files on disk.
    QCOMPARE(g.c.server.target.szHostName, std::string("irc.work.test"));
}

void SetupDialogTest::opens_on_the_asked_page() {
    ManualClock clock;
    test::GuiClient g(clock);
    qt::SetupDialog dialog(g.c);
    // Each pair is a page asked for and the page expected: 1, 3 and 4 open as asked, 9 is held to
    // the last page, 4, and 0 is raised to the first, 1.
    for (const auto& [asked, shown] : std::vector<std::pair<int, int>>{{1, 1}, {3, 3}, {4, 4}, {9, 4}, {0, 1}}) {
        dialog.open_on(asked, "why");
        QCOMPARE(dialog.current_page(), shown);
    }
}

void SetupDialogTest::options_are_saved_through_the_option_lines() {
    ManualClock clock;
    test::GuiClient g(clock);
    qt::OptionsDialog dialog(g.c);
    auto* tabtop = qobject_cast<QCheckBox*>(dialog.control("tabtop"));
    auto* sbbs = qobject_cast<QSpinBox*>(dialog.control("sbbs"));
    QVERIFY(tabtop != nullptr && sbbs != nullptr);
    tabtop->setChecked(true);
    sbbs->setValue(2500);
    sbbs->setValue(99999); // held to the dialog's range
    dialog.apply();
    // Reloaded, the 99999 typed into the spin box reads as 30000, the top of its range, and the
    // checked box as 1.
    const Loaded l = load_again(g.dir.path());
    QCOMPARE(l.settings.tabtop, 1);
    QCOMPARE(l.settings.sbbs, 30000);
}

void SetupDialogTest::fresh_identity_comes_from_the_account() {
    ManualClock clock;
    test::GuiClient g(clock);
    // The suggestions come from the current account: nick and ident user are the login, the full
    // name is the account's full name or the login when that is empty, and the e-mail address is
    // login@host.
    const AccountInfo account = current_account();
    // An empty login would let the comparisons below pass on empty fields, so it is ruled out
    // first.
    QVERIFY(!account.login.empty());
    qt::SetupDialog dialog(g.c);
    const auto field = [&](const char* name) { return dialog.findChild<QLineEdit*>(QString::fromLatin1(name))->text(); };
    QCOMPARE(field("nick"), QString::fromStdString(account.login));
    QCOMPARE(field("identuser"), QString::fromStdString(account.login));
    QCOMPARE(field("fullname"), QString::fromStdString(account.full_name.empty() ? account.login : account.full_name));
    QCOMPARE(field("email"), QString::fromStdString(account.login + "@" + account.host));
    // The suggestions can be changed before they are saved; the start-up
    // choice is in the dialog itself.
    type_into(dialog, "email", QStringLiteral("me@example.org"));
    auto* at_start = dialog.findChild<QCheckBox*>(QStringLiteral("showatstart"));
    // Show-at-start is checked by default; unchecking it saves pusd as 0.
    QVERIFY(at_start != nullptr && at_start->isChecked());
    at_start->setChecked(false);
    dialog.apply();
    const Loaded l = load_again(g.dir.path());
    QCOMPARE(l.settings.szEmail, std::string("me@example.org"));
    QCOMPARE(l.settings.szNickName[0], account.login);
    QCOMPARE(l.settings.pusd, 0);
    // A typed identity is kept as it is.
    g.c.settings.szNickName[0] = "typed";
    // A new dialog reads the client's settings again: the nick set directly is shown instead of
    // the account login, and the box stays unchecked because the earlier apply turned the option
    // off.
    qt::SetupDialog again(g.c);
    QCOMPARE(again.findChild<QLineEdit*>(QStringLiteral("nick"))->text(), QStringLiteral("typed"));
    QVERIFY(!again.findChild<QCheckBox*>(QStringLiteral("showatstart"))->isChecked());
}

void SetupDialogTest::connect_names_each_missing_detail() {
    ManualClock clock;
    test::GuiClient g(clock);
    qt::SetupDialog dialog(g.c);
    // The dialog is shown so that isVisible can tell whether Connect closed it.
    dialog.show();
    type_into(dialog, "email", QString());
    type_into(dialog, "nick", QString());
    while (dialog.server_count() > 0) dialog.delete_server(0);
    // The client's target is cleared as well as the list, and the reason then names the server.
    g.c.server.target = {};
    // With the e-mail, the nickname and the server all missing, Connect keeps the dialog open,
    // requests no connection and names all three in one sentence, in that order.
    dialog.findChild<QPushButton*>(QStringLiteral("connect"))->click();
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.connect_requested());
    QCOMPARE(dialog.reason(), QStringLiteral("To connect, fill in the e-mail address, the nickname and the server."));
    type_into(dialog, "email", QStringLiteral("me@example.org"));
    type_into(dialog, "nick", QStringLiteral("me"));
    // Once all three are filled in, the same click requests the connection and hides the dialog.
    dialog.add_server({"Home", "irc.home.test", "6667", "", ""});
    dialog.findChild<QPushButton*>(QStringLiteral("connect"))->click();
    QVERIFY(dialog.connect_requested());
    QVERIFY(!dialog.isVisible());
}

void SetupDialogTest::reconnect_box_reads_and_writes_the_option() {
    ManualClock clock;
    test::GuiClient g(clock);
    // Both starting values are tried, so the box is flipped on once and off once.
    for (const int before : {0, 1}) {
        g.c.settings.rcod = before;
        qt::SetupDialog dialog(g.c);
        auto* box = dialog.findChild<QCheckBox*>(QStringLiteral("reconnect"));
        QVERIFY(box != nullptr);
        // On the first page, beside the servers and the identity.
        QVERIFY(dialog.findChild<QTabWidget*>()->widget(0)->isAncestorOf(box));
        QCOMPARE(box->isChecked(), before != 0);
        box->setChecked(before == 0);
        dialog.apply();
        // The flipped value is checked both in the running client and as a fresh client reads it
        // from disk.
        QCOMPARE(g.c.settings.rcod, before == 0 ? 1 : 0);
        QCOMPARE(load_again(g.dir.path()).settings.rcod, before == 0 ? 1 : 0);
    }
}

// Opened because details are missing, the dialog's message follows what
// its fields hold: it names what is still missing as the user fills the
// fields in and adds a server, and goes once nothing is; emptied again, a
// field is named again.
void SetupDialogTest::missing_details_follow_the_fields() {
    ManualClock clock;
    test::GuiClient g(clock);
    // The name and e-mail are set, but the nickname, the server list and the target are empty, so
    // only the nickname and the server can be missing.
    g.c.settings.szUser = "Ann Example";
    g.c.settings.szEmail = "me@example.org";
    g.c.settings.szNickName[0].clear();
    g.c.server.servers.servers.freelines();
    g.c.server.target = {};
    qt::SetupDialog dialog(g.c);
    QCOMPARE(dialog.server_count(), 0);
    type_into(dialog, "nick", QString()); // no suggestion from the account
    dialog.open_on(1, missing_details_reason(g.c)); // as the core opens it
    dialog.show();
    // The e-mail address is present, so only the nickname and the server are named.
    QCOMPARE(dialog.reason(), QStringLiteral("To connect, fill in the nickname and the server."));
    auto* reason = dialog.findChild<QLabel*>(QStringLiteral("reason"));
    QVERIFY(reason != nullptr && reason->isVisible());

    type_into(dialog, "nick", QStringLiteral("me"));
    // Each field is dropped from the message as soon as it is filled, without pressing Connect.
    QCOMPARE(dialog.reason(), QStringLiteral("To connect, fill in the server."));
    dialog.add_server({"Home", "irc.home.test", "6667", "", ""});
    // With nothing missing, the reason is empty and its label is hidden.
    QCOMPARE(dialog.reason(), QString());
    QVERIFY(!reason->isVisible());
    // Emptying the e-mail names it again; restoring it and deleting the only server brings back
    // the server alone.
    type_into(dialog, "email", QString());
    QCOMPARE(dialog.reason(), QStringLiteral("To connect, fill in the e-mail address."));
    type_into(dialog, "email", QStringLiteral("me@example.org"));
    dialog.delete_server(0);
    QCOMPARE(dialog.reason(), QStringLiteral("To connect, fill in the server."));

    // A message of another kind stays as it is.
    dialog.add_server({"Home", "irc.home.test", "6667", "", ""});
    // A reason passed to open_on that is not a list of missing details is kept while the fields
    // change.
    dialog.open_on(3, "The ident user id may hold only letters, digits, '.', '_' and '-'");
    type_into(dialog, "nick", QStringLiteral("me2"));
    QCOMPARE(dialog.reason(), QStringLiteral("The ident user id may hold only letters, digits, '.', '_' and '-'"));
}

QTEST_MAIN(SetupDialogTest)
#include "setup_dialog_test.moc"
