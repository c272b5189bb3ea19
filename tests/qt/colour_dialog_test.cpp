// Tools > Colours: a class moved to another palette entry and an entry
// given a new colour reach the client, the settings file and the pixels of
// every open view; Default brings the standard colours back and Cancel
// changes nothing.
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "colour_dialog.h"
#include "display/colour_settings.h"
#include "display/print.h"
#include "edit_field.h"
#include "font_cache.h"
#include "gui_fixture.h"
#include "nick_list_view.h"
#include "qt_text.h"
#include "text_view.h"

using namespace orlo;

class ColourDialogTest : public QObject {
    Q_OBJECT
private slots:
    void changes_reach_settings_and_views();
    void default_restores_and_cancel_keeps();
};

namespace {

constexpr int kBackground = 0; // class positions in the core's table
constexpr int kNormal = 11;
constexpr int kEditbox = 20;
constexpr int kListbox = 22;

int class_position(const qt::ColourDialog& dialog, const char* name) {
    const auto items = dialog.class_list()->findItems(QString::fromLatin1(name), Qt::MatchExactly);
    return items.size() == 1 ? dialog.class_list()->row(items.front()) : -1;
}

qt::ColourDialog* open_dialog(test::GuiClient& g) {
    g.frame.open_colours();
    test::GuiClient::settle();
    return g.frame.colour_dialog();
}

} // namespace

void ColourDialogTest::changes_reach_settings_and_views() {
    ManualClock clock;
    test::GuiClient g(clock);
    WindowRecord& chan = g.open("#orlo", WindowKind::Channel);
    Print(g.c, &chan, "\u2588", 1, {.mw = 0}); // a full block in palette entry 1
    test::GuiClient::settle();

    qt::ColourDialog* dialog = open_dialog(g);
    QVERIFY(dialog != nullptr && dialog->isVisible());
    QCOMPARE(class_position(*dialog, "Background"), kBackground);
    QCOMPARE(class_position(*dialog, "Normal text"), kNormal);
    QCOMPARE(class_position(*dialog, "Editbox"), kEditbox);
    QCOMPARE(class_position(*dialog, "Listbox"), kListbox);

    // The background, edit-line and list classes move to entries 15, 8 and
    // 11 by their swatches; entry 1, the normal text's, gets a new colour
    // through the colour picker.
    dialog->choose_class(kBackground);
    QTest::mouseClick(dialog->swatch(15), Qt::LeftButton);
    dialog->choose_class(kEditbox);
    QTest::mouseClick(dialog->swatch(8), Qt::LeftButton);
    dialog->choose_class(kListbox);
    QTest::mouseClick(dialog->swatch(11), Qt::LeftButton);
    const QColor green(10, 200, 30);
    QColor offered;
    dialog->pick_colour = [&](const QColor& initial, QWidget*) {
        offered = initial;
        return green;
    };
    dialog->choose_class(kNormal);
    QVERIFY(dialog->swatch(1)->isChecked());
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("edit_colour")), Qt::LeftButton);
    QCOMPARE(offered, QColor(0, 0, 0));
    dialog->accept();
    test::GuiClient::settle();

    QCOMPARE(g.c.colour_classes.table[kBackground].index, 15);
    QCOMPARE(g.c.colours.BACKGROUND, 15); // the core prints with it
    QCOMPARE(g.c.colours.LBOX, 11);
    QCOMPARE(gcc(g.c.colour_classes, "Editbox"), 8);
    QCOMPARE(g.c.palette.rgb[1], (Rgb{10, 200, 30}));
    const std::string ini = g.dir.read("orlo.ini");
    QVERIFY(ini.find("[colours]\nn0=15,6,4,5,2,3,3,3,3,3,3,1,5,2,6,1,3,2,3,5,8,1,11,1\n") != std::string::npos);
    QVERIFY(ini.find("[rgb]\nn1=" + std::to_string(Palette::pack({10, 200, 30})) + "\n") != std::string::npos);

    // The open view draws with them: the block in the new entry 1 on the
    // new background, the edit line and the nick list in their colours.
    qt::ChildWindow* view = g.view(chan);
    const QImage image = view->text()->grab().toImage();
    qt::FontCache& fonts = g.host.font_cache();
    const int block = fonts.char_width(chan.fontname, chan.fontsize, U'\u2588', false);
    const int y = chan.lineheight / 2;
    int line_y = -1;
    for (int row = 0; row < image.height() && line_y < 0; ++row)
        if (QColor(image.pixel(2 + block / 2, row)) == green) line_y = row;
    QVERIFY2(line_y >= 0, "no pixel of the block in the new colour");
    QCOMPARE(QColor(image.pixel(2 + block + 4, line_y)), QColor(210, 210, 210));
    QCOMPARE(QColor(image.pixel(image.width() - 2, y)), QColor(210, 210, 210));
    QCOMPARE(view->edit()->palette().color(QPalette::Base), QColor(252, 252, 0));
    QCOMPARE(view->list()->palette().color(QPalette::Base), QColor(0, 252, 252));
    QCOMPARE(view->list()->palette().color(QPalette::Text), green); // Listbox text is entry 1
}

void ColourDialogTest::default_restores_and_cancel_keeps() {
    ManualClock clock;
    test::GuiClient g(clock);
    g.c.palette.rgb[4] = {1, 2, 3};
    g.c.colour_classes.table[kBackground].index = 14;
    savecolours(g.c);
    const std::string stored_entry = "n4=" + std::to_string(Palette::pack({1, 2, 3})) + "\n";
    QVERIFY(g.dir.read("orlo.ini").find("[rgb]\n" + stored_entry) != std::string::npos);

    qt::ColourDialog* dialog = open_dialog(g);
    QVERIFY(dialog != nullptr);
    dialog->restore_defaults();
    QCOMPARE(dialog->edited_palette().rgb, Palette::defaults());
    QCOMPARE(dialog->edited_classes().save(), ColourClasses{}.save());
    QVERIFY(dialog->swatch(0)->isChecked()); // the Background class is on entry 0 again
    dialog->reject();
    test::GuiClient::settle();
    QCOMPARE(g.c.palette.rgb[4], (Rgb{1, 2, 3}));
    QCOMPARE(g.c.colours.BACKGROUND, 14);

    dialog = open_dialog(g);
    QVERIFY(dialog != nullptr);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("default")), Qt::LeftButton);
    dialog->accept();
    test::GuiClient::settle();
    QCOMPARE(g.c.palette.rgb, Palette::defaults());
    QCOMPARE(g.c.colours.BACKGROUND, 0);
    // Entries equal to the standard ones are no longer stored.
    const std::string ini = g.dir.read("orlo.ini");
    QVERIFY(ini.find(stored_entry) == std::string::npos);
    QVERIFY(ini.find("[colours]\nn0=" + ColourClasses{}.save() + "\n") != std::string::npos);
}

QTEST_MAIN(ColourDialogTest)
#include "colour_dialog_test.moc"
