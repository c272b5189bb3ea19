/*
 * Builds a client with its Qt frame: the constructor loads settings, the host entry and the server
 * list as start-up does, then attaches and shows the frame. open makes a window through the core,
 * lets Qt settle and returns the record for its handle.
 */
#include "gui_fixture.h"

#include <QCoreApplication>

#include "config/settings_io.h"
#include "core/startup.h"
#include "display/window_maker.h"
#include "net/server_list.h"

namespace orlo::test {

namespace {

// Applied inside the initialiser list, so the client is built on a host that never asks the user.
qt::QtHost& unattended(qt::QtHost& host) {
    host.ask_user = false;
    return host;
}

} // namespace

GuiClient::GuiClient(const Clock& clock)
    : loop(clock), c(loop, unattended(host), dir.path()), frame(host) {
    c.paths = make_config_paths(dir.path());
    // The settings as start-up reads them, without connecting or asking.
    (void)loadini(c.settings, c.profile, c.paths);
    (void)take_host_entry(c.settings, c.server.target, random_port_draw(c.frame.rng));
    loadservers(c.server.servers, c.profile, c.settings.szServersFile);
    frame.attach(c);
    frame.resize(900, 600);
    frame.show();
    settle();
}

GuiClient::~GuiClient() = default;

WindowRecord& GuiClient::open(std::string_view name, WindowKind kind) {
    const WindowHandle hwnd = MakeNewWindow(c, name, kind, 0);
    settle();
    return *c.windows.findhwnd(hwnd);
}

void GuiClient::settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

} // namespace orlo::test
