#pragma once
// Window > Options: whether each kind of window opens inside the frame or
// on the desktop, the switch bar, and arranging. Built on the options
// dialog's pages.
#include "options_dialog.h"

namespace orlo::qt {

const std::vector<OptionPage>& window_option_pages();

class WindowOptionsDialog : public OptionsDialog {
    Q_OBJECT
public:
    explicit WindowOptionsDialog(Client& c, QWidget* parent = nullptr);
};

} // namespace orlo::qt
