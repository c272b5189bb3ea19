/*
 * Names the options on each page of the Window Options dialog and passes them to OptionsDialog;
 * the static table is built on the first call and shared by every dialog after it.
 */
#include "window_options_dialog.h"

namespace orlo::qt {

const std::vector<OptionPage>& window_option_pages() {
    static const std::vector<OptionPage> pages = {
        {"Inside the frame",
         {{"smdi"}, {"chmdi"}, {"qmdi"}, {"cmdi"}, {"fsmdi"}, {"dccmdi"}, {"clmdi"}, {"fmdi"}, {"umdi"}, {"nmdi"},
          {"llmdi"}}},
        {"Switch bar", {{"showtabs"}, {"tabtop"}, {"tabah"}, {"tabdccs"}, {"fwb"}}},
        {"Arrange", {{"acascade"}, {"aarrange"}}},
    };
    return pages;
}

WindowOptionsDialog::WindowOptionsDialog(Client& c, QWidget* parent)
    : OptionsDialog(c, QStringLiteral("Window Options"), window_option_pages(), nullptr, parent) {}

} // namespace orlo::qt
