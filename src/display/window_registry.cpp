#include "display/window_registry.h"

#include "core/text.h"

namespace orlo {

WindowRecord& WindowRegistry::chnew() { return szch.emplace_back(); }

void WindowRegistry::chfree(WindowRecord& record) {
    if (record.hwnd == statwin) statwin = 0;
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

} // namespace orlo
