// The desktop program against a real ngIRCd: started with a server and a
// channel on its command line, it connects, shows the channel with its nick
// list and a second user's coloured text, sends what is typed into the
// channel's edit line, parts when the channel window is closed, and the
// File menu and toolbar follow the connection.
#include <QMdiSubWindow>
#include <QTcpSocket>
#include <QtTest>

#include "core/startup.h"
#include "display/print.h"
#include "edit_field.h"
#include "gui_fixture.h"
#include "irc/nick_list.h"
#include "loop_driver.h"
#include "nick_list_view.h"
#include "support/ngircd_server.h"

using namespace orlo;

namespace {

constexpr int kWaitMs = 10000;

// A second user speaking the protocol itself over Qt's socket.
class Peer {
public:
    Peer(std::uint16_t port, const char* nick) {
        socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        socket.waitForConnected(kWaitMs);
        send(QStringLiteral("NICK %1").arg(nick));
        send(QStringLiteral("USER %1 0 * :Peer").arg(nick));
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] { read(); });
    }
    void send(const QString& line) { socket.write((line + QStringLiteral("\r\n")).toUtf8()); }
    bool saw(const QString& text) const { return received.contains(text); }
    QString received;

private:
    void read() {
        received += QString::fromUtf8(socket.readAll());
        for (qsizetype at; (at = received.indexOf(QStringLiteral("PING "), answered)) >= 0;) {
            const qsizetype end = received.indexOf(QLatin1Char('\n'), at);
            if (end < 0) break;
            send(QStringLiteral("PONG ") + received.mid(at + 5, end - at - 5).trimmed());
            answered = end;
        }
    }
    QTcpSocket socket;
    qsizetype answered = 0;
};

QStringList rows(const WindowRecord* w) {
    QStringList out;
    if (w != nullptr)
        for (const DisplayLine& row : w->items) out << QString::fromStdString(nick_row_text(row));
    return out;
}

bool shows(const WindowRecord* w, const std::string& text) {
    if (w == nullptr) return false;
    for (const DisplayLine& line : w->lines)
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

} // namespace

class NgircdScenarioTest : public QObject {
    Q_OBJECT
private slots:
    void connect_chat_part_disconnect();
};

void NgircdScenarioTest::connect_chat_part_disconnect() {
    test::NgircdServer server;
    QVERIFY2(server.error().empty(), server.error().c_str());
    RealClock clock;
    test::GuiClient g(clock);
    QVERIFY(g.dir.write("orlo.ini", "[Orlo]\nuser=Test User\nemail=me@example.org\nnick=me\nanick=me_\n"));
    qt::LoopDriver driver(g.loop);
    driver.set_after_step([&] { g.frame.refresh_frame_state(); });
    const std::string target = "127.0.0.1:" + std::to_string(server.port());
    QCOMPARE(start_client(g.c, {"-s", target, "-j", "#orlo"}), 0);

    WindowRecord* chan = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((chan = g.c.windows.exists("#orlo")) != nullptr && rows(chan) == QStringList{"@me"},
                             kWaitMs);
    QCOMPARE(g.frame.connect_action()->text(), QStringLiteral("Dis&connect"));
    QCOMPARE(g.frame.status_label()->text(), QStringLiteral("Online"));
    qt::ChildWindow* view = g.frame.view(chan->hwnd);
    QVERIFY(view != nullptr && view->list() != nullptr);

    Peer bob(server.port(), "bob");
    bob.send(QStringLiteral("JOIN #orlo"));
    QTRY_VERIFY_WITH_TIMEOUT(rows(chan) == (QStringList{"@me", "bob"}), kWaitMs);
    // The nick list view shows the rows as the core keeps them.
    QTRY_COMPARE_WITH_TIMEOUT(view->list()->rows().rowCount(), 2, kWaitMs);
    QCOMPARE(view->list()->rows().data(view->list()->rows().index(0), Qt::DisplayRole).toString(), QStringLiteral("@me"));

    bob.send(QStringLiteral("PRIVMSG #orlo :\x03" "4,1red on black\x03 and \x02" "bold"));
    QTRY_VERIFY_WITH_TIMEOUT(shows(chan, "\x03" "4,1red on black"), kWaitMs);

    qt::EditField* edit = view->edit();
    edit->setFocus();
    QTest::keyClicks(edit, "hello from the frame");
    QTest::keyClick(edit, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(bob.saw(QStringLiteral("PRIVMSG #orlo :hello from the frame")), kWaitMs);
    QVERIFY(shows(chan, "hello from the frame"));

    // Closing the window parts the channel; the view goes with the record.
    const WindowHandle chan_hwnd = chan->hwnd;
    g.frame.child_frame(chan_hwnd)->close();
    QTRY_VERIFY_WITH_TIMEOUT(bob.saw(QStringLiteral(":me!")) && bob.saw(QStringLiteral("PART #orlo")), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(g.frame.view(chan_hwnd) == nullptr, kWaitMs);
    QVERIFY(g.c.windows.exists("#orlo") == nullptr);

    g.frame.connect_action()->trigger(); // disconnects
    QTRY_COMPARE_WITH_TIMEOUT(g.frame.status_label()->text(), QStringLiteral("Offline"), kWaitMs);
    QCOMPARE(g.frame.connect_action()->text(), QStringLiteral("&Connect"));
    QVERIFY(!g.c.server.Connected);
}

QTEST_MAIN(NgircdScenarioTest)
#include "ngircd_scenario_test.moc"
