/*
 * Builds a tabbed options dialog from pages of controls. Each control names a field in the option
 * table, and each becomes a combo box, a check box or a spin box depending on its kind and range.
 * Every control built is remembered in bound with its field, so apply can write each value back
 * through the table's member pointer. apply then runs apply_option_rules and saves the option
 * lines. A pointer to a Settings member remembers the page last shown. Subclasses can pass other
 * pages and call open_saved_page again after adding their own.
 */
#include "options_dialog.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QTabWidget>
#include <cstring>

#include "config/options.h"
#include "core/client.h"

namespace orlo::qt {

const std::vector<OptionPage>& option_pages() {
    // Built once; a control given only a field gets the default range 0..1 and is shown as a check
    // box, while {"rtct", 0, 99} becomes a spin box.
    static const std::vector<OptionPage> pages = {
        {"Connect",
         {{"cosu"}, {"pusd"}, {"rcod"}, {"rtc"}, {"rtct", 0, 99}, {"rtod", 1, 999}, {"smotd"}, {"invmode"}, {"aglh"}}},
        {"Display",
         {{"showtabs"}, {"tabtop"}, {"tabah"}, {"fwb"}, {"mleb"}, {"tse"}, {"sbbs", 200, 30000}, {"stripmask", 0, 15},
          {"acascade"}, {"aarrange"}}},
        {"IRC",
         {{"sjpc"}, {"sqoc"}, {"smic"}, {"ajpf"}, {"iqw"}, {"woq"}, {"sqaw"}, {"snotaw"}, {"siaw"}, {"ajcoi"}}},
        {"Sounds", {{"eeb"}, {"times", 0, 20}, {"delay", 0, 5000}, {"bom"}, {"boqm"}, {"bohw"}, {"bmwb"}}},
        {"Flood", {{"pflood"}, {"maxbytes", 100, 1000}, {"maxfq", 1, 999}, {"maxqm", 1, 999}}},
        {"Logging", {{"autolc"}, {"autolqc"}, {"lmethod"}, {"lsc"}}},
    };
    return pages;
}

QString option_label(const char* field) {
    const OptionField* option = find_option(field);
    // An option missing from the table is labelled with its bare field name; a table entry without
    // a label falls back to its meaning.
    if (option == nullptr) return QString::fromLatin1(field);
    return QString::fromUtf8(option->label != nullptr ? option->label : option->meaning);
}

QString option_tooltip(const char* field) {
    const OptionField* option = find_option(field);
    return option == nullptr ? QString() : QString::fromStdString(option_description(*option));
}

OptionsDialog::OptionsDialog(Client& c, QWidget* parent)
    : OptionsDialog(c, QStringLiteral("Orlo Options"), option_pages(), &Settings::optiontab, parent) {}

OptionsDialog::OptionsDialog(Client& c, const QString& title, const std::vector<OptionPage>& shown,
                             int Settings::*tab, QWidget* parent)
    : QDialog(parent), c(c), tab(tab) {
    setWindowTitle(title);
    auto* column = new QVBoxLayout(this);
    pages = new QTabWidget(this);
    column->addWidget(pages);
    for (const OptionPage& page : shown) {
        auto* widget = new QWidget;
        auto* form = new QFormLayout(widget);
        for (const OptionControl& control : page.controls) {
            const OptionField* option = find_option(control.field);
            // Fields missing from the table get no control, so every entry in bound has a table
            // entry, which apply relies on.
            if (option == nullptr) continue;
            const int value = c.settings.*(option->field);
            const QString label = option_label(control.field);
            Bound b{control.field};
            QWidget* shown = nullptr;
            if (control.named) {
                b.choice = new QComboBox(widget);
                for (const std::string& name : option_values(*option)) {
                    QString item = QString::fromStdString(name);
                    // Only the first letter of each value name is capitalised.
                    if (!item.isEmpty()) item[0] = item[0].toUpper();
                    b.choice->addItem(item);
                }
                // A stored value outside the list is clamped: 7 with three names selects index 2.
                b.choice->setCurrentIndex(std::clamp(value, 0, b.choice->count() - 1));
                form->addRow(label, b.choice);
                shown = b.choice;
            } else if (control.lo == 0 && control.hi == 1) {
                b.check = new QCheckBox(label, widget);
                b.check->setChecked(value != 0);
                form->addRow(b.check);
                shown = b.check;
            } else {
                b.number = new QSpinBox(widget);
                b.number->setRange(control.lo, control.hi);
                // QSpinBox clamps a stored value outside lo..hi into that range.
                b.number->setValue(value);
                form->addRow(label, b.number);
                shown = b.number;
            }
            // The object name is the field name, the same key control() searches by.
            shown->setObjectName(QString::fromLatin1(control.field));
            shown->setToolTip(option_tooltip(control.field));
            bound.push_back(b);
        }
        pages->addTab(widget, QString::fromUtf8(page.title));
    }
    // Called only after every tab exists, so the clamp sees the full page count.
    open_saved_page();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

void OptionsDialog::open_saved_page() {
    // A saved page past the last tab opens the last one; a negative value opens the first.
    if (tab != nullptr) pages->setCurrentIndex(std::clamp(c.settings.*tab, 0, pages->count() - 1));
}

QWidget* OptionsDialog::control(const char* field) const {
    for (const Bound& b : bound)
        if (std::strcmp(b.field, field) == 0) {
            if (b.check != nullptr) return b.check;
            if (b.choice != nullptr) return b.choice;
            return b.number;
        }
    return nullptr;
}

void OptionsDialog::apply() {
    Settings& s = c.settings;
    for (const Bound& b : bound) {
        const OptionField* option = find_option(b.field);
        // Check boxes store 1 or 0, combo boxes their index and spin boxes their number.
        s.*(option->field) = b.check != nullptr    ? (b.check->isChecked() ? 1 : 0)
                             : b.choice != nullptr ? b.choice->currentIndex()
                                                   : b.number->value();
    }
    if (tab != nullptr) s.*tab = pages->currentIndex();
    // The option rules run on the written settings before they are saved.
    apply_option_rules(s);
    (void)saveoptions(s, c.profile, c.paths.szINI);
}

} // namespace orlo::qt
