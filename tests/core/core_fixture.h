#pragma once
// A client with a manual clock and a front end that records what the core
// shows and asks.
#include <string>
#include <string_view>
#include <vector>

#include "core/client.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "support/temp_dir.h"
#include "ui/host.h"

namespace orlo::test {

class CoreUi : public UiHost {
public:
    void printed(const WindowRecord& w, std::string_view text, int) override {
        shown.push_back(w.name + ": " + std::string(text));
    }
    void setup_dialog(int page, std::string_view) override { setups.push_back(page); }
    bool confirm_quit(std::string_view caption, std::string_view) override {
        questions.emplace_back(caption);
        return answer;
    }
    std::vector<std::string> shown;
    std::vector<int> setups;
    std::vector<std::string> questions;
    bool answer = true;
};

struct CoreClient {
    // Moves the clock and lets due timers run.
    void seconds(int n) {
        for (int i = 0; i < n; ++i) {
            clock.advance(MonoTime(1000));
            loop.dispatch(0);
        }
    }

    ManualClock clock;
    EventLoop loop{clock};
    CoreUi ui;
    TempDir dir;
    Client c{loop, ui, dir.path()};
};

} // namespace orlo::test
