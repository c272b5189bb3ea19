/*
 * Turns an edit-line take into lines run in the window, keeps a per-window history with one marked
 * entry for Up/Down recall, inserts control codes into an edit buffer, and extracts a selection's
 * text for the clipboard. Each taken line enters the history before the INPUT event and the
 * interpreter see it. Recall moves the value-1 mark along the history; any new entry clears it.
 */
#include "input/edit_line.h"

#include <algorithm>

#include "core/client.h"
#include "core/text.h"
#include "display/control_codes.h"

namespace orlo {

namespace {

std::string_view first_line(std::string_view text) {
    const auto end = text.find_first_of("\r\n");
    return end == std::string_view::npos ? text : text.substr(0, end);
}

LineList::iterator marked_entry(LineList& history) {
    return std::find_if(history.begin(), history.end(), [](const DisplayLine& l) { return l.value == 1; });
}

void clear_marks(LineList& history) {
    for (auto& entry : history) entry.value = 0;
}

void show_entry(EditBuffer& edit, const DisplayLine& entry) { edit.set_text(entry.text); }

// A take ends any text selection in progress in the window.
void end_selection(Client& c, WindowRecord& w) {
    if (!w.selecting) return;
    w.selecting = false;
    c.ui.invalidate(w);
}

// Until the command interpreter takes typed lines, show what would have run.
void show_unrun_line(Client& c, WindowRecord& w, std::string_view line) {
    Print(c, &w, "* Command interpreter not available: " + std::string(line), c.colours.INFO);
}

// The window is looked up again after each command: running a line may
// close it.
WindowRecord* still_open(Client& c, WindowRecord* w, WindowHandle hwnd) {
    // A window with a view is found again by handle; one without is checked by address.
    if (hwnd != 0) return c.windows.findhwnd(hwnd);
    return c.windows.isch(w) ? w : nullptr;
}

} // namespace

int ProcessEditbox(Client& c, WindowRecord& w, EditBuffer& edit, bool flag, KeyModifiers mods) {
    end_selection(c, w);
    // The cut never splits a UTF-8 sequence.
    std::string text = edit.text.substr(0, utf8_safe_cut(edit.text, kEditReadMax));
    // The line break that ended the line is not part of it.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    edit.set_text("");
    if (text.empty()) {
        if (flag) c.ui.beep();
        return 1;
    }
    // "/" alone recalls the previous history entry and "/!" puts the first line of the last taken
    // line back for editing; neither runs anything.
    if (text == "/") {
        showprevbuf(c, w, edit);
        return 1;
    }
    if (text == "/!") {
        if (c.edit.lastline.empty())
            c.ui.beep();
        else
            edit.set_text(first_line(c.edit.lastline));
        return 1;
    }
    // Only takes that run lines update the idle time.
    c.edit.lastkp = c.clock().wall();

    const WindowHandle hwnd = w.hwnd;
    WindowRecord* win = &w;
    std::string_view rest = text;
    // Lines split on line feeds lose a trailing carriage return and blank ones are skipped:
    // "a\r\n\r\nb" runs "a" then "b".
    while (win != nullptr && !rest.empty()) {
        const auto nl = rest.find('\n');
        std::string_view piece = rest.substr(0, nl);
        rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
        if (!piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
        if (piece.empty()) continue;
        const std::string line(piece.substr(0, utf8_safe_cut(piece, kInputLineMax)));

        c.edit.lastline = line;
        addtolbuf(*win, line);
        // A halting INPUT event drops the remaining lines and leaves the edit line empty instead
        // of refilling the preset.
        if (c.edit.input_event && c.edit.input_event(c, *win, line)) break;
        if (c.edit.run_line)
            c.edit.run_line(c, *win, line, mods.ctrl ? 3 : 0);
        else
            show_unrun_line(c, *win, line);
        // Running a line may close the window; the loop stops then, dropping the remaining lines.
        win = still_open(c, win, hwnd);
        if (win != nullptr) edit.set_text(win->editpreset);
    }
    return 1;
}

void addtolbuf(WindowRecord& w, std::string_view text) {
    if (text.empty()) return;
    // Any new entry ends recall in progress.
    clear_marks(w.history);
    for (auto it = w.history.begin(); it != w.history.end(); ++it) {
        if (it->text != text) continue;
        // A repeated line moves to the newest end instead of being stored twice; if it is already
        // newest nothing changes.
        if (std::next(it) != w.history.end()) {
            w.history.rline(it);
            w.history.aline(text, false, 0);
        }
        return;
    }
    while (w.history.size() >= kHistoryMax) w.history.rtopline();
    w.history.aline(text, false, 0);
}

void addcurtolbuf(WindowRecord& w, const EditBuffer& edit) {
    // Only when no recall is in progress is the typed text stored and marked, so the first Up
    // steps to the entry before it.
    if (marked_entry(w.history) != w.history.end()) return;
    const std::string_view current = first_line(edit.text);
    if (current.empty()) return;
    addtolbuf(w, current);
    w.history.back().value = 1;
}

void showprevbuf(Client& c, WindowRecord& w, EditBuffer& edit) {
    auto marked = marked_entry(w.history);
    if (marked == w.history.end()) {
        if (w.history.empty()) {
            c.ui.beep();
            return;
        }
        w.history.back().value = 1;
        show_entry(edit, w.history.back());
        return;
    }
    // At the oldest entry Up beeps and keeps showing it.
    if (marked == w.history.begin()) {
        c.ui.beep();
        return;
    }
    marked->value = 0;
    --marked;
    marked->value = 1;
    show_entry(edit, *marked);
}

void shownextbuf(Client& c, WindowRecord& w, EditBuffer& edit) {
    auto marked = marked_entry(w.history);
    if (marked != w.history.end()) {
        const auto next = std::next(marked);
        marked->value = 0;
        // Down past the newest entry drops the mark and empties the edit line.
        if (next == w.history.end()) {
            edit.set_text("");
            return;
        }
        next->value = 1;
        show_entry(edit, *next);
        return;
    }
    // Down before any recall keeps what was being typed for a later Up.
    const std::string current(first_line(edit.text));
    if (current.empty())
        c.ui.beep();
    else
        addtolbuf(w, current);
    edit.set_text("");
}

void history_up(Client& c, WindowRecord& w, EditBuffer& edit) {
    addcurtolbuf(w, edit);
    showprevbuf(c, w, edit);
}

void history_down(Client& c, WindowRecord& w, EditBuffer& edit) { shownextbuf(c, w, edit); }

std::optional<char> control_code_for_key(char letter) {
    switch (to_lower_ascii(letter)) {
    case 'b': return boldchar;
    case 'k': return colchar;
    case 'o': return resetchar;
    case 'r': return revchar;
    case 'u': return ulinechar;
    default: return std::nullopt;
    }
}

void DoControlChar(Client& c, EditBuffer* edit, bool window_edit_line, char code, KeyModifiers mods) {
    if (edit == nullptr || (!window_edit_line && c.edit.allowchars <= 0)) {
        c.ui.beep();
        return;
    }
    const std::size_t size = edit->text.size();
    // Offsets are clamped to the text and may come in either order.
    const std::size_t a = std::min(edit->sel_start, size);
    const std::size_t b = std::min(edit->sel_end, size);
    const std::size_t start = std::min(a, b);
    const std::size_t end = std::max(a, b);
    if (start != end) {
        // End first, so the start offset stays right; the selected text
        // ends up enclosed in the pair.
        edit->text.insert(end, 1, code);
        edit->text.insert(start, 1, code);
        edit->sel_start = edit->sel_end = start + 1;
        return;
    }
    // With Shift two codes go in and the caret lands between them.
    edit->text.insert(start, mods.shift ? 2 : 1, code);
    edit->sel_start = edit->sel_end = start + 1;
}

std::string selected_text(const LineList& lines, const TextSelection& sel, bool each_line) {
    const int n = static_cast<int>(lines.size());
    if (n == 0) return {};
    // Order the ends: the first is the older (higher) line, or the left one.
    const bool start_first = sel.sy > sel.ey || (sel.sy == sel.ey && sel.sx <= sel.ex);
    int top = start_first ? sel.sy : sel.ey;
    int bottom = start_first ? sel.ey : sel.sy;
    const int first_col = std::max(0, start_first ? sel.sx : sel.ex);
    const int last_col = std::max(0, start_first ? sel.ex : sel.sx);
    top = std::clamp(top, 0, n - 1);
    bottom = std::clamp(bottom, 0, n - 1);

    auto it = std::next(lines.begin(), n - 1 - top);
    const auto stop = std::next(lines.begin(), n - bottom);
    std::string out;
    const DisplayLine* prev = nullptr;
    for (; it != stop; ++it) {
        std::string_view piece = it->text;
        const bool is_last = std::next(it) == stop;
        // The end column is cut before the start column is removed, so a one-line selection yields
        // [first_col, last_col).
        if (is_last) piece = piece.substr(0, std::min<std::size_t>(static_cast<std::size_t>(last_col), piece.size()));
        if (prev == nullptr) {
            piece.remove_prefix(std::min<std::size_t>(static_cast<std::size_t>(first_col), piece.size()));
        } else if (each_line || it->group == 0 || it->group != prev->group) {
            out += '\n';
        } else {
            std::size_t spaces = 0;
            while (spaces < it->indent && spaces < piece.size() && piece[spaces] == ' ') ++spaces;
            piece.remove_prefix(spaces);
        }
        out += piece;
        prev = &*it;
    }
    // Control codes are removed only after joining, so the column cuts count the stored bytes
    // including codes.
    stripchars(out, kStripAll);
    return out;
}

void docopy(Client& c, const WindowRecord& w, const TextSelection& sel, KeyModifiers mods) {
    const std::string text = selected_text(w.lines, sel, mods.shift);
    if (text.size() > 1) c.ui.set_clipboard(text);
}

} // namespace orlo
