#pragma once
// The core side of a window's edit line: taking typed or pasted lines, the
// per-window input history with Up/Down recall, control codes from the
// keyboard, and copying a text selection. The front end keeps the edit
// control; it hands the control's text and selection in as an EditBuffer and
// shows the buffer again afterwards.
#include <cstddef>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/line_list.h"

namespace orlo {

struct Client;
struct WindowRecord;

inline constexpr std::size_t kEditTypingMax = 600; // what the edit control lets a user type
inline constexpr std::size_t kEditReadMax = 699;   // what one take reads (pastes, orlo-cli input)
inline constexpr std::size_t kInputLineMax = 650;  // each line of a take is cut to this
inline constexpr std::size_t kEditWarnLength = 500; // a longer single line beeps while typed
inline constexpr std::size_t kHistoryMax = 30;

// Text and selection of one edit control. The selection is the byte range
// [sel_start, sel_end); the caret sits at sel_end.
struct EditBuffer {
    std::string text;
    std::size_t sel_start = 0;
    std::size_t sel_end = 0;

    // Replaces the text, caret at the end, nothing selected.
    void set_text(std::string_view t) {
        text = t;
        sel_start = sel_end = text.size();
    }
    bool has_selection() const { return sel_start != sel_end; }
};

struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
};

// Edit-line state shared by every window of one client.
struct EditState {
    std::string lastline;   // the last line taken from any edit line
    std::time_t lastkp = 0; // when it was taken (idle time)
    int allowchars = 0;     // positive: control codes allowed in other edit fields

    // Runs a taken line in its window, mode 0 (typed) or 3 (Ctrl held). Set
    // by the command interpreter; while empty, the line is only shown.
    std::function<void(Client&, WindowRecord&, std::string_view line, int mode)> run_line;
    // The INPUT event of the remote scripts; true when it halted, which drops
    // the remaining lines of the take.
    std::function<bool(Client&, WindowRecord&, std::string_view line)> input_event;

    // Every seam by name, for the check that the wiring left none empty.
    template <class Visit>
    void visit_seams(Visit&& visit) const {
        visit("run_line", bool(run_line));
        visit("input_event", bool(input_event));
    }
};

// Takes the edit line's text and runs it, line by line. `flag` is set when
// the take came from an Enter key (an empty line then beeps). Returns 1.
int ProcessEditbox(Client& c, WindowRecord& w, EditBuffer& edit, bool flag, KeyModifiers mods = {});

// History: node value 1 marks the entry shown by recall (at most one).
void addtolbuf(WindowRecord& w, std::string_view text);
void addcurtolbuf(WindowRecord& w, const EditBuffer& edit);
void showprevbuf(Client& c, WindowRecord& w, EditBuffer& edit);
void shownextbuf(Client& c, WindowRecord& w, EditBuffer& edit);
// The Up and Down keys of an edit line.
void history_up(Client& c, WindowRecord& w, EditBuffer& edit);
void history_down(Client& c, WindowRecord& w, EditBuffer& edit);

// The control code that Ctrl plus this letter inserts (B bold, K colour,
// O plain, R reverse, U underline), any case.
std::optional<char> control_code_for_key(char letter);

// Inserts `code` into the focused edit control: around the selection when
// there is one, else at the caret (twice, caret between, with Shift).
// `edit` is null when the focus is not an edit control; a field that is not
// a window's edit line takes codes only while `allowchars` is positive.
// Beeps when the code cannot go in.
void DoControlChar(Client& c, EditBuffer* edit, bool window_edit_line, char code, KeyModifiers mods = {});

// A text selection: character columns (byte offsets into the stored display
// line) and lines counted from the bottom (0 = the newest line). Start and
// end may be given in either order; the end column is exclusive.
struct TextSelection {
    int sx = 0, sy = 0;
    int ex = 0, ey = 0;
};

// The selected text, control codes removed. Pieces of one printed text are
// joined (continuation pieces lose their indent); printed texts are
// separated by a line feed. With `each_line` every display line is its own
// line.
std::string selected_text(const LineList& lines, const TextSelection& sel, bool each_line);
// Puts the selected text on the clipboard when it is longer than one
// character (Shift gives `each_line`).
void docopy(Client& c, const WindowRecord& w, const TextSelection& sel, KeyModifiers mods = {});

} // namespace orlo
