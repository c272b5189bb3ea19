// Arbitrary text through the evaluator: every input line is evaluated as a
// plain line and run as the text of a fixed harmless command in script
// mode, with a few aliases (custom identifiers, halts, returns, nesting)
// and variables loaded. The client has no server, so nothing may be queued
// for one. Input never chooses a command word: "|" is replaced so a line
// stays one command, and the aliases only ever echo or return it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz_client.h"
#include "commands/dispatcher.h"
#include "core/client.h"
#include "display/window_maker.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "remote/remote_file.h"
#include "script/alias_files.h"
#include "script/evaluator.h"
#include "script/variables.h"
#include "ui/host.h"

namespace {

constexpr const char* kAliases[] = {
    "greet echo hello $1 $2-",
    "twice return $1 $+ $1",
    "wrap { return [ $1- ] }",
    "deep return $deep2($1)",
    "deep2 return $twice($1) $3-",
    "halter { echo stopping | halt }",
    "upper { echo $upper($1-) | return $len($1-) }",
    "self return $self",
    "ask return $? $!",
    "each echo item $*",
};

constexpr const char* kVariables[] = {"%a %b", "%b value of b", "%n 3", "%empty \"\""};

// The command each line runs as: input only supplies its words.
constexpr const char* kCommands[] = {"echo", "greet", "each", "halter", "upper", "echo -s"};

void load_script(orlo::Client& c) {
    orlo::AliasFile file;
    file.path = "fuzz.txt";
    for (const char* line : kAliases) file.lines.push_back(std::make_unique<orlo::AliasLine>(orlo::AliasLine{line}));
    orlo::markalias(file);
    c.aliases.files.push_back(std::move(file));
    orlo::RemoteFile vars;
    vars.file = "fuzz-variables.ini";
    vars.section = "[variables]";
    vars.kind = orlo::kRemoteVariables;
    for (const char* line : kVariables) vars.lines.aline(line, false, 0);
    orlo::markvars(vars.lines);
    c.remote.szrem.push_back(std::move(vars));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orlo::fuzz::FuzzClient fc;
    orlo::Client& c = fc.c;
    load_script(c);
    orlo::WindowRecord* chan = c.windows.findhwnd(orlo::MakeNewWindow(c, "#a", orlo::WindowKind::Channel, 0));
    const orlo::WindowHandle where[] = {c.status_window()->hwnd, chan != nullptr ? chan->hwnd : 0};

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::size_t at = 0;
    for (int n = 0; at <= bytes.size() && n < 64; ++n) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string_view::npos) end = bytes.size();
        std::string line(bytes.substr(at, std::min<std::size_t>(end - at, 700)));
        at = end + 1;
        for (char& ch : line)
            if (ch == '|' || ch == '\r' || ch == '\0') ch = '!';
        const unsigned pick = line.empty() ? 0u : static_cast<unsigned char>(line.front());
        const orlo::WindowHandle hwnd = where[pick & 1];
        std::string text = line;
        (void)orlo::evalline(c, hwnd, text);
        if (text.size() >= 700) std::abort();
        const std::string command = std::string(kCommands[(pick >> 1) % std::size(kCommands)]) + " " + line;
        (void)orlo::docommand(c, hwnd, command, "p1 #p2 p3", 1);
        if (c.server.has_socket() || !c.send.wsln.empty() || !c.send.unsent.empty()) std::abort();
    }
    return 0;
}
