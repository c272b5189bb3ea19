// Script flow: halt, return and goto.
#include "commands/command_handlers.h"
#include "commands/command_output.h"
#include "commands/command_run.h"
#include "core/client.h"
#include "core/text.h"

namespace orlo {

// Halting needs no arguments; the kRunHalt code alone tells the caller to stop the run.
int dohaltcommand(CommandArgs&) { return kRunHalt; }

int doreturncommand(CommandArgs& a) {
    // Outside a script run there is nowhere to keep the text, so only the kRunReturn code goes
    // back; inside one, the text is every word from the first on.
    if (a.run != nullptr) a.run->return_text = a.from(1);
    return kRunReturn;
}

int dogotocommand(CommandArgs& a) {
    if (!a.has(1)) return command_error(a, "* /goto: insufficient parameters");
    if (a.run == nullptr) return kRunError;
    CommandRun& r = *a.run;
    for (const auto& label : r.labels) {
        std::string name = label.name;
        // A label starting with '%' is looked up through the script's variable hook when one is
        // set, and only the value's first word is compared; labels are tried in order and the
        // first match sets the jump.
        if (!name.empty() && name.front() == '%' && a.c.script.variable) {
            name = a.c.script.variable(a.c, name);
            name = name.substr(0, name.find(' '));
        }
        if (!equals_nocase(name, a.word(1))) continue;
        r.jump = true;
        r.jump_to = label.at;
        return kRunDone;
    }
    // No label matched, so kRunGoto goes back to the caller in place of a jump.
    return kRunGoto;
}

} // namespace orlo
