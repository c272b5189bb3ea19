#pragma once
// The list of all window records (`szch`), in creation order.
#include <list>
#include <string_view>

#include "display/window_record.h"

namespace orlo {

struct WindowRegistry {
    std::list<WindowRecord> szch;
    WindowHandle next_handle = 1;
    WindowHandle statwin = 0;

    // A new record with defaults at the tail of the list.
    WindowRecord& chnew();
    void chfree(WindowRecord& record);
    bool isch(const WindowRecord* record) const;
    // First open window whose name equals `name` ignoring case; null for "".
    WindowRecord* exists(std::string_view name);
    WindowRecord* findhwnd(WindowHandle hwnd);
    WindowRecord* status() { return findhwnd(statwin); }
};

} // namespace orlo
