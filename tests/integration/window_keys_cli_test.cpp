// orlo-cli reads a line holding a terminal's escape sequence for a function
// key or Ctrl+Space as that key, pressed in the window the line goes to.
#include <gtest/gtest.h>

#include <string>

#include "support/cli_process.h"
#include "support/ngircd_server.h"
#include "support/temp_dir.h"

namespace orlo {
namespace {

using Json = test::CliProcess::Json;

constexpr const char* kAliases = "[aliases]\n"
                                 "n0=F1 echo key F1\n"
                                 "n1=sF2 echo key sF2\n"
                                 "n2=F5 echo key F5 in $active\n"
                                 "n3=sF5 echo key sF5\n"
                                 "n4=cF8 echo key cF8\n"
                                 "n5=cF12 echo key cF12\n"
                                 "n6=F11 echo key F11\n";

bool is_beep(const Json& e) { return e.value("ev", "") == "beep"; }

TEST(WindowKeysCli, EscapeSequenceLinesRunTheFunctionKeyAliases) {
    test::TempDir home;
    ASSERT_TRUE(home.write("aliases.ini", kAliases));
    test::CliProcess cli({"-n", "tester"}, home.path());
    ASSERT_TRUE(cli.started());

    struct Case {
        const char* line;
        const char* printed;
    };
    const Case cases[] = {
        {"\x1bOP", "key F1"},
        {"\x1b[1;2Q", "key sF2"},
        {"\x1b[15~", "key F5 in Status Window"},
        {"\x1b[15;2~", "key sF5"},
        {"\x1b[19;5~", "key cF8"},
        {"\x1b[24;6~", "key cF12"},  // Ctrl wins over Shift
        {"Status Window\t\x1b[23~", "key F11"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.printed);
        ASSERT_TRUE(cli.type(k.line));
        EXPECT_TRUE(cli.wait_for([&] { return cli.printed(k.printed); })) << cli.transcript();
    }
    // A key without an alias beeps; the sequence is not sent as text.
    EXPECT_FALSE(cli.has(is_beep));
    ASSERT_TRUE(cli.type("\x1b[18~"));
    EXPECT_TRUE(cli.wait_for([&] { return cli.has(is_beep); })) << cli.transcript();
    EXPECT_FALSE(cli.printed("[18~")) << cli.transcript();
}

TEST(WindowKeysCli, CtrlSpaceStepsThroughTheChannels) {
    test::NgircdServer server;
    ASSERT_EQ(server.error(), "");
    test::TempDir home;
    ASSERT_TRUE(home.write("aliases.ini", kAliases));
    ASSERT_TRUE(home.write("orlo.ini", "[Orlo]\nuser=Test Er\nemail=tester@example.net\n"));
    test::CliProcess cli({"-n", "tester", "-s", "127.0.0.1:" + std::to_string(server.port())}, home.path());
    ASSERT_TRUE(cli.started());
    ASSERT_TRUE(cli.wait_for([&] { return cli.printed("Welcome"); })) << cli.transcript();

    for (const char* chan : {"#a", "#b", "#c"}) {
        ASSERT_TRUE(cli.type(std::string("/join ") + chan));
        ASSERT_TRUE(cli.wait_for([&] {
            return cli.has([&](const Json& e) { return e.value("ev", "") == "open" && e.value("win", "") == chan; });
        })) << cli.transcript();
    }
    std::size_t from = cli.events().size();
    const auto activated = [&](const std::string& win) {
        return cli.wait_for([&] {
            for (std::size_t i = from; i < cli.events().size(); ++i) {
                const Json& e = cli.events()[i];
                if (e.value("ev", "") == "active" && e.value("win", "") == win) return from = i + 1, true;
            }
            return false;
        });
    };
    // From the newest channel the key wraps to the first; both forms work.
    ASSERT_TRUE(cli.type(std::string(1, '\0')));
    EXPECT_TRUE(activated("#a")) << cli.transcript();
    ASSERT_TRUE(cli.type("\x1b[32;5u"));
    EXPECT_TRUE(activated("#b")) << cli.transcript();
    // A key line without a window prefix goes to the active window.
    ASSERT_TRUE(cli.type("\x1b[15~"));
    EXPECT_TRUE(cli.wait_for([&] {
        return cli.has([](const Json& e) {
            return e.value("ev", "") == "print" && e.value("win", "") == "#b" && e.value("text", "") == "key F5 in #b";
        });
    })) << cli.transcript();
}

} // namespace
} // namespace orlo
