#pragma once
// Calls built-in identifiers the way the evaluator does: the name is
// matched in the catalogue and its handler is given already evaluated
// arguments, on a real client with a manual clock.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "commands/command_run.h"
#include "display/window_maker.h"
#include "irc/nick_list.h"
#include "script/identifiers.h"
#include "support/test_client.h"

namespace orlo::test {

struct IdCase {
    std::string token;              // after the "$": "left(", "me"
    std::vector<std::string> args;  // evaluated arguments ("$null" for empty)
    std::string expected;
    std::string property = {};
};

inline std::ostream& operator<<(std::ostream& os, const IdCase& c) {
    os << "$" << c.token;
    for (const std::string& a : c.args) os << " [" << a << "]";
    return os << (c.property.empty() ? "" : " ." + c.property) << " -> \"" << c.expected << "\"";
}

class IdentifierTest : public ::testing::Test {
protected:
    IdentifierTest() {
        c.settings.szNickName = {"me", "me_"};
        c.windows.CActive = c.windows.statwin;
    }

    // The value of `token` (its text after "$"), as the evaluator would get
    // it; "<error>" for a failure, "<none>" when the name is no built-in
    // or has no handler.
    std::string value(std::string_view token, std::vector<std::string> args = {}, std::string_view property = {},
                      WindowHandle hwnd = 0) {
        const IdentifierEntry* e = match_identifier(token);
        if (e == nullptr || e->handler == nullptr) return "<none>";
        IdentifierCall call{c};
        call.run = run;
        call.hwnd = hwnd != 0 ? hwnd : c.windows.statwin;
        call.remote_event = remote_event;
        call.args = std::move(args);
        call.property = property;
        if (e->args == IdArgs::None) call.rest = token.substr(e->name.size());
        IdentifierResult r = e->handler(call);
        if (r.error) return "<error>";
        if (e->args == IdArgs::None && !e->drop_rest) r.text += call.rest;
        return r.text;
    }

    std::string value(const IdCase& k) { return value(k.token, k.args, k.property); }

    // A window of the kind; a channel's members given as NAMES words
    // ("@op", "+v", "n").
    WindowRecord& window(const std::string& name, WindowKind kind, const std::string& names = "") {
        WindowRecord* w = c.windows.findhwnd(MakeNewWindow(c, name, kind, 0));
        EXPECT_NE(w, nullptr);
        if (!names.empty()) add_nicks(c, *w, names);
        return *w;
    }

    TestClient t;
    ManualClock& clock = t.clock;
    RecordingUi& ui = t.ui;
    TempDir& dir = t.dir;
    Client& c = t.c;
    CommandRun* run = nullptr;
    bool remote_event = false;
};

} // namespace orlo::test
