/*
 * Splits the desktop program's arguments into its own options and the arguments passed on to the
 * client, in one left-to-right pass that stops at the first option given a missing or bad value
 * and reports it in error.
 */
#include "app_args.h"

#include <charconv>

namespace orlo::qt {

AppOptions parse_app_args(const std::vector<std::string>& args) {
    AppOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool has_value = i + 1 < args.size();
        if (a == "--version") {
            o.version = true;
        } else if (a == "--help") {
            o.help = true;
        } else if (a == "--screenshot" || a == "--screenshot-delay") {
            if (!has_value) {
                o.error = a + " needs a value";
                return o;
            }
            // Advancing i here keeps the value from being read again as an argument; has_value has
            // already shown that it exists. For example, "--screenshot a.png x" gives screenshot
            // "a.png" and client_args {"x"}.
            const std::string& v = args[++i];
            if (a == "--screenshot") {
                o.screenshot = v;
                continue;
            }
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), o.screenshot_delay);
            // The whole value must be consumed and the result must not be negative: "250ms" stops
            // at 'm' and "-5" is negative, so both fail.
            if (ec != std::errc() || end != v.data() + v.size() || o.screenshot_delay < 0) {
                o.error = "--screenshot-delay needs milliseconds";
                return o;
            }
        } else {
            // Any other argument goes to the client unchanged and in its place, so a client flag
            // such as -n keeps its value right after it.
            o.client_args.push_back(a);
        }
    }
    return o;
}

std::string app_usage() {
    return "usage: orlo [#channel] [-n nick[,alternate]] [-s server[:port]] [-j channels] [-p key]\n"
           "            [-i settings-file] [--screenshot FILE [--screenshot-delay MS]]\n"
           "            [--version] [--help]\n"
           "ORLO_HOME chooses the Orlo directory.\n";
}

} // namespace orlo::qt
