#pragma once
// What every built-in command handler receives, and its result codes.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "display/window_record.h"

namespace orlo {

struct Client;
struct CommandRun;

// Result codes of a run and of every handler.
inline constexpr int kRunError = 0;  // error or stop: every calling run stops too
inline constexpr int kRunDone = 1;   // go on with the next command
inline constexpr int kRunHalt = 2;   // halt this run and every calling run
inline constexpr int kRunReturn = 3; // the alias ends, its caller goes on
inline constexpr int kRunGoto = 4;   // search forward for a label not seen yet

// Longest command line after evaluation.
inline constexpr std::size_t kCommandLineMax = 700;

struct CommandArgs {
    Client& c;
    WindowHandle hwnd;              // the window the command runs in
    std::vector<std::string> words; // word 0 is the command word
    int flood = 0;                  // the run's flood flag, passed to Sendline
    bool quiet = false;             // no confirmation lines (errors still print)
    CommandRun* run = nullptr;      // the run the command belongs to (halt, return, goto)
    bool cut = false;               // a word was left out: the evaluated line passed kCommandLineMax

    // The window the command runs in; the status window when it has closed.
    WindowRecord* window() const;
    // Word i, "" past the end.
    std::string_view word(std::size_t i) const { return i < words.size() ? std::string_view(words[i]) : ""; }
    bool has(std::size_t i) const { return i < words.size() && !words[i].empty(); }
    // Words i, i+1, ... joined with single blanks; "" when there are none.
    std::string from(std::size_t i) const;
    // The command word as typed (without "/" or "."), for messages.
    std::string_view name() const { return word(0); }
};

using BuiltinHandler = int (*)(CommandArgs&);

} // namespace orlo
