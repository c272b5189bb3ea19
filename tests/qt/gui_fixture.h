#pragma once
// A client with the desktop program's frame around it, shown offscreen, in
// a fresh Orlo directory. Unit tests use a manual clock; the scenario test
// a real one.
#include <QApplication>
#include <memory>

#include "child_window.h"
#include "core/client.h"
#include "frame_window.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "qt_host.h"
#include "support/temp_dir.h"

namespace orlo::test {

class GuiClient {
public:
    explicit GuiClient(const Clock& clock);
    ~GuiClient();

    WindowRecord& status() { return *c.status_window(); }
    // A new window of that kind, made as the core makes windows.
    WindowRecord& open(std::string_view name, WindowKind kind);
    qt::ChildWindow* view(const WindowRecord& w) { return frame.view(w.hwnd); }
    // Lets Qt handle what is pending (layout, deferred switch-bar updates).
    static void settle();

    TempDir dir;
    EventLoop loop;
    qt::QtHost host;
    Client c;
    qt::FrameWindow frame;
};

} // namespace orlo::test
