#pragma once
// Evaluation of command text: parameter words, identifiers, variables, the
// channel word, joins and brackets.
#include <string>
#include <vector>

#include "display/window_record.h"

namespace orlo {

struct Client;
struct CommandRun;

// Evaluates `text` in place as a line of its own (no parameter words).
// False when evaluation stopped (the reason was printed).
bool evalline(Client& c, WindowHandle hwnd, std::string& text);

// Evaluates the words of one command in place within `run`, keeping one
// entry per resulting token: an empty value reads "$null". Used by the
// condition code, which needs the operands even when they are empty.
// False when evaluation stopped (the reason was printed or is in run.error).
bool evaluate_words(Client& c, CommandRun& run, std::vector<std::string>& words);

// The dispatcher's evaluation of one command's words (ScriptHooks::evaluate):
// the assignment form "%name = ..." becomes "set %name ...", empty values
// become empty words, `loop` is set by "$*".
bool evaluate_command(Client& c, CommandRun& run, std::vector<std::string>& tokens, bool& loop);

} // namespace orlo
