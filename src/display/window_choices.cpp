/*
 * Reads and writes per-window choices in the profile file at c.paths.szINI through c.profile:
 * positions as seven comma-separated integers under `windows`, and on/off flags under `OnTop`,
 * `beeping` and `timestamp`. Every write goes through write(), which flushes the profile at once
 * and prints any flush error to the status window. A flag is stored as "on" or removed with
 * nullopt, so reading compares the text with "on" case-insensitively and anything else counts as
 * off. The setters change the record first, then update the menu check through c.ui, then store.
 */
#include "display/window_choices.h"

#include <charconv>
#include <cstdio>
#include <optional>

#include "config/profile.h"
#include "core/client.h"
#include "core/text.h"
#include "display/window_menu.h"

namespace orlo {

namespace {

// Only a query-kind window whose name matches kMessageWindowName case-insensitively counts; a
// window of another kind with that name does not.
bool is_message_window(const WindowRecord& w) {
    return w.kind == WindowKind::Query && equals_nocase(w.name, kMessageWindowName);
}

std::string read(Client& c, std::string_view section, std::string_view key, std::string_view def) {
    return c.profile.gpps(section, key, def, c.paths.szINI);
}

// An empty key writes nothing; a nullopt value is handed to wpps, which is how forgetpos and the
// flag setters clear an entry.
void write(Client& c, std::string_view section, std::string_view key, std::optional<std::string_view> value) {
    if (key.empty()) return;
    (void)c.profile.wpps(section, key, value, c.paths.szINI);
    // The wpps result is ignored; only a failed flush is reported.
    if (const WriteResult r = c.profile.flush(c.paths.szINI); !r.ok())
        Print(c, c.status_window(), "* Unable to save settings: " + r.error, c.colours.INFO);
}

// Text after the last space, or the whole name when it has none: "Chat bob" gives "bob", and "bob"
// gives "bob".
std::string_view last_word(std::string_view name) {
    const std::size_t blank = name.rfind(' ');
    return blank == std::string_view::npos ? name : name.substr(blank + 1);
}

bool is_on(Client& c, std::string_view section, std::string_view key) {
    return !key.empty() && equals_nocase(read(c, section, key, ""), "on");
}

// The status window and the Message Window use their fixed keys whatever key the caller passes;
// other windows use the key, or their name when it is empty.
std::string position_key(const WindowRecord& w, std::string_view key) {
    if (w.kind == WindowKind::Status) return "status";
    if (is_message_window(w)) return "wmessage";
    return std::string(key.empty() ? std::string_view(w.name) : key);
}

} // namespace

bool getpos(Client& c, std::string_view key, StoredPosition& out) {
    // Translating the Message Window name here matches position_key, so savepos and getpos meet on
    // "wmessage".
    const std::string_view k = equals_nocase(key, kMessageWindowName) ? std::string_view("wmessage") : key;
    const std::string text = read(c, "windows", k, "0,0,0,0,0,1,0");
    // These starting values equal the default text, so any field past the end of a short text
    // reads 0, except the frame flag, which reads 1.
    int v[7] = {0, 0, 0, 0, 0, 1, 0};
    const char* p = text.data();
    const char* end = text.data() + text.size();
    // Each field skips leading spaces, parses an int and then moves past the next comma; a field
    // that fails to parse keeps its starting value because from_chars leaves v[i] unchanged, so
    // "10,x,20" gives v[0]=10, v[1]=0, v[2]=20.
    for (int i = 0; i < 7 && p < end; ++i) {
        while (p < end && *p == ' ') ++p;
        const auto r = std::from_chars(p, end, v[i]);
        p = r.ptr;
        while (p < end && *p != ',') ++p;
        if (p < end) ++p;
    }
    // The stored order is left, width, top, height; all four at 0 means no stored position, which
    // is also what the default text gives.
    if (v[0] == 0 && v[1] == 0 && v[2] == 0 && v[3] == 0) return false;
    out.in_frame = v[5] != 0;
    const FrameGeometry g = c.ui.frame_geometry();
    const int area_w = out.in_frame ? g.frame_width : g.desktop_width;
    const int area_h = out.in_frame ? g.frame_height : g.desktop_height;
    // The text holds left, width, top, height, so the braces take the fields in the order 0, 2, 1,
    // 3.
    out.placement = {v[0], v[2], v[1], v[3]};
    // Only the position is reset, not the size: with an area width of 800, a left of 795 (at least
    // 790) becomes 0, while a left of -5 stays.
    if (v[0] < -10 || v[0] >= area_w - 10) out.placement.left = 0;
    if (v[2] < -10 || v[2] >= area_h - 10) out.placement.top = 0;
    out.state = v[4];
    out.ontop = v[6] != 0;
    return true;
}

void savepos(Client& c, const WindowRecord& w, std::string_view key, int mdi) {
    const WindowPlacement& p = w.placement;
    // kUnsetPos fields are written as 0, so a window that was never placed saves all zeros, which
    // getpos later reads as no position.
    auto known = [](int v) { return v == kUnsetPos ? 0 : v; };
    int state = 0;
    // Only the status window records minimised (1) or maximised (2); every other kind stores state
    // 0.
    if (w.kind == WindowKind::Status) state = w.show == ShowState::Minimised ? 1 : w.show == ShowState::Maximised ? 2 : 0;
    const int frame = mdi == -1 ? (w.in_frame ? 1 : 0) : mdi;
    char buf[96];
    std::snprintf(buf, sizeof buf, "%d,%d,%d,%d,%d,%d,%d", known(p.left), known(p.width), known(p.top),
                  known(p.height), state, frame, w.ontop ? 1 : 0);
    write(c, "windows", position_key(w, key), buf);
}

int saved_nick_list_width(Client& c) {
    unsigned long long width = 0;
    const std::string text = read(c, "layout", "nicklist", "");
    // Values of 10000 and above, or a text for which leading_number reports no number, read as 0.
    return leading_number(text, width) && width < 10000 ? static_cast<int>(width) : 0;
}

void save_nick_list_width(Client& c, int width) {
    // Zero or negative widths write nothing, so any stored value stays as it was.
    if (width > 0) write(c, "layout", "nicklist", std::to_string(width));
}

void forgetpos(Client& c, const WindowRecord& w) { write(c, "windows", position_key(w, {}), std::nullopt); }

std::string ontop_key(const WindowRecord& w) {
    switch (w.kind) {
    case WindowKind::Status: return "ostatus";
    case WindowKind::Query:
        if (w.subkind == kSubMessage) return "omessage";
        // Chats and file-server windows key on the last word of their name, so "Chat bob" shares
        // the key "bob" with a query named bob.
        if (w.subkind == kSubChat || w.subkind == kSubFserve) return std::string(last_word(w.name));
        return w.name;
    case WindowKind::Transfer: return w.subkind == kSubSend ? "odccs" : "odccg";
    case WindowKind::ChannelsList: return "olist";
    case WindowKind::Finger: return "ofinger";
    case WindowKind::UrlList: return "ourl";
    case WindowKind::NotifyList: return "onotify";
    case WindowKind::LinksList: return "olinks";
    default: return w.name;
    }
}

std::string beep_key(const WindowRecord& w) { return std::string(last_word(w.name)); }

bool getontop(Client& c, const WindowRecord& w) { return is_on(c, "OnTop", ontop_key(w)); }

// The new check mark and frame_changed reach the front end before the choice is stored.
void setontop(Client& c, WindowRecord& w) {
    w.ontop = !w.ontop;
    c.ui.menu_check(w, kMenuOnTop, w.ontop);
    c.ui.frame_changed(w);
    write(c, "OnTop", ontop_key(w), w.ontop ? std::optional<std::string_view>("on") : std::nullopt);
}

bool getbeep(Client& c, const WindowRecord& w) { return is_on(c, "beeping", beep_key(w)); }

void setbeep(Client& c, WindowRecord& w) {
    // The new state comes from the clicked window alone and is then forced on every matching
    // window, so windows that differed all end up the same.
    const std::uint32_t on = w.beep ? 0 : 1;
    const std::string key = beep_key(w);
    for (auto& other : c.windows.szch) {
        // Skips windows with no view (hwnd 0) and those whose key differs; the clicked window
        // itself is always updated.
        if (&other != &w && (other.hwnd == 0 || !equals_nocase(beep_key(other), key))) continue;
        other.beep = on;
        c.ui.menu_check(other, kMenuBeep, on != 0);
    }
    write(c, "beeping", key, on ? std::optional<std::string_view>("on") : std::nullopt);
}

// Timestamps use the same keys as OnTop, in their own section.
bool getstamp(Client& c, const WindowRecord& w) { return is_on(c, "timestamp", ontop_key(w)); }

void setstamp(Client& c, WindowRecord& w, int mode) {
    // Other kinds are left unchanged and nothing is stored for them.
    if (w.kind != WindowKind::Status && w.kind != WindowKind::Channel && w.kind != WindowKind::Query) return;
    // mode -1 flips the current value; any other nonzero mode sets 1.
    w.stamp = mode == -1 ? (w.stamp ? 0 : 1) : (mode ? 1 : 0);
    c.ui.menu_check(w, kMenuStamp, w.stamp != 0);
    write(c, "timestamp", ontop_key(w), w.stamp ? std::optional<std::string_view>("on") : std::nullopt);
}

} // namespace orlo
