#pragma once
// The items every child window adds to its window (system) menu, and what
// each does. Both front ends build their menus from window_menu() and run
// an item with window_menu_command().
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/window_record.h"

namespace orlo {

struct Client;

enum WindowMenuItem : int {
    kMenuForget = 150,
    kMenuClear = 151,
    kMenuSave = 152,
    kMenuLogging = 153,
    kMenuReset = 154,
    kMenuRemember = 155,
    kMenuFont = 156,
    kMenuBeep = 157,
    kMenuOnTop = 158,
    kMenuStamp = 159,
    kMenuDesktop = 160,
};

struct WindowMenuEntry {
    int id = 0;
    std::string label;   // with its "&" mnemonic
    std::string submenu; // "&Position", "&Buffer", or empty for the menu itself
    bool checkable = false;
    bool checked = false;
    bool separator_before = false;
};

// The window's items in menu order: Position (status and channel windows),
// Buffer (text windows; the links window has Save Buffer alone), Font,
// Logging, Beeping, Timestamp, On Top (desktop windows), Desktop (not for
// custom windows).
std::vector<WindowMenuEntry> window_menu(const WindowRecord& w);

// Runs an item for the window. `arg` is what a dialog would otherwise ask
// for: the file for Save and Logging, "face size" for Font. False when the
// window has no such item.
bool window_menu_command(Client& c, WindowRecord& w, int id, std::string_view arg = {});

// The item a word names ("clear", "save", "logging", "reset", "remember",
// "forget", "font", "beeping", "ontop", "timestamp", "desktop"; case
// ignored, a unique prefix is enough).
std::optional<int> window_menu_item(std::string_view word);

} // namespace orlo
