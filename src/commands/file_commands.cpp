// Files: window logs, removing a file of the Orlo directory, starting a
// program or opening a document.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "commands/command_handlers.h"
#include "commands/command_output.h"
#include "core/client.h"
#include "core/text.h"
#include "display/log.h"
#include "display/print.h"

namespace orlo {

// log [on | off] [window]
int dologcommand(CommandArgs& a) {
    Client& c = a.c;
    std::size_t i = 1;
    const bool on = equals_nocase(a.word(1), "on");
    const bool off = equals_nocase(a.word(1), "off");
    if (on || off) i = 2;
    WindowRecord* w = a.has(i) ? c.windows.exists(a.word(i)) : a.window();
    if (w == nullptr || !is_text_window(*w)) return command_error(a, "* This window cannot be logged");
    const bool logging = !w->logfile.empty();
    if (!on && !off) {
        Pp(c, a.window(), "* " + w->name + (logging ? " is being logged" : " is not being logged"), c.colours.INFO);
        return kRunDone;
    }
    // logwindow switches the log over: call it only for a change.
    if (on != logging) logwindow(c, *w, !a.quiet, true, on ? "on" : "");
    return kRunDone;
}

// remove file: only a file directly in the Orlo directory.
int doremovecommand(CommandArgs& a) {
    Client& c = a.c;
    const std::string name = a.from(1);
    if (name.empty()) return command_error(a, "* /remove: no filename specified");
    if (name.find('/') != std::string::npos || name == "." || name == "..")
        return command_error(a, "*** /remove: unable to delete " + name);
    const std::string path = c.paths.szPATH + name;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return command_error(a, "*** /remove: no such file " + name);
    if (!S_ISREG(st.st_mode) || ::unlink(path.c_str()) != 0)
        return command_error(a, "*** /remove: unable to delete " + name);
    if (!a.quiet) Pp(c, a.window(), "*** Removed " + name, c.colours.INFO);
    return kRunDone;
}

// run file [parameters]: a program is started with the parameters as its
// arguments (no shell); a document opens with the desktop's handler.
int doruncommand(CommandArgs& a) {
    Client& c = a.c;
    if (!a.has(1)) return command_error(a, "* /run: no filename specified");
    const std::string file = a.words[1];
    struct stat st {};
    const bool document = ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(file.c_str(), X_OK) != 0;
    const std::vector<std::string> args(a.words.begin() + 2, a.words.end());
    const bool ok = document ? c.ui.open_url(file) : c.ui.run_program(file, args);
    if (!ok) return command_error(a, "* /run: unable to run \"" + file + "\"");
    return kRunDone;
}

} // namespace orlo
