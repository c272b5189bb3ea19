#pragma once
// The list of all window records (`szch`), in creation order, and the
// registry-wide window state: the single windows, the active child, the
// cascade counter and the pending creation requests.
#include <list>
#include <string>
#include <string_view>

#include "display/window_record.h"

namespace orlo {

struct Client;

// Parameters the `window` command prepares for the next custom window.
struct CustomWindowParams {
    bool desktop = false;   // d
    bool ontop = false;     // o
    bool sorted = false;    // s
    bool edit = false;      // e
    bool list = false;      // l
    bool minimised = false; // n
    bool maximised = false; // x
    WindowPlacement placement;
};

struct WindowRegistry {
    std::list<WindowRecord> szch;
    WindowHandle next_handle = 1;

    // The single windows of their kinds; 0 when closed.
    WindowHandle statwin = 0;
    WindowHandle listwin = 0;
    WindowHandle urlwin = 0;
    WindowHandle notifywin = 0;
    WindowHandle linkswin = 0;
    WindowHandle fingerwin = 0;

    WindowHandle CActive = 0; // the active child window
    WindowHandle LActive = 0; // the child active before the newest window
    bool Active = true;       // the application is active
    bool frame_visible = true;
    bool frame_minimised = false;

    int cascade = 0;             // cascade counter of new windows
    std::string chinv;           // channel of a pending invite: opens minimised
    bool mindcc = false;         // next transfer window opens minimised
    bool ontop_request = false;  // the next window goes on top
    bool behind_request = false; // the next window opens behind the active one
    bool in_setmdi = false;      // a window is being moved by setmdi
    CustomWindowParams custom;   // for the next custom window

    // A new record with defaults (`kind` None, no handle) at the tail.
    WindowRecord& chnew();
    // Unlinks and frees the record (its lines, items and history go with
    // it) and clears the single-window variables that named it. Use the
    // free function chfree(Client&, ...) for a window with a view.
    void chfree(WindowRecord& record);
    bool isch(const WindowRecord* record) const;
    // First open window whose name equals `name` ignoring case; null for "".
    WindowRecord* exists(std::string_view name);
    WindowRecord* findhwnd(WindowHandle hwnd);
    WindowRecord* status() { return findhwnd(statwin); }
    WindowHandle new_handle() { return next_handle++; }
};

// Full release of a window: closes its log, tells the front end, then
// WindowRegistry::chfree.
void chfree(Client& c, WindowRecord& record);

} // namespace orlo
