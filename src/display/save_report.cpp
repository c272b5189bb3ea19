/*
 * Reports a failed file save, in the status window while it exists and otherwise in a warning
 * message box.
 */
#include "display/save_report.h"

#include <string>

#include "core/client.h"
#include "display/print.h"

namespace orlo {

void report_save(Client& c, std::string_view what, const WriteResult& result) {
    if (result.ok()) return;
    // Settings-file errors already begin with these words.
    constexpr std::string_view kNotSaved = "not saved: ";
    std::string_view why = result.error;
    // The message adds "not saved: " itself, so an error already starting with it would show the
    // words twice.
    if (why.starts_with(kNotSaved)) why.remove_prefix(kNotSaved.size());
    const std::string text = std::string(what) + " not saved: " + std::string(why);
    if (WindowRecord* status = c.status_window()) Print(c, status, "* " + text, c.colours.INFO);
    else c.ui.message_box("Orlo", text, MessageBoxIcon::Warning);
}

} // namespace orlo
