/*
 * Handles the shared window keys: function keys, stepping to the next channel window, line
 * scrolling in the finger window, the nick-list action and the rules for the edit line's modes.
 * DoFunctionKey builds an alias name from the key and its modifiers, looks it up, refuses an alias
 * whose body lines all run nothing, and otherwise calls it with parameters taken from the window.
 * Without an alias, F1 falls back to the help document. Every path that does nothing beeps and
 * returns false.
 */
#include "input/window_keys.h"

#include <algorithm>

#include "commands/dispatcher.h"
#include "config/text_file.h"
#include "core/client.h"
#include "display/window_events.h"
#include "irc/nick_list.h"
// Window keys run aliases and commands: key handling sits above the
// scripting language and the dispatcher, so this file reaches up to them
// rather than through a hook.
#include "script/alias_command.h"
#include "script/alias_lookup.h"

namespace orlo {

namespace {

// A body line that runs nothing: blanks, or the brace closing a block.
bool runs_nothing(std::string_view line) {
    const auto first = line.find_first_not_of(' ');
    if (first == std::string_view::npos) return true;
    const auto last = line.find_last_not_of(' ');
    // A line counts as running nothing when it is all blanks, or when its only non-blank character
    // is a closing brace, such as "  }  ".
    return first == last && line[first] == '}';
}

bool open_help(Client& c) {
    const std::string doc = help_document(c);
    // Help opens only when the document exists and the UI manages to open it; otherwise it beeps.
    if (file_exists(doc) && c.ui.open_url(doc)) return true;
    c.ui.beep();
    return false;
}

void activate(Client& c, WindowRecord& w) {
    // A minimised window is restored before it is raised, and only then is the activation reported
    // through window_activated.
    if (w.minimised()) c.ui.show(w, ShowState::Normal, true);
    c.ui.raise(w);
    window_activated(c, w);
}

} // namespace

std::string function_key_alias(int n, bool shift, bool ctrl) {
    const std::string key = "F" + std::to_string(n);
    // Ctrl is checked first, so Ctrl+Shift+F5 gives "cF5".
    if (ctrl) return "c" + key;
    if (shift) return "s" + key;
    return key;
}

std::string function_key_params(const WindowRecord& w) {
    // Only the plain query subkind passes its name here; other query subkinds fall through and get
    // no parameters.
    if (w.kind == WindowKind::Query && w.subkind == kSubQuery) return w.name;
    if (w.kind != WindowKind::Channel) return {};
    std::string params;
    for (const DisplayLine& row : w.items) {
        if ((row.flag & kRowSelected) == 0) continue;
        std::string_view nick = row.text;
        // One leading "@" or "+" is removed ("@bob" gives "bob"); a row holding only the prefix is
        // skipped.
        if (!nick.empty() && (nick.front() == '@' || nick.front() == '+')) nick.remove_prefix(1);
        if (nick.empty()) continue;
        if (!params.empty()) params += ' ';
        params += nick;
    }
    return params;
}

std::string help_document(const Client& c) { return c.paths.szPATH + "orlo.html"; }

bool DoFunctionKey(Client& c, WindowRecord& w, int n, bool shift, bool ctrl) {
    if (n < 1 || n > kFunctionKeys) {
        c.ui.beep();
        return false;
    }
    std::string name;
    if (const auto match = findalias(c, function_key_alias(n, shift, ctrl), name)) {
        const std::vector<std::string> body = alias_body_lines(*match->file, match->line);
        // all_of is true for an empty body too, so an alias without any body lines also beeps.
        if (std::all_of(body.begin(), body.end(), runs_nothing)) {
            c.ui.beep();
            return false;
        }
        (void)call(c, w.hwnd, *match->file, match->line, function_key_params(w));
        return true;
    }
    // Both plain F1 and Shift+F1 reach this line; Ctrl+F1 without an alias beeps.
    if (n == 1 && !ctrl) return open_help(c);
    c.ui.beep();
    return false;
}

bool next_channel_window(Client& c) {
    auto& list = c.windows.szch;
    const WindowHandle active = c.windows.CActive;
    auto it = std::find_if(list.begin(), list.end(), [&](const WindowRecord& w) { return w.hwnd == active; });
    // If the active window is not in the list, the search starts at the first entry; otherwise it
    // starts just after the active one.
    it = it == list.end() ? list.begin() : std::next(it);
    // At most list.size() entries are visited, wrapping at the end. Example: with [A channel
    // (active), B query, C channel], the walk checks B, then C, and activates C.
    for (std::size_t i = 0; i < list.size(); ++i, ++it) {
        if (it == list.end()) it = list.begin();
        // Windows that are closing or not open are skipped, and so is the active window.
        if (it->kind == WindowKind::Channel && it->hwnd != 0 && it->hwnd != active && it->closing == 0) {
            activate(c, *it);
            return true;
        }
    }
    c.ui.beep();
    return false;
}

bool scroll_key(Client& c, WindowRecord& w, bool up) {
    if (w.kind != WindowKind::Finger) return false;
    window_scrolled(c, w, up ? ScrollRequest::LineUp : ScrollRequest::LineDown);
    return true;
}

bool list_action(Client& c, WindowRecord& w) {
    const std::string& command = c.settings.clicks.nicklist;
    if (w.kind == WindowKind::Channel && !command.empty()) {
        // Only the first selected row runs the command.
        for (const DisplayLine& row : w.items) {
            if ((row.flag & kRowSelected) == 0) continue;
            (void)docommand(c, w.hwnd, command, row.text, 1);
            return true;
        }
    }
    c.ui.beep();
    return false;
}

bool multi_line_edit(const Client& c, const WindowRecord& w) {
    return c.settings.mleb != 0 && (w.kind == WindowKind::Channel || w.kind == WindowKind::Query);
}

bool history_keys(const Client& c, const WindowRecord& w) { return !multi_line_edit(c, w); }

bool enter_takes_line(const Client& c, const WindowRecord& w, const EditBuffer& edit) {
    // A caret at or beyond the end of the text counts as the end.
    return !multi_line_edit(c, w) || edit.sel_end >= edit.text.size();
}

} // namespace orlo
