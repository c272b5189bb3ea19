#pragma once
// DCC > Options: what to do with incoming offers, the beeps, the packet
// size and the time-outs (option lines), and the send and get directories
// ([Dirs]). Built on the options dialog's pages.
#include "options_dialog.h"

class QFormLayout;
class QLineEdit;

namespace orlo::qt {

// The option pages shown, in order (the directories page comes last).
const std::vector<OptionPage>& dcc_option_pages();

class DccOptionsDialog : public OptionsDialog {
    Q_OBJECT
public:
    explicit DccOptionsDialog(Client& c, QWidget* parent = nullptr);

    // The option lines, then the directories.
    void apply() override;
    QLineEdit* send_dir() const { return send; }
    QLineEdit* get_dir() const { return get; }

private:
    QLineEdit* directory_row(QFormLayout* form, const QString& label, const std::string& value);

    QLineEdit* send = nullptr;
    QLineEdit* get = nullptr;
};

} // namespace orlo::qt
