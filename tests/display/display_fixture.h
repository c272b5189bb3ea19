#pragma once
// Display tests: a bare test client (text measured one cell per character
// unless a test sets other widths), its front end named for what it is.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/client.h"
#include "display/window_maker.h"
#include "support/test_client.h"

namespace orlo::test {

class DisplayTest : public ::testing::Test {
protected:
    WindowRecord& status() { return t.status(); }
    WindowRecord& open(std::string_view name, WindowKind kind) { return t.open(name, kind); }
    std::vector<std::string> lines(const WindowRecord& w) const {
        std::vector<std::string> out;
        for (const auto& l : w.lines) out.push_back(l.text);
        return out;
    }

    TestClient t;
    TempDir& dir = t.dir;
    ManualClock& clock = t.clock;
    EventLoop& loop = t.loop;
    RecordingUi& host = t.ui;
    Client& c = t.c;
};

} // namespace orlo::test
