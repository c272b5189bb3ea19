#pragma once
// Turns lines of standard input into text typed into windows' edit lines.
#include <cstdio>
#include <map>
#include <string>
#include <string_view>

#include "display/edit_line.h"
#include "display/window_record.h"

namespace orlo {
struct Client;
}

namespace orlo::cli {

class TypedInput {
public:
    // Problems with a line (an unknown window) are reported on `err`.
    TypedInput(Client& c, std::FILE* err) : c(c), err(err) {}

    // "window<TAB>text" types into that window; other lines into the active
    // window (the status window when none is active). The line is then
    // taken as if Enter was pressed. A text that is a function key's or
    // Ctrl+Space's escape sequence presses that key instead.
    void type_line(std::string_view line);

    // Text the client puts into a window's edit line (/editbox, the nick
    // prompt after a refused nick): the next line typed there follows it.
    void put_text(WindowHandle window, std::string_view text);
    std::string text(WindowHandle window) const;

private:
    Client& c;
    std::FILE* err;
    std::map<WindowHandle, EditBuffer> edits; // each window's edit line
};

} // namespace orlo::cli
