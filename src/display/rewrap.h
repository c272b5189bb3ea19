#pragma once
// Re-wrapping a printed text after the window's width or font changed.
#include "core/line_list.h"

namespace orlo {

struct Client;
struct WindowRecord;

// Joins the pieces of `line`'s group (dropping each continuation's indent),
// replaces them with the text wrapped for `width` with the group's own
// wrap limit, indent and number, and returns the group's last new piece.
// No timestamp, log, highlight or beep; the scroll-back limit is not
// applied here.
LineList::iterator rewrap(Client& c, WindowRecord& w, LineList::iterator line, int width);

} // namespace orlo
