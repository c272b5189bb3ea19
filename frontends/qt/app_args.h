#pragma once
// The desktop program's command line: its own options and the client's
// arguments (nick, server, channels, key, settings file), in order.
#include <string>
#include <vector>

namespace orlo::qt {

struct AppOptions {
    std::string screenshot;     // --screenshot FILE: save the frame as PNG and exit
    int screenshot_delay = 4000; // --screenshot-delay MS: after start-up
    bool version = false;
    bool help = false;
    std::vector<std::string> client_args;
    std::string error; // empty when the command line is usable
};

// args excludes the program name.
AppOptions parse_app_args(const std::vector<std::string>& args);
std::string app_usage();

} // namespace orlo::qt
