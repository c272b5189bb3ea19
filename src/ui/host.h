#pragma once
// What the core needs from a front end. The core owns every window record;
// a front end gives each a view and is told of changes. Every call has a
// do-nothing default so a front end implements only what it shows.
#include <string_view>

namespace orlo {

struct WindowRecord;

class UiHost {
public:
    virtual ~UiHost() = default;

    virtual void window_opened(const WindowRecord&) {}
    virtual void window_closed(const WindowRecord&) {}
    // One call per printed text (before wrapping), colour a palette index.
    virtual void printed(const WindowRecord&, std::string_view /*text*/, int /*colour*/) {}
    virtual void beep() {}
};

} // namespace orlo
