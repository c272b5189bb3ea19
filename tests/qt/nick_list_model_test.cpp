// The nick list model follows the channel's rows change by change: after
// any sequence of joins, parts, nick and mode changes its rows are those of
// a model made afresh, it never resets, and a burst is taken in one go.
#include <QSignalSpy>
#include <QtTest>
#include <random>

#include "gui_fixture.h"
#include "irc/channel_state.h"
#include "irc/nick_list.h"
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

// Counts the model's row signals.
struct RowSignals {
    explicit RowSignals(QAbstractItemModel& m)
        : inserted(&m, &QAbstractItemModel::rowsInserted), removed(&m, &QAbstractItemModel::rowsRemoved),
          changed(&m, &QAbstractItemModel::dataChanged), reset(&m, &QAbstractItemModel::modelReset) {}
    QSignalSpy inserted, removed, changed, reset;
};

} // namespace

class NickListModelTest : public QObject {
    Q_OBJECT
private slots:
    void random_changes_match_a_fresh_model();
    void a_burst_is_taken_once_per_frame();
};

void NickListModelTest::random_changes_match_a_fresh_model() {
    ManualClock clock;
    test::GuiClient g(clock);
    WindowRecord& chan = g.open("#big", WindowKind::Channel);
    qt::NickListModel& model = g.view(chan)->list()->rows();
    RowSignals seen(model);
    std::mt19937 rng(1234);
    std::vector<std::string> present;
    int next_nick = 0;
    const auto pick = [&]() -> std::string& { return present[rng() % present.size()]; };

    for (int round = 0; round < 60; ++round) {
        // A handful of changes between two syncs, as lines of one read are.
        const int changes = 1 + static_cast<int>(rng() % 12);
        for (int i = 0; i < changes; ++i) {
            const unsigned what = present.size() < 5 ? 0 : rng() % 6;
            if (what == 0 || what == 1) { // join
                std::string nick = (rng() % 2 ? "Nick" : "nick") + std::to_string(next_nick++);
                set_member(g.c, chan, nick, kMember);
                present.push_back(nick);
            } else if (what == 2) { // part or quit
                std::string& nick = pick();
                remove_member(g.c, chan, nick);
                nick = present.back();
                present.pop_back();
            } else if (what == 3) { // nick change
                std::string& nick = pick();
                const int status = member_status(g.c, chan, nick);
                const char prefix = member_prefix(g.c, chan, nick);
                g.c.chan.nickchange = true;
                remove_member(g.c, chan, nick);
                nick = "renamed" + std::to_string(next_nick++);
                set_member(g.c, chan, nick, status, prefix);
            } else if (what == 4) { // +o, +v, -o, -v
                const int modes[] = {kOperator, kVoiced, kMember, kDevoice};
                set_member(g.c, chan, pick(), modes[rng() % 4]);
            } else { // a row's colour changes (the colour dialog's classes)
                std::string& nick = pick();
                for (DisplayLine& row : chan.items)
                    if (row.text == nick) row.reserved[0] = static_cast<std::uint32_t>(rng() % 16);
                g.c.ui.items_changed(chan);
            }
        }
        qt::NickListModel fresh(g.c, chan.hwnd);
        fresh.reload();
        QCOMPARE(fresh.rowCount(), static_cast<int>(chan.items.size()));
        QTRY_COMPARE(shown_rows(model), shown_rows(fresh));
    }
    QCOMPARE(seen.reset.count(), 0);
    QVERIFY(seen.inserted.count() > 0);
    QVERIFY(seen.removed.count() > 0);
    QVERIFY(seen.changed.count() > 0);
}

void NickListModelTest::a_burst_is_taken_once_per_frame() {
    ManualClock clock;
    test::GuiClient g(clock);
    WindowRecord& chan = g.open("#burst", WindowKind::Channel);
    qt::NickListModel& model = g.view(chan)->list()->rows();
    for (int i = 0; i < 500; ++i) set_member(g.c, chan, "early" + std::to_string(i), kMember);
    QTRY_COMPARE(model.rowCount(), 500);

    RowSignals seen(model);
    // A netsplit: every even-numbered nick quits, in one read.
    int stretches = 0;
    bool in_stretch = false;
    for (int i = 0; i < model.rowCount(); ++i) {
        const QString nick = model.data(model.index(i, 0), Qt::DisplayRole).toString();
        const bool gone = nick.mid(5).toInt() % 2 == 0;
        stretches += gone && !in_stretch ? 1 : 0;
        in_stretch = gone;
    }
    for (int i = 0; i < 500; i += 2) remove_member(g.c, chan, "early" + std::to_string(i));
    QCOMPARE(model.rowCount(), 500); // the changes wait for the frame
    QTRY_COMPARE(model.rowCount(), 250);
    // One removal per stretch of rows gone, all in one pass, and no reset.
    QCOMPARE(seen.removed.count(), stretches);
    QCOMPARE(seen.reset.count(), 0);

    // A join burst of a hundred nicks sorting together is one insertion.
    seen.inserted.clear();
    for (int i = 0; i < 100; ++i) set_member(g.c, chan, "zz" + std::to_string(1000 + i), kMember);
    QTRY_COMPARE(model.rowCount(), 350);
    QCOMPARE(seen.inserted.count(), 1);
}

QTEST_MAIN(NickListModelTest)
#include "nick_list_model_test.moc"
