#include "typed_input.h"

#include <algorithm>
#include <string>

#include "core/client.h"
#include "display/window_keys.h"
#include "menu_line.h"
#include "terminal_keys.h"

namespace orlo::cli {

void TypedInput::type_line(std::string_view line) {
    WindowRecord* w = nullptr;
    const auto tab = line.find('\t');
    if (tab != std::string_view::npos) {
        const std::string_view name = line.substr(0, tab);
        w = c.windows.exists(name);
        if (w == nullptr) {
            std::fprintf(err, "orlo-cli: no window named '%.*s'\n", static_cast<int>(name.size()), name.data());
            return;
        }
        line.remove_prefix(tab + 1);
    } else {
        w = c.windows.findhwnd(c.windows.CActive);
        if (w == nullptr) w = c.status_window();
        if (w == nullptr) return;
    }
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
    // Windows closed since their last line leave stale buffers behind.
    std::erase_if(edits, [this](const auto& e) { return c.windows.findhwnd(e.first) == nullptr; });
    const auto [it, fresh] = edits.try_emplace(w->hwnd);
    EditBuffer& edit = it->second;
    if (fresh) edit.set_text(w->editpreset);
    // Typed at the caret, as a keyboard would: after "/msg " in the
    // Message Window.
    const std::size_t start = std::min({edit.sel_start, edit.sel_end, edit.text.size()});
    const std::size_t end = std::min(std::max(edit.sel_start, edit.sel_end), edit.text.size());
    edit.text.replace(start, end - start, line);
    edit.sel_start = edit.sel_end = start + line.size();
    ProcessEditbox(c, *w, edit, true);
}

void TypedInput::put_text(WindowHandle window, std::string_view text) { edits[window].set_text(text); }

std::string TypedInput::text(WindowHandle window) const {
    const auto it = edits.find(window);
    if (it != edits.end()) return it->second.text;
    const WindowRecord* w = c.windows.findhwnd(window);
    return w != nullptr ? w->editpreset : std::string();
}

} // namespace orlo::cli
