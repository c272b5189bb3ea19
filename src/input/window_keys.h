#pragma once
// The window keys both front ends share: function keys running their
// aliases, Ctrl+Space stepping through the channel windows, and the rules
// that decide what Enter and Up/Down do in an edit line.
#include <string>
#include <string_view>

#include "display/window_record.h"
#include "input/edit_line.h"

namespace orlo {

struct Client;

inline constexpr int kFunctionKeys = 12;

// The alias a function key runs: "F5", "sF5" with Shift, "cF5" with Ctrl
// (Ctrl wins when both are held).
std::string function_key_alias(int n, bool shift, bool ctrl);

// The parameter text a function-key alias gets from its window: a
// channel's selected nicks (without a leading "@" or "+"), a query-family
// window's partner, nothing elsewhere.
std::string function_key_params(const WindowRecord& w);

// Orlo's documentation, which the help key opens: orlo.html in the Orlo
// directory.
std::string help_document(const Client& c);

// Function key n (1-12) pressed in window `w`: runs its alias in that
// window. Without one, F1 and Shift+F1 open the help; other keys, a key
// whose alias has an empty body and missing help beep. True when the key
// ran something.
bool DoFunctionKey(Client& c, WindowRecord& w, int n, bool shift, bool ctrl);

// Ctrl+Space: activates the next channel window after the active one in
// list order (wrapping), restoring it when minimised. Beeps and returns
// false when there is no other channel window.
bool next_channel_window(Client& c);

// Up (or Down) in the finger window scrolls its text by one line. False,
// leaving the key alone, in other windows.
bool scroll_key(Client& c, WindowRecord& w, bool up);

// Enter on a list box, or a double-click on it: the list's double-click
// action. A channel's nick list runs the [Clicks] nicklist command with the
// first selected nick as $1; the other lists have no action and beep, as
// does a nick list without a selection or command. True when it ran.
bool list_action(Client& c, WindowRecord& w);

// With the multi-line edit box option, channel and query-family windows
// get a two-line, wrapping edit line.
bool multi_line_edit(const Client& c, const WindowRecord& w);

// Up and Down recall the history, unless they move the caret within a
// multi-line edit line.
bool history_keys(const Client& c, const WindowRecord& w);

// Whether Enter takes the edit line: always in a one-line edit line; in a
// multi-line one only with the caret at the end (elsewhere Enter breaks
// the line).
bool enter_takes_line(const Client& c, const WindowRecord& w, const EditBuffer& edit);

} // namespace orlo
