#pragma once
// The desktop program as it runs: the core's loop driven from Qt's with a
// real clock, connected to a scripted server on loopback. Waits poll the
// server while Qt's loop runs, until a condition holds or 10 s pass.
#include <functional>
#include <string>

#include "gui_fixture.h"
#include "loop_driver.h"
#include "support/fake_server.h"

namespace orlo::test {

class LinkedGui {
public:
    LinkedGui();

    // Starts the client on the server and waits for its logon lines; false
    // when they did not come.
    [[nodiscard]] bool connect();
    [[nodiscard]] bool wait_for(const std::function<bool()>& condition);
    // True when the status window holds a line containing `text`.
    bool status_shows(const std::string& text);

    ScriptedServer server;
    RealClock clock;
    GuiClient g;
    qt::LoopDriver driver;
};

} // namespace orlo::test
