// The Dark colour scheme: Tools > Colours offers it beside Default, every
// part of an open window follows it (also the text and list rows shown
// before the change), and a first start on a dark desktop begins with it.
#include <QImage>
#include <QPalette>
#include <QPushButton>
#include <QtTest>

#include "colour_dialog.h"
#include "commands/dispatcher.h"
#include "display/colour_schemes.h"
#include "display/print.h"
#include "display/repaint.h"
#include "desktop_start.h"
#include "edit_field.h"
#include "gui_fixture.h"
#include "irc/channel_events.h"
#include "irc/parser.h"
#include "member_count.h"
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
    void dark_scheme_from_the_settings_file();
    void scheme_change_redraws_what_is_shown();
    void list_window_rows_are_readable();
};

namespace {

bool dark(const QColor& c) { return c.lightness() < 100; }
bool light(const QColor& c) { return c.lightness() > 160; }

// Pixels in the rectangle that stand out from the background (text ink).
int ink(const QImage& image, const QRect& rect, const QColor& background) {
    int n = 0;
    for (int y = std::max(rect.top(), 0); y <= std::min(rect.bottom(), image.height() - 1); ++y)
        for (int x = std::max(rect.left(), 0); x <= std::min(rect.right(), image.width() - 1); ++x)
            n += std::abs(image.pixelColor(x, y).lightness() - background.lightness()) > 100 ? 1 : 0;
    return n;
}

void choose_scheme(test::GuiClient& g, const char* button) {
    g.frame.open_colours();
    test::GuiClient::settle();
    QTest::mouseClick(g.frame.colour_dialog()->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
    g.frame.colour_dialog()->accept();
    test::GuiClient::settle();
}

// Every line of the text area and every row of the nick list is drawn in
// a colour that stands out from its background.
void everything_readable(test::GuiClient& g, WindowRecord& chan, std::size_t lines, const char* scheme) {
    qt::ChildWindow* view = g.view(chan);
    const QImage text = view->text()->grab().toImage();
    const QColor background = qt::palette_colour(g.c.palette, g.c.colours.BACKGROUND);
    const PaintResult painted = RePaint(g.c, chan);
    QCOMPARE(painted.lines.size(), lines);
    for (const PaintedLine& line : painted.lines) {
        const QRect row(0, line.y, text.width(), chan.lineheight);
        QVERIFY2(ink(text, row, background) > 20,
                 qPrintable(QStringLiteral("%1: line \"%2\" unreadable on %3")
                                .arg(scheme, qt::to_qstring(line.runs.front().text), background.name())));
    }
    qt::NickListView* list = view->list();
    list->take_changes(); // as the next frame would
    test::GuiClient::settle();
    const QImage rows = list->viewport()->grab().toImage();
    const QColor base = list->palette().color(QPalette::Base);
    QCOMPARE(static_cast<std::size_t>(list->rows().rowCount()), chan.items.size());
    for (int i = 0; i < list->rows().rowCount(); ++i) {
        const QModelIndex row = list->rows().index(i, 0);
        QVERIFY2(ink(rows, list->visualRect(row), base) > 10,
                 qPrintable(QStringLiteral("%1: row %2 unreadable").arg(scheme, row.data().toString())));
    }
}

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

// Dark chosen in an earlier session and read from orlo.ini at start-up:
// the windows made before the file was read (the status window, here also
// a channel) take it, every part of them.
void DarkSchemeTest::dark_scheme_from_the_settings_file() {
    ManualClock clock;
    test::GuiClient g(clock);
    use_colour_scheme(g.c, ColourScheme::Dark); // the earlier session saved it
    scheme_colours(ColourScheme::Default, g.c.palette, g.c.colour_classes);
    setgccvals(g.c.colour_classes, g.c.colours);
    g.frame.colours_changed();
    WindowRecord& chan = g.open("#orlo", WindowKind::Channel);
    chan.topic = "a topic";
    settitle(g.c, chan);
    test::GuiClient::settle();
    QVERIFY(light(g.view(g.status())->edit()->palette().color(QPalette::Base)));

    QPalette light_desktop;
    light_desktop.setColor(QPalette::Window, QColor(239, 239, 239));
    QCOMPARE(qt::start_in_frame(g.c, g.frame, {}, light_desktop), 0);
    test::GuiClient::settle();
    QVERIFY(is_dark_colour(g.c.palette.rgb[static_cast<std::size_t>(g.c.colours.BACKGROUND)]));
    QVERIFY(dark(g.view(g.status())->edit()->palette().color(QPalette::Base)));
    qt::ChildWindow* view = g.view(chan);
    const QImage text = view->text()->grab().toImage();
    QVERIFY(dark(text.pixelColor(text.width() / 2, text.height() / 2)));
    const QImage topic = view->topic_line()->grab().toImage();
    QVERIFY(dark(topic.pixelColor(topic.width() - 4, topic.height() / 2)));
    const QImage count = view->member_count()->grab().toImage();
    QVERIFY(dark(count.pixelColor(2, count.height() / 2)));
}

// Lines printed before a scheme change, and the rows of the nick list, take
// the new scheme's colours: switching to Dark and back leaves every line and
// every row readable, whichever scheme it arrived in.
void DarkSchemeTest::scheme_change_redraws_what_is_shown() {
    ManualClock clock;
    test::GuiClient g(clock);
    g.c.settings.szNickName[0] = "me";
    parseline(g.c, ":me!me@here JOIN :#orlo");
    parseline(g.c, ":srv 353 me = #orlo :me @ann bob +carol");
    parseline(g.c, ":srv 366 me #orlo :End of NAMES list");
    WindowRecord& chan = *g.c.windows.exists("#orlo");
    test::GuiClient::settle();
    const std::size_t joined = chan.lines.size();
    Print(g.c, &chan, "printed before the change", g.c.colours.NORMAL);
    parseline(g.c, ":ann!a@h PRIVMSG #orlo :a message");
    test::GuiClient::settle();
    everything_readable(g, chan, joined + 2, "Default");

    choose_scheme(g, "dark");
    QVERIFY(is_dark_colour(g.c.palette.rgb[static_cast<std::size_t>(g.c.colours.BACKGROUND)]));
    everything_readable(g, chan, joined + 2, "Dark");
    Print(g.c, &chan, "printed while Dark", g.c.colours.NORMAL);
    parseline(g.c, ":dave!d@h JOIN :#orlo");
    test::GuiClient::settle();
    everything_readable(g, chan, joined + 4, "Dark");

    choose_scheme(g, "default");
    everything_readable(g, chan, joined + 4, "Default again");
}

// The Channels List window and a custom list window draw their rows in a
// colour that stands out from the list, on a fresh start and after a
// scheme change.
void DarkSchemeTest::list_window_rows_are_readable() {
    ManualClock clock;
    test::GuiClient g(clock);
    g.c.settings.szNickName[0] = "me";
    parseline(g.c, ":srv 321 me Channel :Users  Name");
    for (const char* entry : {"#alpha 5 :first topic", "#beta 3 :second topic", "#gamma 9 :third topic"})
        parseline(g.c, std::string(":srv 322 me ") + entry);
    parseline(g.c, ":srv 323 me :End of /LIST");
    (void)docommand(g.c, g.c.windows.statwin, "/window -l @items", {}, 0);
    (void)docommand(g.c, g.c.windows.statwin, "/aline @items first item", {}, 0);
    (void)docommand(g.c, g.c.windows.statwin, "/aline @items second item", {}, 0);
    test::GuiClient::settle();
    const WindowRecord* channels = g.c.windows.findhwnd(g.c.windows.listwin);
    const WindowRecord* items = g.c.windows.exists("@items");
    QVERIFY(channels != nullptr && items != nullptr);
    for (const char* scheme : {"", "dark", "default"}) {
        if (*scheme != '\0') choose_scheme(g, scheme);
        for (const WindowRecord* w : {channels, items}) {
            qt::NickListView* list = g.view(*w)->list();
            list->take_changes(); // as the next frame would
            list->clearSelection();
            test::GuiClient::settle();
            const QImage rows = list->viewport()->grab().toImage();
            const QColor base = list->palette().color(QPalette::Base);
            QVERIFY(list->rows().rowCount() >= 2);
            for (int i = 0; i < list->rows().rowCount(); ++i) {
                const QModelIndex row = list->rows().index(i, 0);
                QVERIFY2(ink(rows, list->visualRect(row), base) > 10,
                         qPrintable(QStringLiteral("%1 in %2: row \"%3\" unreadable")
                                        .arg(scheme, qt::to_qstring(w->name), row.data().toString())));
            }
        }
    }
}

QTEST_MAIN(DarkSchemeTest)
#include "dark_scheme_test.moc"
