#include "cli_args.h"

#include <charconv>
#include <string_view>

namespace orlo::cli {

namespace {

constexpr int kMaxWidth = 100000;

// The client's options that take a value: nick, server, channels, key,
// settings file.
bool takes_value(std::string_view arg) {
    return arg == "-n" || arg == "-s" || arg == "-j" || arg == "-p" || arg == "-i";
}

bool parse_width(std::string_view text, int& out) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || value < 1 || value > kMaxWidth) return false;
    out = value;
    return true;
}

} // namespace

ParsedArgs parse_cli_args(const std::vector<std::string>& args) {
    ParsedArgs result;
    CliOptions& o = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--json") {
            o.json = true;
        } else if (arg == "--stay") {
            o.stay = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--width" || arg.starts_with("--width=")) {
            std::string_view value;
            if (arg == "--width") {
                if (i + 1 == args.size()) {
                    result.error = "--width needs a number";
                    return result;
                }
                value = args[++i];
            } else {
                value = arg.substr(8);
            }
            if (!parse_width(value, o.width)) {
                result.error = "--width needs a number from 1 to " + std::to_string(kMaxWidth) + ", not '" +
                               std::string(value) + "'";
                return result;
            }
        } else if (takes_value(arg)) {
            if (i + 1 == args.size()) {
                result.error = std::string(arg) + " needs a value";
                return result;
            }
            o.client_args.emplace_back(arg);
            o.client_args.push_back(args[++i]);
        } else if (arg == "-d" || !arg.starts_with("-") || arg == "-") {
            // "-d", channels and a settings file name: the client's own.
            o.client_args.emplace_back(arg);
        } else {
            result.error = "unknown option '" + std::string(arg) + "'";
            return result;
        }
    }
    return result;
}

std::string usage_text() {
    return "usage: orlo-cli [--json] [--width N] [--stay] [-n nick[,altnick]] [-s server] [-j channels]\n"
           "                [-p key] [-i file | file] [#channel]\n"
           "       orlo-cli --version\n"
           "Each line of standard input is typed into an edit line: 'window<TAB>text', or the\n"
           "active window's. ORLO_HOME chooses the Orlo directory.\n";
}

} // namespace orlo::cli
