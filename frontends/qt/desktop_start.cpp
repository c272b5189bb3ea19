/*
 * Runs start_client and returns its code if that is not zero. Otherwise it may switch to the Dark
 * scheme and repaints the windows the frame already holds.
 */
#include "desktop_start.h"

#include "colour_dialog.h"
#include "core/client.h"
#include "core/startup.h"
#include "frame_window.h"

namespace orlo::qt {

int start_in_frame(Client& c, FrameWindow& frame, const std::vector<std::string>& args, const QPalette& desktop) {
    bool first_run = false;
    if (const int code = start_client(c, args, &first_run); code != 0) return code;
    (void)start_dark_on_dark_desktop(c, first_run, desktop);
    frame.colours_changed();
    return 0;
}

} // namespace orlo::qt
