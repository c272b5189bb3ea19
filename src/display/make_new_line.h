#pragma once
// Appending display lines to a window, with the scroll-back limit.
#include <string_view>

#include "core/line_list.h"

namespace orlo {

struct Client;
struct PrintStyle;
struct WindowRecord;

inline constexpr int kMinScrollBack = 200;

// Appends one display line: group = the current print number, wrapchars
// and indent from the style (`mw`, `tab`), the given wrap width and colour. A
// window showing its newest line, with no selection in progress, is then
// cut from the top to the scroll-back size `sbbs` (at least 200); a window
// scrolled back keeps growing until it is printed to at the bottom.
void MakeNewLine(Client& c, WindowRecord& w, std::string_view text, int wrapwidth, int colour,
                 const PrintStyle& style);

// The same with every field of the line given.
void append_display_line(Client& c, WindowRecord& w, DisplayLine line);

} // namespace orlo
