#pragma once
// The options dialog: the [Options] fields grouped in pages, each a check
// box (on/off), a number within its range or one of named values, labelled
// from the option table with its meaning as tooltip. OK writes them through
// the option table and saves the option lines.
#include <QDialog>
#include <QString>
#include <vector>

#include "config/settings.h"

class QCheckBox;
class QComboBox;
class QSpinBox;
class QTabWidget;

namespace orlo {
struct Client;
}

namespace orlo::qt {

struct OptionControl {
    const char* field;   // the option's name in the option table, which gives its label
    int lo = 0, hi = 1;  // a range of 0..1 is a check box
    bool named = false;  // picked from a list of the table's names of its values
};

struct OptionPage {
    const char* title;
    std::vector<OptionControl> controls;
};

// The pages in the order shown.
const std::vector<OptionPage>& option_pages();

// The option table's words for an option, for every dialog that shows it:
// its label ('&' marks the key) and, as tooltip, its meaning.
QString option_label(const char* field);
QString option_tooltip(const char* field);

class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    OptionsDialog(Client& c, QWidget* parent = nullptr);

    // Writes the controls into the settings and saves the option lines.
    virtual void apply();
    // The control of an option (a QCheckBox, QSpinBox or QComboBox), by
    // field name.
    QWidget* control(const char* field) const;

protected:
    // A dialog over other pages of options; `tab` keeps the page last shown
    // (null: none is kept).
    OptionsDialog(Client& c, const QString& title, const std::vector<OptionPage>& shown, int Settings::*tab,
                  QWidget* parent);
    // Opens on the page last shown (call again after adding pages).
    void open_saved_page();

    Client& c;
    QTabWidget* pages;

private:
    struct Bound {
        const char* field;
        QCheckBox* check = nullptr;
        QSpinBox* number = nullptr;
        QComboBox* choice = nullptr;
    };
    int Settings::*tab;
    std::vector<Bound> bound;
};

} // namespace orlo::qt
