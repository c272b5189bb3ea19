// Feature switches: each takes on or off and reports the state.
#include <cstdlib>

#include "commands/command_handlers.h"
#include "commands/command_output.h"
#include "config/options.h"
#include "core/client.h"
#include "core/text.h"
#include "display/print.h"
#include "irc/address_list.h"

namespace orlo {

namespace {

// Sets the switch from word 1 when it is on or off (saving the option
// lines when `saved`), then reports the state unless quiet. A report
// always follows a query without words.
int switch_command(CommandArgs& a, int& value, bool saved, std::string_view on_text, std::string_view off_text) {
    const std::string_view w = a.word(1);
    const bool set = equals_nocase(w, "on") || equals_nocase(w, "off");
    if (set) {
        value = equals_nocase(w, "on") ? 1 : 0;
        if (saved) (void)saveoptions(a.c.settings, a.c.profile, a.c.paths.szINI);
    }
    if (!a.quiet || !set) Pp(a.c, a.window(), value ? on_text : off_text, a.c.colours.INFO);
    return kRunDone;
}

} // namespace

int dodebugcommand(CommandArgs& a) {
    int on = a.c.send.dodebuglogging ? 1 : 0;
    const int result = switch_command(a, on, false, "*** Output to debug.log is ON", "*** Output to debug.log is OFF");
    a.c.send.dodebuglogging = on != 0;
    return result;
}

int doebeepscommand(CommandArgs& a) {
    return switch_command(a, a.c.settings.eeb, true, "* Event beeps are ON", "* Event beeps are OFF");
}

int doeventscommand(CommandArgs& a) {
    return switch_command(a, a.c.settings.lfe, true, "*** Events are ON", "*** Events are OFF");
}

int doctcpscommand(CommandArgs& a) {
    return switch_command(a, a.c.settings.lfc, true, "*** Ctcps are ON", "*** Ctcps are OFF");
}

// flood [on | off | clear | trigger [queue [user [ignore]]]]
int dofloodcommand(CommandArgs& a) {
    Client& c = a.c;
    Settings& s = c.settings;
    const std::string_view w = a.word(1);
    if (equals_nocase(w, "on") || equals_nocase(w, "off")) return switch_command(a, s.pflood, true,
        "*** Flood protection is ON", "*** Flood protection is OFF");
    WindowRecord* out = a.window();
    if (equals_nocase(w, "clear")) {
        c.send.wsln.clear();
        if (!a.quiet) Pp(c, out, "*** Flood queue cleared", c.colours.INFO);
        return kRunDone;
    }
    int* fields[] = {&s.maxbytes, &s.maxfq, &s.maxqm, &s.fqit};
    bool changed = false;
    for (std::size_t i = 0; i < 4 && a.has(i + 1); ++i) {
        char* end = nullptr;
        const long v = std::strtol(a.words[i + 1].c_str(), &end, 10);
        if (*end != '\0' || v < 0) break;
        *fields[i] = static_cast<int>(v);
        changed = true;
    }
    if (changed) (void)saveoptions(s, c.profile, c.paths.szINI);
    if (a.quiet && changed) return kRunDone;
    Pp(c, out, s.pflood ? "*** Flood protection is ON" : "*** Flood protection is OFF", c.colours.INFO);
    Pp(c, out,
       "*** Trigger: " + std::to_string(s.maxbytes) + ", Queue: " + std::to_string(s.maxfq) +
           ", User: " + std::to_string(s.maxqm) + ", Ignore: " + std::to_string(s.fqit),
       c.colours.INFO);
    Pp(c, out, "*** " + std::to_string(c.send.wsln.size()) + " messages waiting in queue", c.colours.INFO);
    return kRunDone;
}

int doperformcommand(CommandArgs& a) {
    return switch_command(a, a.c.settings.perform, true, "*** Perform is ON", "*** Perform is OFF");
}

// ial [on | off]: switched off, the list is emptied; it refills from what
// the server tells while it is on.
int doialcommand(CommandArgs& a) {
    const int result = switch_command(a, a.c.settings.mil, true, "*** IAL is ON", "*** IAL is OFF");
    if (a.c.settings.mil == 0) a.c.chan.ial.adl.freelines();
    return result;
}

// remote [on | off]: CTCP, event and raw entries together; any word but on
// switches them off.
int doremotecommand(CommandArgs& a) {
    Client& c = a.c;
    Settings& s = c.settings;
    if (a.has(1)) {
        const int on = equals_nocase(a.word(1), "on") ? 1 : 0;
        s.lfc = s.lfe = s.lfr = on;
        (void)saveoptions(s, c.profile, c.paths.szINI);
        if (a.quiet) return kRunDone;
    }
    std::string parts;
    for (const auto& [value, name] : {std::pair{s.lfc, "Ctcps"}, std::pair{s.lfe, "Events"}, std::pair{s.lfr, "Raw"}})
        if (value != 0) parts += (parts.empty() ? "" : ",") + std::string(name);
    Pp(c, a.window(), parts.empty() ? std::string("*** Remote is OFF") : "*** Remote is ON (" + parts + ")",
       c.colours.INFO);
    return kRunDone;
}

} // namespace orlo
