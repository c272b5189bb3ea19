// The nick list model follows the channel's rows change by change, as the
// core tells them: after a long random run of joins, parts, quits, kicks,
// nick and mode changes fed as server lines, its rows and the member count
// are those of a model made afresh from the record.
#include <QSignalSpy>
#include <QtTest>
#include <cctype>
#include <random>

#include "gui_fixture.h"
#include "irc/nick_list.h"
#include "irc/parser.h"
#include "member_count.h"
#include "nick_list_view.h"

using namespace orlo;

namespace {

QStringList shown_rows(const QAbstractItemModel& model) {
    QStringList rows;
    for (int i = 0; i < model.rowCount(); ++i) {
        const QModelIndex at = model.index(i, 0);
        rows << model.data(at, Qt::DisplayRole).toString() + QLatin1Char('/') +
                    model.data(at, Qt::ForegroundRole).value<QColor>().name();
    }
    return rows;
}

QString expected_count(const WindowRecord& w) {
    int ops = 0;
    for (const DisplayLine& row : w.items) ops += row.value == kOperator ? 1 : 0;
    return QStringLiteral("%1 %2, %3 total").arg(ops).arg(ops == 1 ? "op" : "ops").arg(w.items.size());
}

// A channel "#big" joined as "me" on a server with five prefixes.
struct Channel {
    ManualClock clock;
    test::GuiClient g{clock};
    WindowRecord* chan = nullptr;

    Channel() {
        g.c.settings.szNickName[0] = "me";
        feed(":srv 005 me PREFIX=(qaohv)~&@%+ CHANMODES=beI,k,l,imnpst :are supported by this server");
        feed(":me!me@here JOIN :#big");
        chan = g.c.windows.exists("#big");
    }
    void feed(const std::string& line) { parseline(g.c, line); }
    qt::NickListView& list() { return *g.view(*chan)->list(); }
};

} // namespace

class NickListModelTest : public QObject {
    Q_OBJECT
private slots:
    void random_server_lines_match_a_fresh_model();
    void changes_wait_for_the_frame_and_a_big_burst_is_one_pass();
};

void NickListModelTest::random_server_lines_match_a_fresh_model() {
    Channel ch;
    QVERIFY(ch.chan != nullptr);
    qt::NickListModel& model = ch.list().rows();
    std::mt19937 rng(20261213);
    std::vector<std::string> present;
    int next_nick = 0;
    const auto fresh_name = [&] {
        static const char* const stems[] = {"nick", "Nick", "_x", "[a]", "zed", "Alpha", "b`"};
        return stems[rng() % std::size(stems)] + std::to_string(next_nick++);
    };
    const auto pick = [&]() -> std::string& { return present[rng() % present.size()]; };
    const auto drop = [&](std::string& nick) {
        nick = present.back();
        present.pop_back();
    };

    std::string names = ":srv 353 me = #big :me";
    for (int i = 0; i < 60; ++i) {
        present.push_back(fresh_name());
        names += ' ' + std::string(i % 7 == 0 ? "~@" : i % 5 == 0 ? "@+" : i % 4 == 0 ? "%" : i % 3 == 0 ? "+" : "") +
                 present.back();
    }
    ch.feed(names);
    ch.feed(":srv 366 me #big :End of NAMES list");
    ch.list().take_changes();

    const std::size_t reloads_before = model.reloads();
    for (int step = 0; step < 4000;) {
        // A handful of lines between two frames, as one read brings them.
        const int burst = 1 + static_cast<int>(rng() % 16);
        for (int i = 0; i < burst; ++i, ++step) {
            const unsigned what = present.size() < 10 ? 0 : rng() % 9;
            if (what <= 1) {
                present.push_back(fresh_name());
                ch.feed(":" + present.back() + "!u@h JOIN :#big");
            } else if (what == 2) {
                std::string& nick = pick();
                ch.feed(":" + nick + "!u@h PART #big :bye");
                drop(nick);
            } else if (what == 3) {
                std::string& nick = pick();
                ch.feed(":" + nick + "!u@h QUIT :gone");
                drop(nick);
            } else if (what == 4) {
                std::string& nick = pick();
                ch.feed(":me!me@here KICK #big " + nick + " :out");
                drop(nick);
            } else if (what == 5) {
                std::string& nick = pick();
                // Sometimes only the case changes: the row stays the member's.
                std::string renamed = fresh_name();
                if (rng() % 4 == 0) {
                    renamed = nick;
                    for (char& letter : renamed) {
                        const auto u = static_cast<unsigned char>(letter);
                        letter = static_cast<char>(std::isupper(u) ? std::tolower(u) : std::toupper(u));
                    }
                }
                ch.feed(":" + nick + "!u@h NICK :" + renamed);
                nick = renamed;
            } else {
                // One to three prefix modes on one line.
                const int n = 1 + static_cast<int>(rng() % 3);
                std::string modes, targets;
                char sign = 0;
                for (int m = 0; m < n; ++m) {
                    const char now = rng() % 2 ? '+' : '-';
                    if (now != sign) modes += now;
                    sign = now;
                    modes += "qaohv"[rng() % 5];
                    targets += ' ' + pick();
                }
                ch.feed(":me!me@here MODE #big " + modes + targets);
            }
        }
        ch.list().take_changes();

        qt::NickListModel fresh(ch.g.c, ch.chan->hwnd);
        fresh.reload();
        QCOMPARE(fresh.rowCount(), static_cast<int>(ch.chan->items.size()));
        QCOMPARE(shown_rows(model), shown_rows(fresh));
        QCOMPARE(model.operators(), fresh.operators());
        QCOMPARE(ch.g.view(*ch.chan)->member_count()->text(), expected_count(*ch.chan));
    }
    QCOMPARE(present.size() + 1, ch.chan->items.size());
    // Every frame was taken row by row, none by comparing with the record.
    QCOMPARE(model.reloads(), reloads_before);
}

void NickListModelTest::changes_wait_for_the_frame_and_a_big_burst_is_one_pass() {
    Channel ch;
    qt::NickListModel& model = ch.list().rows();
    std::string names = ":srv 353 me = #big :@me";
    const auto nick = [](int i) { return "n" + std::to_string(10000 + i); }; // sorted as numbered
    for (int i = 0; i < 1000; ++i) names += ' ' + nick(i);
    ch.feed(names);
    ch.feed(":srv 366 me #big :End of NAMES list");
    QTRY_COMPARE(model.rowCount(), 1001);
    auto* count = ch.g.view(*ch.chan)->member_count();
    QCOMPARE(count->text(), QStringLiteral("1 op, 1001 total"));

    // A few quits wait for the next frame, then go row by row.
    const std::size_t reloads = model.reloads();
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    for (int i = 0; i < 10; ++i) ch.feed(":" + nick(i * 7) + "!u@h QUIT :split");
    QCOMPARE(model.rowCount(), 1001);
    QTRY_COMPARE(model.rowCount(), 991);
    QCOMPARE(removed.count(), 10);
    QCOMPARE(model.reloads(), reloads);
    QCOMPARE(count->text(), QStringLiteral("1 op, 991 total"));

    // A netsplit of more rows than pay to take one by one: one pass over the
    // record, which removes the stretch of rows gone at once.
    removed.clear();
    for (int i = 100; i < 900; ++i) ch.feed(":" + nick(i) + "!u@h QUIT :split");
    QTRY_COMPARE(model.rowCount(), 191);
    QCOMPARE(model.reloads(), reloads + 1);
    QCOMPARE(removed.count(), 1);
    qt::NickListModel fresh(ch.g.c, ch.chan->hwnd);
    fresh.reload();
    QCOMPARE(shown_rows(model), shown_rows(fresh));
    QCOMPARE(count->text(), QStringLiteral("1 op, 191 total"));
}

QTEST_MAIN(NickListModelTest)
#include "nick_list_model_test.moc"
