// A channel window's furniture: the topic in a read-only line above the
// text (its colours drawn, selectable and copied as plain text), the member
// count above the nick list, and the list's width set with a splitter and
// remembered for the next channel.
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QSplitterHandle>
#include <QtTest>
#include <cstdlib>

#include "display/window_choices.h"
#include "gui_fixture.h"
#include "irc/channel_events.h"
#include "irc/nick_list.h"
#include "member_count.h"
#include "nick_list_view.h"
#include "topic_line.h"

using namespace orlo;

class ChannelHeaderTest : public QObject {
    Q_OBJECT
private slots:
    void topic_line_shows_colours_and_copies();
    void member_count_follows_the_list();
    void nick_list_width_is_dragged_and_remembered();
};

namespace {

bool has_colour_near(const QImage& image, const QColor& want) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor got = image.pixelColor(x, y);
            if (std::abs(got.red() - want.red()) < 30 && std::abs(got.green() - want.green()) < 30 &&
                std::abs(got.blue() - want.blue()) < 30)
                return true;
        }
    return false;
}

} // namespace

void ChannelHeaderTest::topic_line_shows_colours_and_copies() {
    ManualClock clock;
    test::GuiClient g(clock);
    WindowRecord& chan = g.open("#orlo", WindowKind::Channel);
    qt::ChildWindow* view = g.view(chan);
    qt::TopicLine* topic = view->topic_line();
    QVERIFY(topic != nullptr && topic->isVisible());
    QVERIFY(g.view(g.status())->topic_line() == nullptr);
    chan.topic = "Welcome \x02" "all\x02 \x03" "4,8red on yellow\x03 <b>not bold</b>";
    settitle(g.c, chan);
    test::GuiClient::settle();
    // Codes are styles, not glyphs; markup in the topic stays text.
    const QString html = topic->text();
    QVERIFY(html.contains(QStringLiteral("font-weight:bold")));
    QVERIFY(html.contains(QStringLiteral("&lt;b&gt;")));
    const QImage image = topic->grab().toImage();
    QVERIFY(has_colour_near(image, QColor(252, 0, 0)));
    QVERIFY(has_colour_near(image, QColor(252, 252, 0)));
    QCOMPARE(topic->toolTip(), QStringLiteral("Welcome all red on yellow <b>not bold</b>"));
    // Selected with the keyboard and copied as plain text.
    topic->setFocus();
    topic->setSelection(0, 11);
    QCOMPARE(topic->selectedText(), QStringLiteral("Welcome all"));
    QApplication::clipboard()->clear();
    QTest::keyClick(topic, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Welcome all"));
    // A topic change reaches the line.
    chan.topic = "second";
    settitle(g.c, chan);
    QVERIFY(topic->text().contains(QStringLiteral("second")));
}

void ChannelHeaderTest::member_count_follows_the_list() {
    ManualClock clock;
    test::GuiClient g(clock);
    WindowRecord& chan = g.open("#orlo", WindowKind::Channel);
    auto* count = g.view(chan)->member_count();
    QVERIFY(count != nullptr);
    // Taken with the list, at the next frame.
    add_nicks(g.c, chan, "@ann @bob +cat dan eve @fay");
    QTRY_COMPARE(count->text(), QStringLiteral("3 ops, 6 total"));
    (void)remove_member(g.c, chan, "bob");
    (void)remove_member(g.c, chan, "fay");
    QTRY_COMPARE(count->text(), QStringLiteral("1 op, 4 total"));
}

void ChannelHeaderTest::nick_list_width_is_dragged_and_remembered() {
    ManualClock clock;
    test::GuiClient g(clock);
    WindowRecord& one = g.open("#one", WindowKind::Channel);
    qt::ChildWindow* view = g.view(one);
    g.frame.child_frame(one.hwnd)->resize(700, 400);
    test::GuiClient::settle();
    QSplitter* splitter = view->list_splitter();
    QVERIFY(splitter != nullptr);
    QWidget* pane = splitter->widget(1);
    const int before = pane->width();
    QCOMPARE(before, one.lbwidth + 2); // the font's width until one is chosen
    QCOMPARE(saved_nick_list_width(g.c), 0);
    // Dragging the handle 60 pixels to the left widens the list.
    QSplitterHandle* handle = splitter->handle(1);
    const QPoint start(handle->width() / 2, handle->height() / 2);
    QTest::mousePress(handle, Qt::LeftButton, {}, start);
    QTest::mouseMove(handle, start - QPoint(30, 0));
    QTest::mouseMove(handle, start - QPoint(60, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, start - QPoint(60, 0));
    QTRY_COMPARE(saved_nick_list_width(g.c), pane->width());
    QVERIFY(pane->width() > before + 40);
    // The window grows: the list keeps its width, the text takes the rest.
    const int chosen = pane->width();
    g.frame.child_frame(one.hwnd)->resize(800, 400);
    test::GuiClient::settle();
    QCOMPARE(pane->width(), chosen);
    // The next channel opens with it, and the settings file keeps it.
    WindowRecord& two = g.open("#two", WindowKind::Channel);
    g.frame.child_frame(two.hwnd)->resize(700, 400);
    test::GuiClient::settle();
    QCOMPARE(g.view(two)->list_splitter()->widget(1)->width(), chosen);
    QVERIFY(g.dir.read("orlo.ini").find("[layout]\nnicklist=" + std::to_string(chosen)) != std::string::npos);
}

QTEST_MAIN(ChannelHeaderTest)
#include "channel_header_test.moc"
