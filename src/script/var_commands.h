#pragma once
// The variable commands: /set, /inc, /dec, /unset and /unsetall.
#include "commands/command_args.h"

namespace orlo {

// set [-s] %name [value ...], with the form "A op B" computed.
int dosetcommand(CommandArgs& a);
// inc [-s] %name [N] and dec [-s] %name [N].
int doinccommand(CommandArgs& a);
int dodeccommand(CommandArgs& a);
// unset [-s] %name ... (names may be wildcard patterns).
int dounsetcommand(CommandArgs& a);
// unsetall [-s]
int dounsetallcommand(CommandArgs& a);

} // namespace orlo
