// Script files: load, save and unload alias and variables files. Popup,
// user-list and event-script files are refused with a clear message until
// they exist.
#include <string>

#include "commands/command_handlers.h"
#include "commands/command_output.h"
#include "config/file_paths.h"
#include "config/text_file.h"
#include "core/client.h"
#include "display/print.h"
#include "remote/remote_file.h"
#include "script/alias_command.h"

namespace orlo {

namespace {

// What a switch asks for: 'a' aliases, 'p' popups, 'u'/'v'/'s' remote users,
// variables or script; 0 for an invalid switch.
char switch_kind(std::string_view sw) {
    // Exactly two characters, so "-a" or "-A" is accepted but "-ab" gives 0.
    if (sw.size() == 2 && (sw[1] == 'a' || sw[1] == 'A')) return 'a';
    // A popup switch needs a second letter from s, c, q, n or m in either case, as in "-pc"; "-px"
    // falls through to 0.
    if (sw.size() == 3 && (sw[1] == 'p' || sw[1] == 'P') && std::string_view("scqnmSCQNM").find(sw[2]) != std::string_view::npos)
        return 'p';
    if (sw.size() == 3 && (sw[1] == 'r' || sw[1] == 'R')) {
        // OR with 0x20 folds an ASCII upper-case letter to lower case, so "-rV" yields 'v' just as
        // "-rv" does.
        const char k = static_cast<char>(sw[2] | 0x20);
        if (k == 'u' || k == 'v' || k == 's') return k;
    }
    return 0;
}

int not_available(CommandArgs& a, char kind) {
    // Callers reach here only with 'p', 'u' or 's', so any kind but 'p' and 'u' is named an event
    // script.
    const char* what = kind == 'p' ? "popup" : kind == 'u' ? "user list" : "event script";
    return command_error(a, "* /" + std::string(a.name()) + ": " + what + " files are not available in this version");
}

} // namespace

// load -a|-p?|-r? file
int doloadcommand(CommandArgs& a) {
    Client& c = a.c;
    if (!a.has(1)) return command_error(a, "* /load: insufficient parameters");
    // A first word without a leading dash is refused before its switch is looked at.
    if (a.word(1).front() != '-') return command_error(a, "* /load: invalid parameters");
    const char kind = switch_kind(a.word(1));
    if (kind == 0) return command_error(a, "* /load: invalid switch");
    // The file name is taken from word 2 onward.
    const std::string file = a.from(2);
    if (file.empty()) return command_error(a, "* /load: insufficient parameters");
    if (kind == 'a') return load_alias_file(a, file);
    // After aliases, only the variables switch goes on; popup, user-list and event-script switches
    // get the not-available message instead.
    if (kind != 'v') return not_available(a, kind);
    const std::string path = fullpath(c.paths, file);
    if (!file_exists(path)) return command_error(a, "* /load: unable to open \"" + file + "\"");
    // The message names the file held by the returned record, built from the full path, not the
    // word as typed.
    const RemoteFile& r = loadremote(c, path, kRemoteVariables);
    if (!a.quiet) Pp(c, a.window(), "*** Loaded variables \"" + r.file + "\"", c.colours.INFO);
    return kRunDone;
}

// save -rv file: writes the variables to that file, which they then live in.
int dosavecommand(CommandArgs& a) {
    Client& c = a.c;
    if (!a.has(1) || a.word(1).front() != '-') return command_error(a, "* /save: invalid parameters");
    const char kind = switch_kind(a.word(1));
    // Save refuses -a and -rs as invalid switches, while -p? and -ru pass the file check and then
    // get the not-available message.
    if (kind == 0 || kind == 'a' || kind == 's') return command_error(a, "* /save: invalid switch");
    const std::string file = a.from(2);
    if (file.empty()) return command_error(a, "* /save: invalid parameters");
    if (kind != 'v') return not_available(a, kind);
    RemoteFile* r = getrid(c.remote, kRemoteVariables);
    if (r == nullptr) return command_error(a, "* /save: unable to open \"" + file + "\"");
    // The old name is kept so that a failed write leaves the variables tied to the file they lived
    // in before.
    const std::string before = r->file;
    r->file = fullpath(c.paths, file);
    if (!saveremote(c, *r).ok()) {
        r->file = before;
        // After a failed write the variables are flagged as modified.
        r->modified = true;
        return command_error(a, "* /save: unable to open \"" + file + "\"");
    }
    if (!a.quiet) Pp(c, a.window(), "*** Saved variables to \"" + r->file + "\"", c.colours.INFO);
    return kRunDone;
}

// unload -a file
int dounloadcommand(CommandArgs& a) {
    if (!a.has(1) || a.word(1).front() != '-') return command_error(a, "* /unload: invalid parameters");
    const char kind = switch_kind(a.word(1));
    // Unload takes only -a and -rs; -rs is then answered with the not-available message.
    if (kind != 'a' && kind != 's') return command_error(a, "* /unload: invalid switch");
    const std::string file = a.from(2);
    if (file.empty()) return command_error(a, "* /unload: invalid parameters");
    if (kind == 's') return not_available(a, kind);
    return unload_alias_file(a, file);
}

} // namespace orlo
