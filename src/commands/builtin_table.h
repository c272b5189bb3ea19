#pragma once
// The built-in command words and their handlers.
#include <string_view>

#include "commands/command_args.h"

namespace orlo {

struct BuiltinCommand {
    std::string_view word; // lower case
    BuiltinHandler handler;
};

// The handler of a command word, ignoring ASCII case; any word beginning
// with "timer" is the timer command. Null for a word that is no built-in.
const BuiltinCommand* find_builtin(std::string_view word);

} // namespace orlo
