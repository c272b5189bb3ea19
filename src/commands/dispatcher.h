#pragma once
// The command interpreter: every typed line and every script line runs
// through docommand/ndocommand.
#include <string>
#include <string_view>
#include <vector>

#include "commands/command_args.h"
#include "commands/command_run.h"

namespace orlo {

struct Client;

// Runs one text in the window's context; mode as in CommandRun::mode.
// Returns the run's result code.
int docommand(Client& c, WindowHandle hwnd, std::string_view text, std::string_view params, int mode);

// Runs a list of lines: splits them into commands, frames if/elseif/else,
// follows goto, evaluates and looks each command up (aliases, then the
// built-ins, then the server). `alias` is the alias being run (it may call
// the built-in of its own name); `returned` receives the run's `return`
// value for the caller.
int ndocommand(Client& c, WindowHandle hwnd, const std::vector<std::string>& lines, std::string_view params,
               int mode, int depth, const void* alias = nullptr, std::string* returned = nullptr);

// A word that is neither an alias nor a built-in: sent to the server as an
// IRC command, with the colon before the trailing parameter where the
// command has one.
int donormalcommand(CommandArgs& a);

// Prints a script error with the place of its line in the loaded script
// files, " (line %d, %s%s)", in the window.
void showerror(Client& c, WindowHandle hwnd, std::string_view line, std::string_view error);

} // namespace orlo
