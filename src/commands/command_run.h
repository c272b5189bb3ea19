#pragma once
// The state of one run of the dispatcher over a list of lines: what the
// commands of the run and the evaluator read and change.
#include <cstddef>
#include <string>
#include <vector>

#include "commands/run_budget.h"
#include "core/text.h"
#include "display/window_record.h"

namespace orlo {

// Deepest alias nesting; deeper runs no longer look aliases up.
inline constexpr int kMaxAliasDepth = 100;

// A place in a run: a line and a command within it (split at " | ").
struct RunPosition {
    std::size_t line = 0;
    std::size_t command = 0;
};

struct RunLabel {
    std::string name;
    RunPosition at;
};

struct CommandRun {
    WindowHandle hwnd = 0;
    int mode = 0;  // 0 typed, 1 script, 2 remote event, 3 plain text, 4 IPC
    int depth = 0; // alias nesting, 0 at the top
    int flood = 0; // flood flag for Sendline (mode 2)
    const void* alias = nullptr; // the alias being run, if any

    std::string params;             // the alias's parameter text
    std::vector<std::string> words; // its words: words[0] empty, then $1, $2, ...
    bool words_split = false;
    std::string loop_word;          // the word a per-parameter loop stands at
    std::string entered;            // the text of the last "$?" entry ("$!")

    int if_state = 0;        // 0 none, 1 evaluating, 2 the last if/elseif was false
    std::vector<RunLabel> labels;
    std::string goto_search; // label a forward goto looks for
    bool jump = false;       // a goto set `jump_to`
    RunPosition jump_to;
    RunPosition at;          // the command being run

    std::string returned;    // value kept from the last alias that returned one
    std::string return_text; // this run's own `return` value
    std::string error;       // a script error to report when the run stops
    std::string error_line;  // the line it happened on
};

// Splits the run's parameter text into words[1], words[2] ... once.
inline void split_run_words(CommandRun& r) {
    if (r.words_split) return;
    r.words = split_blanks(r.params);
    r.words.insert(r.words.begin(), std::string{});
    r.words_split = true;
}

} // namespace orlo
