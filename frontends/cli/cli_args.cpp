/*
 * Turns orlo-cli's argument list into CliOptions in one left-to-right pass. Its own switches set
 * flags, --width and --answer take a value either joined with '=' or as the next argument, and
 * everything meant for the client is copied to client_args in the original order. The first bad
 * argument ends the pass with a message in error, leaving only the options parsed up to that
 * point.
 */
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

// The value of "--name VALUE" or "--name=VALUE" at args[i] (moving i past
// it): not matched when the option is another, an error when the value is
// missing.
struct OptionValue {
    bool matched = false;
    std::string_view value;
    std::string error;
};

// Matches by prefix, then needs the name to end the argument or be followed by '='. "--widths" is
// not matched and later falls to the unknown-option error; "--width=" matches with an empty value,
// which parse_width rejects.
OptionValue option_value(const std::vector<std::string>& args, std::size_t& i, std::string_view name) {
    const std::string_view arg = args[i];
    if (!arg.starts_with(name)) return {};
    if (arg.size() == name.size()) {
        if (i + 1 == args.size()) return {true, {}, std::string(name) + " needs a value"};
        // Consuming the next argument here means the caller's loop increment steps past it.
        return {true, args[++i], {}};
    }
    if (arg[name.size()] != '=') return {};
    return {true, arg.substr(name.size() + 1), {}};
}

bool parse_width(std::string_view text, int& out) {
    int value = 0;
    // from_chars takes no leading sign or spaces. "12a" leaves end short, "0" and "100001" are out
    // of range, and overflow sets ec, so all of these fail and out keeps its old value.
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
        } else if (const OptionValue width = option_value(args, i, "--width"); width.matched) {
            if (!width.error.empty()) {
                result.error = width.error;
                return result;
            }
            if (!parse_width(width.value, o.width)) {
                result.error = "--width needs a number from 1 to " + std::to_string(kMaxWidth) + ", not '" +
                               std::string(width.value) + "'";
                return result;
            }
        } else if (const OptionValue answer = option_value(args, i, "--answer"); answer.matched) {
            // A missing value takes precedence over add's own check; otherwise add's message,
            // which is empty on success, becomes the error.
            result.error = answer.error.empty() ? o.answers.add(answer.value) : answer.error;
            if (!result.error.empty()) return result;
        } else if (takes_value(arg)) {
            if (i + 1 == args.size()) {
                result.error = std::string(arg) + " needs a value";
                return result;
            }
            // The option and its value both pass through; the value is taken as it stands, even
            // when it starts with '-'.
            o.client_args.emplace_back(arg);
            o.client_args.push_back(args[++i]);
        } else if (arg == "-d" || !arg.starts_with("-") || arg == "-") {
            // "-d", channels and a settings file name: the client's own.
            o.client_args.emplace_back(arg);
        } else {
            // Any other dash argument, including an unrecognised long option, stops parsing here.
            result.error = "unknown option '" + std::string(arg) + "'";
            return result;
        }
    }
    return result;
}

std::string usage_text() {
    // The kind list from answer_kinds_text is appended, so the usage text always matches the
    // answers table.
    return "usage: orlo-cli [--json] [--width N] [--stay] [--answer KIND=ANSWER]... [-n nick[,altnick]]\n"
           "                [-s server] [-j channels] [-p key] [-i file | file] [#channel]\n"
           "       orlo-cli --version\n"
           "Each line of standard input is typed into an edit line: 'window<TAB>text', or the\n"
           "active window's. ORLO_HOME chooses the Orlo directory.\n"
           "Questions take their default unless --answer gives another answer:\n" +
           answer_kinds_text();
}

} // namespace orlo::cli
