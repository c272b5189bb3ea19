#pragma once
// A client for running script text: alias files written into its Orlo
// directory and loaded, script lines run in a window, what was printed and
// what the server got read back. The front end answers "$?" entries from a
// list the test fills. Connected to a loopback peer when asked.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/dispatcher.h"
#include "display/window_maker.h"
#include "irc/irc_test_client.h"
#include "irc/loopback_link.h"
#include "net/send_path.h"
#include "remote/remote_file.h"
#include "script/alias_files.h"
#include "script/evaluator.h"

namespace orlo::test {

class ScriptUi : public RecordingUi {
public:
    std::optional<std::string> ask_text(std::string_view prompt, std::string_view) override {
        prompts.emplace_back(prompt);
        if (answers.empty()) return std::nullopt;
        std::string a = answers.front();
        answers.pop_front();
        return a;
    }
    bool break_requested() override { return break_request && break_request(); }
    void beep() override { ++beeps; }

    std::deque<std::string> answers; // what the next entries get; Cancel when empty
    std::vector<std::string> prompts;
    std::function<bool()> break_request; // asked at every step of a run
    int beeps = 0;
};

struct ScriptClient {
    explicit ScriptClient(bool connect) {
        c.settings.linesep = kSeparator;
        c.settings.szNickName = {"me", "me_"};
        c.settings.pflood = 0;
        c.server.szCHN = "irc.example.net";
        if (connect) {
            link = std::make_unique<LoopbackLink>(c);
            EXPECT_TRUE(link->connected());
        }
    }

    // Writes a file into the Orlo directory; its full path.
    std::string write_file(std::string_view name, std::string_view text) const {
        const std::string path = c.paths.szPATH + std::string(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Writes and loads an alias file (plain unless the name holds ".ini").
    AliasFile& load_aliases(std::string_view text, std::string_view name = "aliases.txt") {
        AliasFile* f = loadalias(c, write_file(name, text));
        EXPECT_NE(f, nullptr);
        return *f;
    }

    // Loads a variables file holding these "%name value" lines.
    void load_variables(const std::vector<std::string>& lines) {
        std::string text = "[variables]\n";
        for (std::size_t i = 0; i < lines.size(); ++i) text += "n" + std::to_string(i) + "=" + lines[i] + "\n";
        write_file("remote.ini", text);
        loadremotes(c);
    }

    WindowRecord& open(std::string_view name, WindowKind kind) {
        return *c.windows.findhwnd(MakeNewWindow(c, name, kind, 0));
    }
    WindowRecord& status() { return *c.status_window(); }

    // Runs script text (mode 1; mode 0 for a typed line) in the window.
    int run(std::string_view text, WindowRecord* w = nullptr, int mode = 1) {
        shown_from = ui.shown.size();
        return docommand(c, (w != nullptr ? w : &status())->hwnd, text, {}, mode);
    }
    // The texts printed since the last run, separator lines left out.
    std::vector<std::string> printed() const {
        std::vector<std::string> out;
        for (std::size_t i = shown_from; i < ui.shown.size(); ++i)
            if (ui.shown[i].text != kSeparator) out.push_back(ui.shown[i].text);
        return out;
    }
    // evalline on a copy of text; nullopt when evaluation stopped.
    std::optional<std::string> eval(std::string text, WindowRecord* w = nullptr) {
        shown_from = ui.shown.size();
        if (!evalline(c, (w != nullptr ? w : &status())->hwnd, text)) return std::nullopt;
        return text;
    }

    // The lines the server got since the last call (connected clients).
    std::vector<std::string> sent() { return link ? link->sent_lines() : std::vector<std::string>{}; }

    ManualClock clock;
    EventLoop loop{clock};
    ScriptUi ui;
    TempDir dir;
    Client c{loop, ui, dir.path()};
    std::unique_ptr<LoopbackLink> link;
    std::size_t shown_from = 0;
};

} // namespace orlo::test
