/*
 * Builds each window's system-menu items from its kind and state, runs a chosen item on the
 * window, and maps a typed word to an item id. window_menu_command rebuilds the same list that
 * window_menu gives the front ends, so a window can only run items its menu would show. Reset
 * takes a stored position or else a default computed from the frame or desktop geometry; Font
 * takes a dialog choice or parsed words and both applies and stores it.
 */
#include "display/window_menu.h"

#include <algorithm>
#include <array>

#include "core/client.h"
#include "core/text.h"
#include "display/log.h"
#include "display/window_choices.h"
#include "display/window_events.h"
#include "display/window_fonts.h"

namespace orlo {

namespace {

// Status, channel and query windows: the kinds that get Logging and Timestamp, and Buffer along
// with the finger window.
bool is_text_family(const WindowRecord& w) {
    return w.kind == WindowKind::Status || w.kind == WindowKind::Channel || w.kind == WindowKind::Query;
}

bool is_custom(const WindowRecord& w) {
    return w.kind == WindowKind::CustomText || w.kind == WindowKind::CustomList;
}

// Membership is tested against the rebuilt menu, so an item's availability follows exactly the
// rules in window_menu.
bool has_item(const WindowRecord& w, int id) {
    const auto items = window_menu(w);
    return std::any_of(items.begin(), items.end(), [id](const WindowMenuEntry& e) { return e.id == id; });
}

// The placement the window would get with nothing stored: the status
// window's default, else the default size where it stands now.
WindowPlacement default_placement(Client& c, const WindowRecord& w) {
    const FrameGeometry g = c.ui.frame_geometry();
    // A window in the frame is placed in the frame's client area, any other on the desktop.
    const int area_w = w.in_frame ? g.frame_width : g.desktop_width;
    const int area_h = w.in_frame ? g.frame_height : g.desktop_height;
    if (w.kind == WindowKind::Status) return {1, 1, area_w - area_w / 6, area_h - area_h / 6};
    // Example for a 1200 x 800 area: status gets {1, 1, 1000, 667}; another window gets 1000 x 600
    // with left clamped into 0..200 and top into 0..200.
    const int width = area_w / 3 + area_w / 2;
    const int height = area_h / 2 + area_h / 4;
    // The max with 0 keeps the clamp's upper bound from dropping below its lower bound when the
    // area is smaller than the default size.
    return {std::clamp(w.placement.left, 0, std::max(area_w - width, 0)),
            std::clamp(w.placement.top, 0, std::max(area_h - height, 0)), width, height};
}

void reset_position(Client& c, WindowRecord& w) {
    StoredPosition pos;
    // The status window's position is stored under the fixed key "status", any other window's
    // under its name.
    const std::string_view key = w.kind == WindowKind::Status ? std::string_view("status") : w.name;
    w.placement = getpos(c, key, pos) ? pos.placement : default_placement(c, w);
    // The front end is told after the record changes so it moves the view to the new placement.
    c.ui.placement_changed(w);
}

void choose_font(Client& c, WindowRecord& w, std::string_view arg) {
    // An empty argument opens the font dialog seeded with the window's current font; otherwise the
    // words are parsed as "face size".
    std::optional<FontChoice> font = arg.empty() ? c.ui.choose_font("Font", FontChoice{w.fontname, w.fontsize})
                                                 : parse_font_words(arg);
    // No result, from a cancelled dialog or unparsable words, leaves the font unchanged and stores
    // nothing.
    if (!font) return;
    set_window_font(c, w, *font);
    store_font(c, font_key(w), *font);
}

struct ItemName {
    std::string_view word;
    int id;
};

// An exact match returns at once, so a whole word always wins even if it also starts another word.
constexpr std::array<ItemName, 11> kItemNames{{
    {"beeping", kMenuBeep},
    {"clear", kMenuClear},
    {"desktop", kMenuDesktop},
    {"font", kMenuFont},
    {"forget", kMenuForget},
    {"logging", kMenuLogging},
    {"ontop", kMenuOnTop},
    {"remember", kMenuRemember},
    {"reset", kMenuReset},
    {"save", kMenuSave},
    {"timestamp", kMenuStamp},
}};

} // namespace

std::vector<WindowMenuEntry> window_menu(const WindowRecord& w) {
    std::vector<WindowMenuEntry> items;
    // The order of the pushes below is the order of the menu.
    if (w.kind == WindowKind::Status || w.kind == WindowKind::Channel) {
        items.push_back({kMenuReset, "&Reset", "&Position"});
        items.push_back({kMenuRemember, "Re&member", "&Position"});
        items.push_back({kMenuForget, "&Forget", "&Position"});
    }
    if (is_text_family(w) || w.kind == WindowKind::Finger) {
        items.push_back({kMenuClear, "&Clear", "&Buffer"});
        items.push_back({kMenuSave, "&Save", "&Buffer"});
    } else if (w.kind == WindowKind::LinksList) {
        items.push_back({kMenuSave, "Save &Buffer", {}});
    }
    items.push_back({kMenuFont, "&Font", {}});
    // Checkable items take their check mark from the current state, e.g. Logging is checked while
    // a log file is set.
    if (is_text_family(w)) items.push_back({kMenuLogging, "&Logging", {}, true, !w.logfile.empty()});
    if (w.kind == WindowKind::Channel || w.kind == WindowKind::Query)
        items.push_back({kMenuBeep, "B&eeping", {}, true, w.beep != 0});
    if (is_text_family(w)) items.push_back({kMenuStamp, "T&imestamp", {}, true, w.stamp != 0});
    if (!w.in_frame) items.push_back({kMenuOnTop, "&On Top", {}, true, w.ontop, true});
    if (!is_custom(w)) items.push_back({kMenuDesktop, "&Desktop", {}, true, !w.in_frame});
    return items;
}

bool window_menu_command(Client& c, WindowRecord& w, int id, std::string_view arg) {
    if (!has_item(w, id)) return false;
    switch (id) {
    case kMenuReset: reset_position(c, w); break;
    case kMenuRemember:
        savepos(c, w, {});
        // Status windows save a position too, but only a channel window records that it has one of
        // its own.
        if (w.kind == WindowKind::Channel) w.has_own_position = true;
        break;
    case kMenuForget:
        forgetpos(c, w);
        w.has_own_position = false;
        break;
    case kMenuClear: clearbuf(c, w); break;
    case kMenuSave: savebuf(c, w, arg); break;
    case kMenuLogging: logwindow(c, w, true, true, arg); break;
    case kMenuFont: choose_font(c, w, arg); break;
    case kMenuBeep: setbeep(c, w); break;
    case kMenuStamp: setstamp(c, w, -1); break;
    case kMenuOnTop: setontop(c, w); break;
    case kMenuDesktop: setmdi(c, w, -1); break;
    default: return false;
    }
    return true;
}

std::optional<int> window_menu_item(std::string_view word) {
    std::optional<int> found;
    for (const ItemName& item : kItemNames) {
        if (equals_nocase(item.word, word)) return item.id;
        // Example: "fon" matches only "font"; "f" or "re" match two words and give no item; an
        // empty word matches none.
        if (!word.empty() && has_prefix_nocase(item.word, word)) {
            if (found) return std::nullopt; // ambiguous
            found = item.id;
        }
    }
    return found;
}

} // namespace orlo
