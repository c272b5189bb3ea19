// help [topic], winhelp file [topic]: the program's own HTML help, or another
// help file, opened with the desktop's handler at the topic's anchor.
#include <string>

#include "commands/command_handlers.h"
#include "commands/command_output.h"
#include "config/file_paths.h"
#include "config/text_file.h"
#include "core/client.h"
#include "core/text.h"

namespace orlo {

namespace {

// Where the build installs the help, and where it lies in the source tree
// (for a program run from its build directory).
constexpr const char* kHelpLocations[] = {ORLO_HELP_INSTALLED, ORLO_HELP_SOURCE};

// "file://" URL of a path, with the topic as its fragment. Bytes outside
// the unreserved set are percent-encoded.
std::string file_url(const std::string& path, std::string_view topic) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto encode = [](std::string_view text, std::string_view keep) {
        std::string out;
        for (const char ch : text) {
            const auto b = static_cast<unsigned char>(ch);
            const bool plain = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') ||
                               keep.find(ch) != std::string_view::npos;
            if (plain) {
                out += ch;
            } else {
                out += '%';
                out += kHex[b >> 4];
                out += kHex[b & 15];
            }
        }
        return out;
    };
    std::string url = "file://" + encode(path, "/-._~");
    if (!topic.empty()) url += "#" + encode(topic, "-._~");
    return url;
}

// A topic is a command word, with or without its slash, in lower case.
std::string topic_anchor(std::string_view topic) {
    std::string anchor(topic);
    if (!anchor.empty() && anchor.front() == '/') anchor.erase(0, 1);
    for (char& ch : anchor) ch = to_lower_ascii(ch);
    return anchor;
}

int open_help(CommandArgs& a, const std::string& path, std::string_view topic) {
    if (!a.c.ui.open_url(file_url(path, topic_anchor(topic))))
        return command_error(a, "* /" + std::string(a.name()) + ": unable to open \"" + path + "\"");
    return kRunDone;
}

} // namespace

std::string help_file_path() {
    for (const char* path : kHelpLocations)
        if (file_exists(path)) return path;
    return {};
}

int dohelpcommand(CommandArgs& a) {
    Client& c = a.c;
    if (equals_nocase(a.name(), "winhelp")) {
        if (!a.has(1)) return command_error(a, "* /winhelp: insufficient parameters");
        const std::string path = fullpath(c.paths, a.words[1]);
        if (!file_exists(path)) return command_error(a, "* /winhelp: unable to open \"" + path + "\"");
        return open_help(a, path, a.word(2));
    }
    const std::string path = help_file_path();
    if (path.empty()) return command_error(a, "* /help: the help file is not installed");
    return open_help(a, path, a.word(1));
}

} // namespace orlo
