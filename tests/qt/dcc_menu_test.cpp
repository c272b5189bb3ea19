// The DCC menu: on while the connection is up (the core's dcc_menu), with
// Send and Chat held off until transfers exist, and its Options dialog
// writing the DCC option fields and folders a fresh start reads back.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

#include "config/file_paths.h"
#include "config/settings_io.h"
#include "dcc_options_dialog.h"
#include "linked_gui_fixture.h"

using namespace orlo;

class DccMenuTest : public QObject {
    Q_OBJECT
private slots:
    void menu_follows_the_connection();
    void options_load_again();
};

namespace {

QAction* item(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions())
        if (a->text() == text) return a;
    return nullptr;
}

Settings load_again(const std::string& dir) {
    Settings s;
    ProfileStore store;
    (void)loadini(s, store, make_config_paths(dir));
    return s;
}

} // namespace

void DccMenuTest::menu_follows_the_connection() {
    test::LinkedGui link;
    QMenu* dcc = link.g.frame.dcc_menu();
    QVERIFY(dcc != nullptr);
    QCOMPARE(dcc->menuAction()->text(), QStringLiteral("&DCC"));
    QVERIFY(!dcc->menuAction()->isEnabled());

    QVERIFY(link.connect());
    link.server.send(0, ":irc.test 001 me :Welcome\r\n");
    QVERIFY(link.wait_for([&] { return dcc->menuAction()->isEnabled(); }));
    for (const QString& text : {QStringLiteral("&Send..."), QStringLiteral("&Chat...")}) {
        QAction* a = item(dcc, text);
        QVERIFY(a != nullptr);
        QVERIFY(!a->isEnabled());
        QVERIFY(!a->toolTip().isEmpty());
    }
    QVERIFY(item(dcc, QStringLiteral("&Options..."))->isEnabled());

    link.server.close(0);
    QVERIFY(link.wait_for([&] { return !dcc->menuAction()->isEnabled(); }));
    QVERIFY(!link.g.c.server.Connected);
}

void DccMenuTest::options_load_again() {
    ManualClock clock;
    test::GuiClient g(clock);
    item(g.frame.dcc_menu(), QStringLiteral("&Options..."))->trigger();
    test::GuiClient::settle();
    qt::DccOptionsDialog* dialog = g.frame.dcc_options_dialog();
    QVERIFY(dialog != nullptr && dialog->isVisible());

    auto* sad = qobject_cast<QComboBox*>(dialog->control("sad"));
    auto* tod = qobject_cast<QSpinBox*>(dialog->control("tod"));
    auto* psize = qobject_cast<QSpinBox*>(dialog->control("psize"));
    auto* bcc = qobject_cast<QCheckBox*>(dialog->control("bcc"));
    QVERIFY(sad != nullptr && tod != nullptr && psize != nullptr && bcc != nullptr);
    QCOMPARE(sad->count(), 3);
    sad->setCurrentIndex(2); // ignore all offers
    tod->setValue(1);        // held to at least 5 seconds
    psize->setValue(9000);   // and packets to 4096 bytes
    bcc->setChecked(true);
    const std::string folder = g.dir.path() + "/downloads";
    QVERIFY(QDir().mkpath(QString::fromStdString(folder)));
    dialog->get_dir()->setText(QString::fromStdString(folder));
    dialog->send_dir()->setText(QStringLiteral("/no/such/folder"));
    dialog->findChild<QTabWidget*>()->setCurrentIndex(2);
    dialog->accept();
    test::GuiClient::settle();

    const Settings l = load_again(g.dir.path());
    QCOMPARE(l.sad, 2);
    QCOMPARE(l.tod, 5);
    QCOMPARE(l.psize, 4096);
    QCOMPARE(l.bcc, 1);
    QCOMPARE(l.dopttab, 2);
    QCOMPARE(l.getdir, folder + "/");
    QCOMPARE(l.senddir, checkdir(g.c.paths, "")); // a missing folder is the Orlo directory
    QCOMPARE(g.c.settings.getdir, folder + "/");

    // Opened again, it shows what was saved, on the page last shown.
    g.frame.open_dcc_options();
    test::GuiClient::settle();
    dialog = g.frame.dcc_options_dialog();
    QCOMPARE(qobject_cast<QComboBox*>(dialog->control("sad"))->currentIndex(), 2);
    QCOMPARE(dialog->findChild<QTabWidget*>()->currentIndex(), 2);
    dialog->reject();
}

QTEST_MAIN(DccMenuTest)
#include "dcc_menu_test.moc"
