#pragma once
// A whole client that a test drives like a session: feed it server lines,
// run typed or script lines in its windows, then read back what it showed
// and what the server got. The clock is manual; the front end records.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/client.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "support/loopback_link.h"
#include "support/recording_ui.h"
#include "support/temp_dir.h"

namespace orlo::test {

inline constexpr const char* kStatus = kStatusWindowName;

// Separator lines print as this text (with irc_identity()).
inline constexpr const char* kSeparator = "-";

// A gtest parameter name made of a case's description.
std::string case_name(std::string_view description);

struct TestClient {
    // The user "me" (alternative "me_") on irc.example.net, separator
    // lines printed as kSeparator.
    TestClient& irc_identity();

    // Gives the client a loopback server socket and counts it connected;
    // false when that failed.
    bool connect();

    // Hands a line from the server to the parser.
    void feed(std::string_view line);
    // Runs a typed line (mode 0) or a script line (mode 1) in the window
    // (status by default); shown() then starts after what came before.
    int run(std::string_view text, WindowRecord* w = nullptr, int mode = 0);

    // What was printed since the last run() or mark(), separator lines left
    // out; texts() is the text of each.
    void mark() { shown_from = ui.shown.size(); }
    std::vector<Shown> shown() const;
    std::vector<std::string> texts() const;
    // The lines the server got since the last call, line ends removed;
    // nothing without connect().
    std::vector<std::string> sent();

    WindowRecord& status() { return *c.status_window(); }
    // A window made the normal way (the front end is told).
    WindowRecord& open(std::string_view name, WindowKind kind);
    // A bare channel window record, for output that goes elsewhere than
    // status.
    WindowRecord& add_channel(const std::string& name);

    // Moves the clock a second at a time, letting due timers run.
    void seconds(int n);

    ManualClock clock;
    EventLoop loop{clock};
    RecordingUi ui;
    TempDir dir;
    Client c{loop, ui, dir.path()};
    std::unique_ptr<LoopbackLink> link;
    std::size_t shown_from = 0;
};

// The same client with irc_identity(), the start of most protocol tests.
struct IrcTestClient : TestClient {
    IrcTestClient() { irc_identity(); }
};

} // namespace orlo::test
