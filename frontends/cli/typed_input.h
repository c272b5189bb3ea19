#pragma once
// Turns lines of standard input into text typed into windows' edit lines.
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "display/window_record.h"
#include "input/edit_line.h"
#include "input/nick_completion.h"

namespace orlo {
struct Client;
}

namespace orlo::cli {

class TypedInput {
public:
    // Shows an edit line that keeps its text for the next line typed.
    using EditShown = std::function<void(const WindowRecord&, std::string_view text)>;

    // Problems with a line (an unknown window) are reported on `err`.
    TypedInput(Client& c, std::FILE* err, EditShown edit_shown = {})
        : c(c), err(err), edit_shown(std::move(edit_shown)) {}

    // "window<TAB>text" types into that window; other lines into the active
    // window (the status window when none is active). The line is then
    // taken as if Enter was pressed. A text that is a function key's or
    // Ctrl+Space's escape sequence presses that key instead. A line ending
    // in Tab (as a terminal's line editing passes the key on) completes the
    // nick before it, once per Tab, and keeps the result in the edit line
    // for the next line instead of taking it.
    void type_line(std::string_view line);

    // Text the client puts into a window's edit line (/editbox, the nick
    // prompt after a refused nick), shown as a completion is: the next line
    // typed there follows it, unless that line is a command of its own.
    void put_text(WindowHandle window, std::string_view text);
    std::string text(WindowHandle window) const;

private:
    struct WindowEdit {
        EditBuffer buffer;
        // The text was put there (the window's preset, or by the client),
        // not typed: a command typed next replaces it.
        bool preset = false;
    };

    // The window a line names ("window<TAB>...") or the active one; null
    // (reported) for an unknown name. `line` loses the window part.
    WindowRecord* target(std::string_view& line);
    WindowEdit& edit_of(const WindowRecord& w);

    Client& c;
    std::FILE* err;
    EditShown edit_shown;
    std::map<WindowHandle, WindowEdit> edits; // each window's edit line
    CompletionCycle completion;
};

} // namespace orlo::cli
