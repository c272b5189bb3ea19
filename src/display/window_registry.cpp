/*
 * Holds every window record in a list and finds records by handle, name or address. Freeing a
 * record first clears each registry variable that holds its handle, so no single-window variable
 * or active-window handle names a freed window.
 */
#include "display/window_registry.h"

#include "core/client.h"
#include "core/text.h"
#include "display/log.h"

namespace orlo {

// Records live in a std::list, so references to other records stay valid as records are added and
// removed.
WindowRecord& WindowRegistry::chnew() { return szch.emplace_back(); }

void WindowRegistry::chfree(WindowRecord& record) {
    const WindowHandle h = record.hwnd;
    // A record that never got a view has handle 0 and cannot be named by any of these variables.
    if (h != 0) {
        for (WindowHandle* single : {&statwin, &listwin, &urlwin, &notifywin, &linkswin, &fingerwin})
            if (*single == h) *single = 0;
        if (CActive == h) CActive = 0;
        if (LActive == h) LActive = 0;
    }
    // Removal matches by address, so only this record goes even if another shares its name.
    szch.remove_if([&](const WindowRecord& r) { return &r == &record; });
}

bool WindowRegistry::isch(const WindowRecord* record) const {
    for (const auto& r : szch)
        if (&r == record) return true;
    return false;
}

WindowRecord* WindowRegistry::exists(std::string_view name) {
    if (name.empty()) return nullptr;
    for (auto& r : szch)
        if (r.hwnd != 0 && !r.name.empty() && equals_nocase(r.name, name)) return &r;
    return nullptr;
}

WindowRecord* WindowRegistry::findhwnd(WindowHandle hwnd) {
    if (hwnd == 0) return nullptr;
    for (auto& r : szch)
        if (r.hwnd == hwnd) return &r;
    return nullptr;
}

void chfree(Client& c, WindowRecord& record) {
    // The log is closed and the front end told before the record, and its view state, is freed.
    if (!record.logfile.empty()) closelog(c, record);
    if (record.hwnd != 0) c.ui.window_closed(record);
    c.windows.chfree(record);
}

} // namespace orlo
