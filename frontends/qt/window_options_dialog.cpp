#include "window_options_dialog.h"

namespace orlo::qt {

const std::vector<OptionPage>& window_option_pages() {
    static const std::vector<OptionPage> pages = {
        {"Inside the frame",
         {{"smdi", "Status window"},
          {"chmdi", "Channels"},
          {"qmdi", "Queries and the message window"},
          {"cmdi", "DCC chats"},
          {"fsmdi", "File server connections"},
          {"dccmdi", "DCC transfers"},
          {"clmdi", "Channels list"},
          {"fmdi", "Finger"},
          {"umdi", "URL list"},
          {"nmdi", "Notify list"},
          {"llmdi", "Links"}}},
        {"Switch bar",
         {{"showtabs", "Show the switch bar"},
          {"tabtop", "At the top"},
          {"tabah", "Always highlight activity"},
          {"tabdccs", "Include DCC windows"},
          {"fwb", "Buttons of one width"}}},
        {"Arrange",
         {{"acascade", "Auto-cascade new windows"}, {"aarrange", "Auto-arrange minimised windows"}}},
    };
    return pages;
}

WindowOptionsDialog::WindowOptionsDialog(Client& c, QWidget* parent)
    : OptionsDialog(c, QStringLiteral("Window Options"), window_option_pages(), nullptr, parent) {}

} // namespace orlo::qt
