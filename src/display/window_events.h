#pragma once
// What a front end reports about a window's view, and moving a window
// between the frame and the desktop.
#include "display/window_record.h"

namespace orlo {

struct Client;

// The view was laid out: its show state and text-area size. Takes
// restorewidth from the width (when not minimised) and clears activity.
void window_sized(Client& c, WindowRecord& w, ShowState show, int text_width, int text_height);
// The view was moved or resized by the user: its restored placement.
void window_moved(WindowRecord& w, const WindowPlacement& placement);
// The view got the focus or a mouse activation: it becomes the active
// child; activity and any selection end.
void window_activated(Client& c, WindowRecord& w);

enum class ScrollRequest { LineUp, LineDown, PageUp, PageDown, Thumb, Top, Bottom };

// Vertical scroll of the text area; the new position is clamped to
// lowest_scrollpos..scrollmax. `thumb` is the position for
// ScrollRequest::Thumb.
void window_scrolled(Client& c, WindowRecord& w, ScrollRequest request, int thumb = 0);

// Moves a window to the desktop (mode 0), into the frame (1) or the other
// way (-1); nothing happens when it is there already. The window keeps its
// record and handle; the front end re-parents the view (frame_changed).
void setmdi(Client& c, WindowRecord& w, int mode);

} // namespace orlo
