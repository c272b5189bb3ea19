// orlo-cli reads Alt+Space as a terminal sends it (ESC, space) and the
// item's word as the window's menu: the item runs on the window the line
// goes to, with its argument in place of the dialog.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/cli_process.h"
#include "support/temp_dir.h"

namespace orlo {
namespace {

using Json = test::CliProcess::Json;

std::string read_file(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(WindowMenuCli, MenuLinesRunTheItems) {
    test::TempDir home;
    test::CliProcess cli({"-n", "tester"}, home.path());
    ASSERT_TRUE(cli.started());

    ASSERT_TRUE(cli.type("/echo plain line"));
    ASSERT_TRUE(cli.wait_for([&] { return cli.printed("plain line"); })) << cli.transcript();

    // Timestamps on for the status window (stored at once).
    ASSERT_TRUE(cli.type("\x1b timestamp"));

    // Save with a file name instead of the dialog; the buffer holds both lines.
    ASSERT_TRUE(cli.type("Status Window\t\x1b save status.txt"));
    ASSERT_TRUE(cli.wait_for([&] { return cli.printed("buffer saved to file"); })) << cli.transcript();
    const std::string saved = read_file(home.path() + "/status.txt");
    EXPECT_NE(saved.find("plain line"), std::string::npos) << saved;

    // Without words the font dialog is asked: reported and cancelled.
    ASSERT_TRUE(cli.type("\x1b font"));
    ASSERT_TRUE(cli.wait_for([&] {
        return cli.has([](const Json& e) { return e.value("ev", "") == "dialog" && e.value("name", "") == "font"; });
    })) << cli.transcript();
    // The font words go to the settings file for the status windows.
    ASSERT_TRUE(cli.type("\x1b font DejaVu Sans Mono 14"));
    // A line is typed after the menu lines and quits: everything before ran.
    ASSERT_TRUE(cli.type("\x1b nosuchitem"));
    ASSERT_TRUE(cli.type("/echo done"));
    ASSERT_TRUE(cli.wait_for([&] { return cli.printed("done"); })) << cli.transcript();
    cli.close_input();
    EXPECT_EQ(cli.wait_exit(std::chrono::seconds(10)), 0);
    const std::string ini = read_file(home.path() + "/orlo.ini");
    EXPECT_NE(ini.find("fstatus=DejaVu Sans Mono,14"), std::string::npos) << ini;
    EXPECT_NE(ini.find("ostatus=on"), std::string::npos) << ini;
    EXPECT_FALSE(cli.printed("nosuchitem")) << "a menu line is never sent as text";
}

} // namespace
} // namespace orlo
