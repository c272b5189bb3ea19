#pragma once
// Closing a window, with each kind's close work.
#include "display/window_record.h"

namespace orlo {

struct Client;

// 1 when the window may close (its record is then freed), 0 when it
// refuses: the status window while the frame is visible, a query or chat
// already closing, the channels list during a listing. Unknown handles may
// close.
int closewindow(Client& c, WindowHandle hwnd);

} // namespace orlo
