// Raw lines to the server: `raw`/`quote`, and command words that are
// neither aliases nor built-ins.
#include <sys/stat.h>

#include <algorithm>
#include <array>

#include "commands/command_handlers.h"
#include "commands/command_output.h"
#include "commands/dispatcher.h"
#include "config/options.h"
#include "core/client.h"
#include "core/text.h"
#include "display/print.h"
#include "irc/userhost_queue.h"

namespace orlo {

namespace {

// Longest WHO filter kept for the replies.
constexpr std::size_t kWhoFilterMax = 90;
// No parameter takes the colon.
constexpr std::size_t kNoTrailing = 50;

// The command, and the index of the word that gets a ':' in front so that it and the rest of the
// line form the last parameter.
struct TrailingParameter {
    std::string_view command;
    std::size_t position;
};

// For example KICK 3 turns "kick #c bob bye now" into "KICK #c bob :bye now"; MODE and OPER at 9
// get the colon only from the ninth word on.
constexpr std::array kTrailing = {
    TrailingParameter{"AWAY", 1},    TrailingParameter{"CONNECT", 3}, TrailingParameter{"ERROR", 1},
    TrailingParameter{"GLOBOPS", 1}, TrailingParameter{"KICK", 3},    TrailingParameter{"KILL", 2},
    TrailingParameter{"LOCOPS", 1},  TrailingParameter{"MODE", 9},    TrailingParameter{"OPER", 9},
    TrailingParameter{"SQUIT", 2},   TrailingParameter{"SUMMON", 3},  TrailingParameter{"SWALLOPS", 1},
    TrailingParameter{"TOPIC", 2},   TrailingParameter{"TRACE", 2},   TrailingParameter{"USER", 4},
    TrailingParameter{"WALLOPS", 1},
};

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& ch : out)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return out;
}

// True only when stat succeeds and the path is a regular file, so a directory of that name does
// not count.
bool regular_file(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The help file path is szPATH with the command word and ".hlp" appended to it.
std::string help_file(const Client& c, std::string_view word) {
    return c.paths.szPATH + std::string(word) + ".hlp";
}

} // namespace

int donormalcommand(CommandArgs& a) {
    Client& c = a.c;
    // A command word without a slash that names an existing .hlp file opens that file, and nothing
    // is sent.
    if (a.words.front().find('/') == std::string::npos) {
        if (const std::string help = help_file(c, a.words.front()); regular_file(help)) {
            (void)c.ui.open_url(help);
            return kRunDone;
        }
    }
    const std::string command = upper(a.words.front());
    // WALLCHOPS is handled as /omsg, not sent raw.
    if (command == "WALLCHOPS") return doomsgcommand(a);
    std::size_t trailing = kNoTrailing;
    for (const auto& t : kTrailing)
        if (t.command == command) trailing = t.position;
    if (!require_connection(c)) return kRunError;

    // AWAY with text marks the client away, and a bare AWAY clears the mark.
    if (command == "AWAY") c.server.away = a.has(1);
    if (command == "USERHOST") note_typed_userhost(c, a.from(1));
    // For "WHO #channel filter" the filter, cut to kWhoFilterMax characters, is kept in szwhoaddr
    // for the replies and removed from the line sent.
    if (command == "WHO" && a.has(2) && is_channel_name(a.word(1))) {
        std::string filter = a.words[2];
        filter.resize(std::min(filter.size(), kWhoFilterMax));
        c.numerics.szwhoaddr = std::move(filter);
        a.words.erase(a.words.begin() + 2);
    }
    std::string line = command;
    // Words are joined by single spaces, and the word at the trailing index starts with ':'.
    for (std::size_t i = 1; i < a.words.size(); ++i) {
        line += ' ';
        if (i == trailing) line += ':';
        line += a.words[i];
    }
    send_line(a, line + "\n");
    return kRunDone;
}

int dorawcommand(CommandArgs& a) {
    Client& c = a.c;
    const bool raw = equals_nocase(a.name(), "raw");
    // Exactly "raw on" or "raw off" switches the raw setting and saves it, and the save result is
    // ignored; with more words the line is sent as it is.
    if (raw && a.words.size() == 2 && (equals_nocase(a.word(1), "on") || equals_nocase(a.word(1), "off"))) {
        c.settings.lfr = equals_nocase(a.word(1), "on") ? 1 : 0;
        (void)saveoptions(c.settings, c.profile, c.paths.szINI);
        if (!a.quiet) Pp(c, a.window(), c.settings.lfr ? "*** Raw is ON" : "*** Raw is OFF", c.colours.INFO);
        return kRunDone;
    }
    std::size_t first = 1;
    bool echo = !a.quiet;
    // "-q" turns off the echo and moves the line to the next word.
    if (a.word(1) == "-q") {
        first = 2;
        echo = false;
    }
    // A bare /raw reports the current setting; a bare /quote is an error.
    if (!a.has(first)) {
        if (!raw) return command_error(a, "* /quote: insufficient parameters");
        Pp(c, a.window(), c.settings.lfr ? "*** Raw is ON" : "*** Raw is OFF", c.colours.INFO);
        return kRunDone;
    }
    if (!require_connection(c)) return kRunError;
    const std::string line = a.from(first);
    // A line beginning with "userhost" in any case passes the words after it to the userhost queue
    // before being sent.
    if (line.size() >= 8 && equals_nocase(std::string_view(line).substr(0, 8), "userhost"))
        note_typed_userhost(c, a.from(first + 1));
    if (echo) pp_own(c, a.window(), "-> Server: " + line, c.colours.OWN, 2);
    send_line(a, line + "\n");
    return kRunDone;
}

} // namespace orlo
