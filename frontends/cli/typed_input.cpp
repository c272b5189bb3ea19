/*
 * Turns each line from standard input into typing in a client window. A leading name and tab pick
 * the window, else the active one or the status window. Trailing tabs complete a nick and leave
 * the edit line waiting; menu lines and key sequences run as such; any other line is typed at the
 * caret and processed. Each window keeps its own edit buffer, started from its preset and dropped
 * once the window is gone.
 */
#include "typed_input.h"

#include <algorithm>
#include <string>

#include "core/client.h"
#include "input/window_keys.h"
#include "menu_line.h"
#include "terminal_keys.h"

namespace orlo::cli {

namespace {

// Types `text` at the caret, replacing a selection, as a keyboard would:
// after "/msg " in the Message Window.
void type_at_caret(EditBuffer& edit, std::string_view text) {
    // Taking the smaller end and clamping both to the text keeps replace in range; e.g. a
    // selection 8..3 on a 5-byte text replaces 3..5.
    const std::size_t start = std::min({edit.sel_start, edit.sel_end, edit.text.size()});
    const std::size_t end = std::min(std::max(edit.sel_start, edit.sel_end), edit.text.size());
    edit.text.replace(start, end - start, text);
    edit.sel_start = edit.sel_end = start + text.size();
}

} // namespace

WindowRecord* TypedInput::target(std::string_view& line) {
    const auto tab = line.find('\t');
    if (tab != std::string_view::npos) {
        const std::string_view name = line.substr(0, tab);
        WindowRecord* w = c.windows.exists(name);
        if (w == nullptr) {
            std::fprintf(err, "orlo-cli: no window named '%.*s'\n", static_cast<int>(name.size()), name.data());
            return nullptr;
        }
        line.remove_prefix(tab + 1);
        return w;
    }
    WindowRecord* w = c.windows.findhwnd(c.windows.CActive);
    return w != nullptr ? w : c.status_window();
}

TypedInput::WindowEdit& TypedInput::edit_of(const WindowRecord& w) {
    // Windows closed since their last line leave stale buffers behind.
    std::erase_if(edits, [this](const auto& e) { return c.windows.findhwnd(e.first) == nullptr; });
    // A buffer made now starts with the window's preset and is marked so that a command typed next
    // replaces it.
    auto [it, fresh] = edits.try_emplace(w.hwnd);
    if (fresh) {
        it->second.buffer.set_text(w.editpreset);
        it->second.preset = true;
    }
    return it->second;
}

void TypedInput::type_line(std::string_view line) {
    std::size_t tabs = 0;
    while (tabs < line.size() && line[line.size() - 1 - tabs] == '\t') ++tabs;
    std::string_view body = line.substr(0, line.size() - tabs);
    // "window<TAB>" alone still types an empty line into that window.
    const bool names_window = tabs == 1 && body.find('\t') == std::string_view::npos && c.windows.exists(body) != nullptr;
    if (tabs > 0 && !names_window) {
        WindowRecord* w = target(body);
        if (w == nullptr) return;
        WindowEdit& edit = edit_of(*w);
        type_at_caret(edit.buffer, body);
        edit.preset = false;
        // Only the first completion beeps on failure; each further tab calls complete_nick again
        // with the same completion state.
        if (!complete_nick(c, *w, edit.buffer, completion)) c.ui.beep();
        for (std::size_t i = 1; i < tabs; ++i) (void)complete_nick(c, *w, edit.buffer, completion);
        if (edit_shown) edit_shown(*w, edit.buffer.text);
        return;
    }
    WindowRecord* w = target(line);
    if (w == nullptr) return;
    if (run_menu_line(c, *w, line, err)) return;
    // A line holding just a key's escape sequence presses that key; the
    // edit line keeps what it held.
    if (const auto key = terminal_key(line)) {
        if (key->kind == TerminalKey::Kind::NextChannel)
            (void)next_channel_window(c);
        else
            (void)DoFunctionKey(c, *w, key->n, key->shift, key->ctrl);
        return;
    }
    WindowEdit& edit = edit_of(*w);
    const bool command = !line.empty() && (line.front() == '/' || line.front() == c.settings.commandchar);
    if (edit.preset && command) edit.buffer.set_text("");
    type_at_caret(edit.buffer, line);
    ProcessEditbox(c, *w, edit.buffer, true);
    edit.preset = true; // the window's preset is back
}

void TypedInput::put_text(WindowHandle window, std::string_view text) {
    // operator[] makes a window seen for the first time an empty buffer, not its preset, and
    // prunes no stale entries.
    WindowEdit& edit = edits[window];
    edit.buffer.set_text(text);
    edit.preset = true;
    if (const WindowRecord* w = c.windows.findhwnd(window); w != nullptr && edit_shown) edit_shown(*w, text);
}

std::string TypedInput::text(WindowHandle window) const {
    const auto it = edits.find(window);
    if (it != edits.end()) return it->second.buffer.text;
    const WindowRecord* w = c.windows.findhwnd(window);
    return w != nullptr ? w->editpreset : std::string();
}

} // namespace orlo::cli
