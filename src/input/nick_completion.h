#pragma once
// Tab completion of nicks in an edit line. The word before the caret is
// matched, ignoring ASCII case, against the window's nicks: a channel's
// members, a query's or chat's partner, elsewhere the members of every open
// channel and the partners of every open query. Repeated completion cycles
// through the matches (in either direction) while the line stays as the
// last completion left it. A nick completed at the start of a line gets
// ": " after it, elsewhere a blank.
#include <cstddef>
#include <string>
#include <vector>

#include "display/window_record.h"
#include "input/edit_line.h"

namespace orlo {

struct Client;

// The cycle in progress in one edit line (the front end keeps one per
// line): the line and caret the last completion left, where the completed
// word starts, and the matches with the one shown.
struct CompletionCycle {
    WindowHandle hwnd = 0;
    std::string text;
    std::size_t caret = 0;
    std::size_t word_start = 0;
    std::vector<std::string> matches;
    std::size_t shown = 0;
};

// The nicks a completion in this window chooses from, in the order they
// are offered (ignoring case); the user's own nick is left out.
std::vector<std::string> completion_candidates(const Client& c, const WindowRecord& w);

// Completes the word before the caret (or moves to the next match, or the
// previous one with `backwards`, when the line is as the last completion
// left it). False when nothing matches; the buffer is then unchanged.
bool complete_nick(const Client& c, const WindowRecord& w, EditBuffer& edit, CompletionCycle& cycle,
                   bool backwards = false);

} // namespace orlo
