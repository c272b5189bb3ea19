#pragma once
// The window menu from standard input: Alt+Space as a terminal sends it
// (ESC, then a space) followed by an item word and what its dialog would
// ask for, e.g. "\033 timestamp", "\033 save chan.txt", "\033 font Mono 14".
#include <cstdio>
#include <string_view>

namespace orlo {
struct Client;
struct WindowRecord;
}

namespace orlo::cli {

// True when `line` is a menu line (it was run, or its problem reported on
// `err`); false leaves the line to be typed.
bool run_menu_line(Client& c, WindowRecord& w, std::string_view line, std::FILE* err);

} // namespace orlo::cli
