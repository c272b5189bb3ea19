// The ignore, auto and protect command words over the list routines: they
// pass the words after the command word on, reporting unless quiet.
#include <string>
#include <vector>

#include "commands/command_handlers.h"
#include "core/client.h"
#include "irc/protection_lists.h"

namespace orlo {

namespace {

std::vector<std::string> params_of(const CommandArgs& a) {
    return a.words.empty() ? std::vector<std::string>{} : std::vector<std::string>(a.words.begin() + 1, a.words.end());
}

} // namespace

int doignorecommand(CommandArgs& a) {
    ignore_command(a.c, params_of(a), !a.quiet);
    return kRunDone;
}

int doautocommand(CommandArgs& a) {
    auto_command(a.c, params_of(a), !a.quiet);
    return kRunDone;
}

int doprotectcommand(CommandArgs& a) {
    protect_command(a.c, params_of(a), !a.quiet);
    return kRunDone;
}

} // namespace orlo
