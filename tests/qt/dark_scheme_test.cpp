// The Dark colour scheme: Tools > Colours offers it beside Default, every
// part of an open window follows it, and a first start on a dark desktop
// begins with it.
#include <QImage>
#include <QPalette>
#include <QPushButton>
#include <QtTest>

#include "colour_dialog.h"
#include "display/colour_schemes.h"
#include "edit_field.h"
#include "gui_fixture.h"
#include "irc/channel_events.h"
#include "nick_list_view.h"
#include "qt_text.h"
#include "text_view.h"
#include "topic_line.h"

using namespace orlo;

class DarkSchemeTest : public QObject {
    Q_OBJECT
private slots:
    void dark_preset_reaches_every_part();
    void first_start_on_a_dark_desktop();
};

namespace {

bool dark(const QColor& c) { return c.lightness() < 100; }
bool light(const QColor& c) { return c.lightness() > 160; }

} // namespace

void DarkSchemeTest::dark_preset_reaches_every_part() {
    ManualClock clock;
    test::GuiClient g(clock);
    WindowRecord& chan = g.open("#orlo", WindowKind::Channel);
    g.frame.open_colours();
    test::GuiClient::settle();
    qt::ColourDialog* dialog = g.frame.colour_dialog();
    QVERIFY(dialog != nullptr);
    auto* dark_button = dialog->findChild<QPushButton*>(QStringLiteral("dark"));
    QVERIFY(dark_button != nullptr && dialog->findChild<QPushButton*>(QStringLiteral("default")) != nullptr);
    QTest::mouseClick(dark_button, Qt::LeftButton);
    dialog->accept();
    test::GuiClient::settle();

    qt::ChildWindow* view = g.view(chan);
    const QImage text = view->text()->grab().toImage();
    QVERIFY(dark(text.pixelColor(text.width() / 2, text.height() / 2)));
    QVERIFY(dark(view->edit()->palette().color(QPalette::Base)));
    QVERIFY(light(view->edit()->palette().color(QPalette::Text)));
    QVERIFY(dark(view->list()->palette().color(QPalette::Base)));
    QVERIFY(light(view->list()->palette().color(QPalette::Text)));
    chan.topic = "a topic";
    settitle(g.c, chan);
    test::GuiClient::settle();
    const QImage topic = view->topic_line()->grab().toImage();
    QVERIFY(dark(topic.pixelColor(topic.width() - 4, topic.height() / 2)));
    bool light_text = false;
    for (int x = 0; x < topic.width() / 2; ++x) light_text = light_text || light(topic.pixelColor(x, topic.height() / 2));
    QVERIFY(light_text);
    // A window opened later starts dark too.
    WindowRecord& query = g.open("ann", WindowKind::Query);
    QVERIFY(dark(g.view(query)->edit()->palette().color(QPalette::Base)));
    // Default brings the light scheme back.
    g.frame.open_colours();
    test::GuiClient::settle();
    QTest::mouseClick(g.frame.colour_dialog()->findChild<QPushButton*>(QStringLiteral("default")), Qt::LeftButton);
    g.frame.colour_dialog()->accept();
    test::GuiClient::settle();
    QVERIFY(light(view->edit()->palette().color(QPalette::Base)));
}

void DarkSchemeTest::first_start_on_a_dark_desktop() {
    ManualClock clock;
    test::GuiClient g(clock);
    QPalette desktop;
    desktop.setColor(QPalette::Window, QColor(40, 40, 44));
    QPalette light_desktop;
    light_desktop.setColor(QPalette::Window, QColor(239, 239, 239));
    QVERIFY(!qt::start_dark_on_dark_desktop(g.c, false, desktop)); // the user's own settings stay
    QVERIFY(!qt::start_dark_on_dark_desktop(g.c, true, light_desktop));
    QCOMPARE(g.c.palette.rgb, Palette::defaults());
    QVERIFY(qt::start_dark_on_dark_desktop(g.c, true, desktop));
    Palette want;
    ColourClasses classes;
    scheme_colours(ColourScheme::Dark, want, classes);
    QCOMPARE(g.c.palette.rgb, want.rgb);
    QVERIFY(g.dir.read("orlo.ini").find("[colours]\nn0=" + classes.save()) != std::string::npos);
}

QTEST_MAIN(DarkSchemeTest)
#include "dark_scheme_test.moc"
