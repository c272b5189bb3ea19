// The dialogs that change options speak the option table's words: each
// control shows the option's label and explains it with the option's
// meaning; a list offers the table's names of the values. An option shown
// in a dialog must have a label in the table (its meaning is too long for a
// control).
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QtTest>

#include "config/options.h"
#include "dcc_options_dialog.h"
#include "gui_fixture.h"
#include "list_options_dialog.h"
#include "window_options_dialog.h"

using namespace orlo;

class OptionsDialogTest : public QObject {
    Q_OBJECT
private slots:
    void controls_read_the_option_table();
    void list_options_read_the_option_table();
};

namespace {

// The text a control is shown with: its own, or its row's label.
QString shown_text(QWidget* control) {
    if (auto* box = qobject_cast<QCheckBox*>(control)) return box->text();
    auto* form = qobject_cast<QFormLayout*>(control->parentWidget()->layout());
    auto* label = form == nullptr ? nullptr : qobject_cast<QLabel*>(form->labelForField(control));
    return label == nullptr ? QString() : label->text();
}

} // namespace

void OptionsDialogTest::controls_read_the_option_table() {
    ManualClock clock;
    test::GuiClient g(clock);
    qt::OptionsDialog options(g.c);
    qt::DccOptionsDialog dcc(g.c);
    qt::WindowOptionsDialog window(g.c);
    const std::pair<const qt::OptionsDialog*, const std::vector<qt::OptionPage>*> dialogs[] = {
        {&options, &qt::option_pages()}, {&dcc, &qt::dcc_option_pages()}, {&window, &qt::window_option_pages()}};
    for (const auto& [dialog, pages] : dialogs)
        for (const qt::OptionPage& page : *pages)
            for (const qt::OptionControl& control : page.controls) {
                const OptionField* f = find_option(control.field);
                QVERIFY2(f != nullptr && f->label != nullptr, control.field);
                QWidget* shown = dialog->control(control.field);
                QVERIFY2(shown != nullptr, control.field);
                QCOMPARE(shown_text(shown), QString::fromUtf8(f->label));
                QCOMPARE(shown->toolTip(), QString::fromStdString(option_description(*f)));
                if (auto* list = qobject_cast<QComboBox*>(shown)) {
                    QVERIFY2(control.named, control.field);
                    QCOMPARE(static_cast<std::size_t>(list->count()), option_values(*f).size());
                }
            }
    // The names of the values, as the list shows them.
    auto* offers = qobject_cast<QComboBox*>(dcc.control("sad"));
    QVERIFY(offers != nullptr);
    QCOMPARE(offers->itemText(1), QStringLiteral("Get the file automatically"));
}

void OptionsDialogTest::list_options_read_the_option_table() {
    qt::ListOptionsDialog dialog(ListDialogData{});
    QStringList boxes;
    for (const QCheckBox* box : dialog.findChildren<QCheckBox*>()) boxes << box->text();
    for (const char* field : {"matchtext", "hnanc", "dscl"})
        QVERIFY2(boxes.contains(QString::fromUtf8(find_option(field)->label)), field);
}

QTEST_MAIN(OptionsDialogTest)
#include "options_dialog_test.moc"
