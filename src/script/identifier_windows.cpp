// Window identifiers: the active and current window, channel and query
// windows by number, edit lines and the lines of custom list windows.
#include <cstdint>
#include <string>

#include "core/client.h"
#include "display/control_codes.h"
#include "irc/nick_list.h"
#include "script/identifier_handlers.h"
#include "script/identifier_support.h"

namespace orlo {

namespace {

bool is_query(const WindowRecord& w) { return w.kind == WindowKind::Query && w.subkind == kSubQuery; }
bool is_channel(const WindowRecord& w) { return w.kind == WindowKind::Channel; }

// The N-th open window that passes `keep`, in creation order; N = 0 gives
// the count, a missing one null with `count` set.
template <typename Keep>
WindowRecord* nth_window(Client& c, unsigned long long n, Keep keep, std::size_t& count) {
    count = 0;
    for (WindowRecord& w : c.windows.szch)
        if (keep(w) && ++count == n) return &w;
    return nullptr;
}

// The N-th window of a kind, or the count for 0.
template <typename Keep>
IdentifierResult window_value(IdentifierCall& call, Keep keep, WindowRecord*& found) {
    found = nullptr;
    if (!args_present(call, 1)) return id_nothing();
    const std::optional<unsigned long long> index = read_index(call.args[0]);
    if (!index) return id_nothing();
    const unsigned long long n = *index;
    std::size_t count = 0;
    found = nth_window(call.c, n, keep, count);
    if (n == 0) return id_value(std::to_string(count));
    return id_nothing();
}

// The N-th row of a custom list window, counting only selected rows when
// asked; N = 0 the count.
IdentifierResult list_row(IdentifierCall& call, bool selected_only) {
    if (!args_present(call, 2)) return id_nothing();
    const WindowRecord* w = call.c.windows.exists(call.args[0]);
    if (w == nullptr || w->kind != WindowKind::CustomList) return id_nothing();
    const std::optional<unsigned long long> index = read_index(call.args[1]);
    if (!index) return id_nothing();
    const unsigned long long n = *index;
    std::size_t count = 0;
    for (const DisplayLine& row : w->items) {
        if (selected_only && (row.flag & kRowSelected) == 0) continue;
        if (++count == n) return id_value(row.text);
    }
    return n == 0 ? id_value(std::to_string(count)) : id_nothing();
}

std::string window_title(const Client& c, const WindowRecord& w) {
    if (w.kind == WindowKind::Status) return c.frame.status_title;
    if (is_query(w) && !w.topic.empty()) return w.name + " (" + w.topic + ")";
    if (!is_channel(w)) return w.name;
    std::string title = w.name;
    if (!w.modes.empty()) title += " " + w.modes;
    if (w.topic.empty()) return title;
    std::string topic = w.topic;
    stripchars(topic, kStripAll);
    return title + ": " + topic;
}

} // namespace

IdentifierResult doactiveid(IdentifierCall& call) {
    const WindowRecord* w = call.c.windows.findhwnd(call.c.windows.CActive);
    return w != nullptr ? id_value(w->name) : id_nothing();
}

IdentifierResult docurchanid(IdentifierCall& call) {
    if (call.remote_event) return id_nothing();
    const WindowRecord* w = call.c.windows.findhwnd(call.hwnd);
    return w != nullptr && is_channel(*w) ? id_value(w->name) : id_nothing();
}

// The N-th channel window: its name, or ".topic", ".mode", ".key",
// ".limit".
IdentifierResult dochanid(IdentifierCall& call) {
    WindowRecord* w = nullptr;
    IdentifierResult count = window_value(call, is_channel, w);
    if (w == nullptr) return count;
    if (call.property.empty()) return id_value(w->name);
    if (property_is(call, "topic")) return id_value(w->topic);
    if (property_is(call, "mode")) return id_value(w->modes);
    if (property_is(call, "key")) return id_value(w->key);
    if (property_is(call, "limit")) return w->limit > 0 ? id_value(std::to_string(w->limit)) : id_nothing();
    return id_nothing();
}

// The N-th query window: its nick, or ".address" (user@host).
IdentifierResult doqueryid(IdentifierCall& call) {
    WindowRecord* w = nullptr;
    IdentifierResult count = window_value(call, is_query, w);
    if (w == nullptr) return count;
    if (call.property.empty()) return id_value(w->name);
    if (property_is(call, "address")) return id_value(w->topic);
    return id_nothing();
}

// In a query window, the other party's user@host.
IdentifierResult doqaddressid(IdentifierCall& call) {
    const WindowRecord* w = call.c.windows.findhwnd(call.hwnd);
    return w != nullptr && is_query(*w) ? id_value(w->topic) : id_nothing();
}

IdentifierResult doeditboxid(IdentifierCall& call) {
    if (!args_present(call, 1)) return id_nothing();
    const WindowRecord* w = call.c.windows.exists(call.args[0]);
    if (w == nullptr || !w->has_edit) return id_nothing();
    return id_value(cut_to(call.c.ui.edit_text(*w), kIdValueMax));
}

// A window by name: its name as opened, or ".state" ("normal",
// "minimized", "maximized") or ".titlebar".
IdentifierResult dowindowid(IdentifierCall& call) {
    if (!args_present(call, 1)) return id_nothing();
    const WindowRecord* w = call.c.windows.exists(call.args[0]);
    if (w == nullptr) return id_nothing();
    if (call.property.empty()) return id_value(w->name);
    if (property_is(call, "state")) {
        switch (w->show) {
        case ShowState::Minimised: return id_value("minimized");
        case ShowState::Maximised: return id_value("maximized");
        case ShowState::Normal: break;
        }
        return id_value("normal");
    }
    if (property_is(call, "titlebar")) return id_value(window_title(call.c, *w));
    return id_nothing();
}

IdentifierResult dolineid(IdentifierCall& call) { return list_row(call, false); }
IdentifierResult doslineid(IdentifierCall& call) { return list_row(call, true); }

} // namespace orlo
