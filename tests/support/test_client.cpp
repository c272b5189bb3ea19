/*
 * Helpers that drive a core Client in tests. TestClient feeds raw server lines to the parser, runs
 * commands through the dispatcher, creates windows and advances the test clock while dispatching
 * the loop. shown() and texts() report what RecordingUi printed from shown_from on, with separator
 * lines dropped. sent() reads back what the client wrote over its LoopbackLink.
 */
#include "support/test_client.h"

#include "commands/dispatcher.h"
#include "display/window_maker.h"
#include "irc/parser.h"

namespace orlo::test {

// Drops each run of non-alphanumeric ASCII characters and capitalises the next lowercase letter.
// For example, "sends a PING reply" becomes "SendsAPINGReply".
std::string case_name(std::string_view description) {
    std::string name;
    bool upper = true;
    for (char ch : description) {
        const bool alnum = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
        if (!alnum) {
            upper = true;
            continue;
        }
        name += upper && ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
        upper = false;
    }
    return name;
}

TestClient& TestClient::irc_identity() {
    c.settings.linesep = kSeparator;
    c.settings.szNickName = {"me", "me_"};
    c.server.szCHN = "irc.example.net";
    c.server.target.szHostName = "irc.example.net";
    return *this;
}

bool TestClient::connect() {
    link = std::make_unique<LoopbackLink>(c);
    return link->connected();
}

void TestClient::feed(std::string_view line) { parseline(c, std::string(line)); }

int TestClient::run(std::string_view text, WindowRecord* w, int mode) {
    // mark() comes first so that shown() covers only this command. A null window runs the command
    // in the status window.
    mark();
    return docommand(c, (w != nullptr ? w : &status())->hwnd, text, {}, mode);
}

std::vector<Shown> TestClient::shown() const {
    std::vector<Shown> out;
    for (std::size_t i = shown_from; i < ui.shown.size(); ++i)
        if (ui.shown[i].text != kSeparator) out.push_back(ui.shown[i]);
    return out;
}

std::vector<std::string> TestClient::texts() const {
    std::vector<std::string> out;
    for (const Shown& s : shown()) out.push_back(s.text);
    return out;
}

std::vector<std::string> TestClient::sent() { return link ? link->sent_lines() : std::vector<std::string>{}; }

WindowRecord& TestClient::open(std::string_view name, WindowKind kind) {
    return *c.windows.findhwnd(MakeNewWindow(c, name, kind, 0));
}

WindowRecord& TestClient::add_channel(const std::string& name) {
    WindowRecord& w = c.windows.chnew();
    w.name = name;
    w.kind = WindowKind::Channel;
    // Builds the channel record directly with a new handle rather than through MakeNewWindow, as
    // open() does.
    w.hwnd = c.windows.new_handle();
    return w;
}

void TestClient::seconds(int n) {
    for (int i = 0; i < n; ++i) {
        // Steps one second at a time, advancing the clock by MonoTime(1000) and dispatching with a
        // zero wait after each step. Timers due at different seconds therefore run at their own
        // step.
        clock.advance(MonoTime(1000));
        loop.dispatch(0);
    }
}

} // namespace orlo::test
