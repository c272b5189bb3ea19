#pragma once
// The options dialog: the [Options] fields grouped in pages, each a check
// box (on/off) or a number within its range. OK writes them through the
// option table and saves the option lines.
#include <QDialog>
#include <vector>

class QCheckBox;
class QSpinBox;
class QTabWidget;

namespace orlo {
struct Client;
}

namespace orlo::qt {

struct OptionControl {
    const char* field; // the option's name in the option table
    const char* label;
    int lo = 0, hi = 1; // a range of 0..1 is a check box
};

struct OptionPage {
    const char* title;
    std::vector<OptionControl> controls;
};

// The pages in the order shown.
const std::vector<OptionPage>& option_pages();

class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    OptionsDialog(Client& c, QWidget* parent = nullptr);

    // Writes the controls into the settings and saves the option lines.
    void apply();
    // The control of an option (a QCheckBox or a QSpinBox), by field name.
    QWidget* control(const char* field) const;

private:
    struct Bound {
        const char* field;
        QCheckBox* check = nullptr;
        QSpinBox* number = nullptr;
    };
    Client& c;
    QTabWidget* pages;
    std::vector<Bound> bound;
};

} // namespace orlo::qt
