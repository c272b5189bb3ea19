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
    static const std::vector<OptionPage> pages = {
        {"Connect",
         {{"cosu", "Connect on start-up"},
          {"pusd", "Show the setup dialog on start-up"},
          {"rcod", "Reconnect when the connection is lost"},
          {"rtc", "Retry a failed connection"},
          {"rtct", "Retries", 0, 99},
          {"rtod", "Delay before a retry (seconds)", 1, 999},
          {"smotd", "Skip the message of the day"},
          {"invmode", "Set invisible mode on connect"},
          {"aglh", "Look up the local host name"}}},
        {"Display",
         {{"showtabs", "Show the switch bar"},
          {"tabtop", "Switch bar at the top"},
          {"tabah", "Switch bar: always highlight activity"},
          {"fwb", "Switch bar buttons of one width"},
          {"mleb", "Multi-line edit box"},
          {"tse", "Timestamp events"},
          {"sbbs", "Scroll-back buffer (lines)", 200, 30000},
          {"stripmask", "Strip codes from incoming text (bits: 1 bold, 2 underline, 4 reverse, 8 colour)", 0, 15},
          {"acascade", "Auto-cascade new windows"},
          {"aarrange", "Auto-arrange minimised windows"}}},
        {"IRC",
         {{"sjpc", "Show joins and parts in channels"},
          {"sqoc", "Show quits in channels"},
          {"smic", "Show mode changes in channels"},
          {"ajpf", "Short join, part and quit lines"},
          {"iqw", "Open query windows minimised"},
          {"woq", "Whois when a query opens"},
          {"sqaw", "Show queries in the active window"},
          {"snotaw", "Show notices in the active window"},
          {"siaw", "Show invites in the active window"},
          {"ajcoi", "Join a channel when invited"}}},
        {"Sounds",
         {{"eeb", "Event beeps"},
          {"times", "Beeps per sequence", 0, 20},
          {"delay", "Delay between beeps (ms)", 0, 5000},
          {"bom", "Beep on channel messages"},
          {"boqm", "Beep on query messages"},
          {"bohw", "Beep on highlighted lines"},
          {"bmwb", "Beep on messages while scrolled back"}}},
        {"Flood",
         {{"pflood", "Flood protection"},
          {"maxbytes", "Byte limit", 100, 1000},
          {"maxfq", "Most queued lines", 1, 999},
          {"maxqm", "Most queued lines per target", 1, 999}}},
        {"Logging",
         {{"autolc", "Log channel windows"},
          {"autolqc", "Log query and chat windows"},
          {"lmethod", "Close the log file after every line"},
          {"lsc", "Strip control codes from logged lines"}}},
    };
    return pages;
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
            if (option == nullptr) continue;
            const int value = c.settings.*(option->field);
            const QString name = QString::fromLatin1(control.field);
            const QString label = QString::fromUtf8(control.label);
            Bound b{control.field};
            if (!control.choices.empty()) {
                b.choice = new QComboBox(widget);
                b.choice->setObjectName(name);
                for (const char* choice : control.choices) b.choice->addItem(QString::fromUtf8(choice));
                b.choice->setCurrentIndex(std::clamp(value, 0, b.choice->count() - 1));
                form->addRow(label, b.choice);
            } else if (control.lo == 0 && control.hi == 1) {
                b.check = new QCheckBox(label, widget);
                b.check->setObjectName(name);
                b.check->setChecked(value != 0);
                form->addRow(b.check);
            } else {
                b.number = new QSpinBox(widget);
                b.number->setObjectName(name);
                b.number->setRange(control.lo, control.hi);
                b.number->setValue(value);
                form->addRow(label, b.number);
            }
            bound.push_back(b);
        }
        pages->addTab(widget, QString::fromUtf8(page.title));
    }
    open_saved_page();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

void OptionsDialog::open_saved_page() {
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
        s.*(option->field) = b.check != nullptr    ? (b.check->isChecked() ? 1 : 0)
                             : b.choice != nullptr ? b.choice->currentIndex()
                                                   : b.number->value();
    }
    if (tab != nullptr) s.*tab = pages->currentIndex();
    apply_option_rules(s);
    (void)saveoptions(s, c.profile, c.paths.szINI);
}

} // namespace orlo::qt
