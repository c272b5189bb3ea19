#pragma once
// The alias command and running alias-style bodies from keys and menus.
#include <string_view>

#include "commands/command_args.h"
#include "script/alias_files.h"

namespace orlo {

// alias [file] name [commands ...]: adds, replaces or removes a definition.
int doaliascommand(CommandArgs& a);

// The alias-file switches of the load and unload commands ("-a file"): a
// bare name is taken in the Orlo directory. They print their own messages
// and keep the [afiles] list up to date.
int load_alias_file(CommandArgs& a, std::string_view file);
int unload_alias_file(CommandArgs& a, std::string_view file);

// Runs the body of the definition at `line` of `file` (function keys, popup
// items) at the top level with `params` as its parameter text; the
// dispatcher's result.
int call(Client& c, WindowHandle hwnd, const AliasFile& file, std::size_t line, std::string_view params);

} // namespace orlo
