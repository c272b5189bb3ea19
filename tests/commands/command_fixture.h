#pragma once
// A client whose server socket is a loopback pair, with windows made the
// normal way, for running commands and comparing the lines the server gets
// and the text shown.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "commands/dispatcher.h"
#include "display/window_maker.h"
#include "irc/irc_test_client.h"
#include "irc/loopback_link.h"
#include "net/send_path.h"

namespace orlo::test {

class CommandTest : public ::testing::Test {
protected:
    explicit CommandTest(bool connect = true) {
        c.settings.pflood = 0;
        if (connect) {
            link = std::make_unique<LoopbackLink>(c);
            EXPECT_TRUE(link->connected());
        }
    }

    WindowRecord& open(std::string_view name, WindowKind kind) {
        return *c.windows.findhwnd(MakeNewWindow(c, name, kind, 0));
    }
    WindowRecord& status() { return *c.status_window(); }

    // Runs a typed line (mode 0) or a script line in the window.
    int run(std::string_view text, WindowRecord* w = nullptr, int mode = 0) {
        shown_from = t.ui.shown.size();
        return docommand(c, (w != nullptr ? w : &status())->hwnd, text, {}, mode);
    }

    // The lines the server got since the last call, line ends removed.
    std::vector<std::string> sent() { return link->sent_lines(); }

    // What was printed by the last run, separator lines left out.
    std::vector<Shown> shown() const {
        std::vector<Shown> out;
        for (std::size_t i = shown_from; i < t.ui.shown.size(); ++i)
            if (t.ui.shown[i].text != kSeparator) out.push_back(t.ui.shown[i]);
        return out;
    }
    // Only the texts of shown().
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const Shown& s : shown()) out.push_back(s.text);
        return out;
    }

    IrcTestClient t;
    Client& c = t.c;
    std::unique_ptr<LoopbackLink> link;
    std::size_t shown_from = 0;
};

class OfflineCommandTest : public CommandTest {
protected:
    OfflineCommandTest() : CommandTest(false) {}
};

} // namespace orlo::test
