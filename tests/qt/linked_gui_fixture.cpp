/*
 * Runs a GuiClient with a real clock against a scripted server: the driver refreshes the frame
 * after each core step, and the written ini gives an identity so start-up asks nothing. connect
 * starts the client on the server's loopback port, then waits; every wait pumps the server between
 * checks.
 */
#include "linked_gui_fixture.h"

#include <QTest>

#include "core/startup.h"
#include "support/option_section.h"

namespace orlo::test {

namespace {

constexpr int kWaitMs = 10000;

} // namespace

LinkedGui::LinkedGui() : g(clock), driver(g.loop) {
    driver.set_after_step([this] { g.frame.refresh_frame_state(); });
    // An identity, and no setup dialog at start-up.
    (void)g.dir.write("orlo.ini", "[Orlo]\nuser=Test User\nemail=me@example.org\nnick=me\nanick=me_\n" +
                                      test::option_section(&Settings::pusd, 0));
}

bool LinkedGui::connect() {
    if (!server.ok()) return false;
    if (start_client(g.c, {"-s", "127.0.0.1:" + std::to_string(server.port())}) != 0) return false;
    // Logon counts as done once a connection exists and connection 0 has sent text containing
    // USER.
    return wait_for([this] { return server.connections() > 0 && server.received(0).find("USER ") != std::string::npos; });
}

bool LinkedGui::wait_for(const std::function<bool()>& condition) {
    return QTest::qWaitFor(
        [&] {
            server.pump();
            return condition();
        },
        kWaitMs);
}

bool LinkedGui::status_shows(const std::string& text) {
    for (const DisplayLine& line : g.status().lines)
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

} // namespace orlo::test
