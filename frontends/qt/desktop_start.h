#pragma once
// Start-up of the client inside the desktop program's frame.
#include <string>
#include <vector>

class QPalette;

namespace orlo {
struct Client;
}

namespace orlo::qt {

class FrameWindow;

// Starts the client as start_client does, the Dark scheme taken on a first
// start on a dark desktop; the windows made before the settings file was
// read (the status window) then take the colours it holds. Returns
// start_client's code.
int start_in_frame(Client& c, FrameWindow& frame, const std::vector<std::string>& args, const QPalette& desktop);

} // namespace orlo::qt
