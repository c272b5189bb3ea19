#pragma once
// A test client for running script text: alias files written into its Orlo
// directory and loaded, script lines run in a window (mode 1 by default).
// The front end answers "$?" entries from `ui.answers`. Connected to a
// loopback peer when asked.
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
#include "net/send_path.h"
#include "remote/remote_file.h"
#include "script/alias_files.h"
#include "script/evaluator.h"
#include "support/test_client.h"

namespace orlo::test {

struct ScriptClient : TestClient {
    explicit ScriptClient(bool connect) {
        c.settings.linesep = kSeparator;
        c.settings.szNickName = {"me", "me_"};
        c.settings.pflood = 0;
        c.server.szCHN = "irc.example.net";
        if (connect) {
            EXPECT_TRUE(TestClient::connect());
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

    // Runs script text (mode 1; mode 0 for a typed line) in the window.
    int run(std::string_view text, WindowRecord* w = nullptr, int mode = 1) { return TestClient::run(text, w, mode); }
    // The texts printed since the last run, separator lines left out.
    std::vector<std::string> printed() const { return texts(); }
    // evalline on a copy of text; nullopt when evaluation stopped.
    std::optional<std::string> eval(std::string text, WindowRecord* w = nullptr) {
        mark();
        if (!evalline(c, (w != nullptr ? w : &status())->hwnd, text)) return std::nullopt;
        return text;
    }
};

} // namespace orlo::test
