// orlo-cli frames status-window reports with the separator line the
// settings file names, and the window's log keeps the separators too.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/cli_process.h"
#include "support/temp_dir.h"

namespace orlo {
namespace {

using Json = test::CliProcess::Json;

// Collects, in arrival order, the text of every print event reported for the status window; other
// windows and event kinds are skipped, and a missing field reads as an empty string.
std::vector<std::string> status_prints(const test::CliProcess& cli) {
    std::vector<std::string> out;
    for (const Json& e : cli.events())
        if (e.value("ev", "") == "print" && e.value("win", "") == "Status Window") out.push_back(e.value("text", ""));
    return out;
}

TEST(SeparatorCli, StatusReportsAreFramedAndLoggedWithTheChosenSeparator) {
    test::TempDir home;
    // The settings file sets the separator line to "-=-", and both the screen and the log are
    // checked for exactly that string.
    ASSERT_TRUE(home.write("orlo.ini", "[Text]\nlinesep=-=-\n"));
    test::CliProcess cli({"-n", "tester"}, home.path());
    ASSERT_TRUE(cli.started());
    ASSERT_TRUE(cli.type("/log on"));
    ASSERT_TRUE(cli.type("/nick other"));
    ASSERT_TRUE(cli.wait_for([&] {
        const std::vector<std::string> so_far = status_prints(cli);
        // The nick report must be second to last because a separator follows it; checking the size
        // first keeps end()[-2] inside the vector.
        return so_far.size() >= 2 && so_far.end()[-2] == "*** Your nickname is now other";
    })) << cli.transcript();

    const std::vector<std::string> shown = status_prints(cli);
    const std::string logging = "* Logging Status Window to: [";
    std::string log_path;
    for (const std::string& text : shown)
        if (text.starts_with(logging)) log_path = text.substr(logging.size(), text.size() - logging.size() - 1);
    ASSERT_FALSE(log_path.empty()) << cli.transcript();
    const std::vector<std::string> framed{"-=-", logging + log_path + "]", "-=-", "*** Your nickname is now other",
                                          "-=-"};
    ASSERT_GE(shown.size(), framed.size()) << cli.transcript();
    // Only the last five prints are compared, so anything printed before logging started does not
    // matter.
    EXPECT_EQ(std::vector<std::string>(shown.end() - static_cast<std::ptrdiff_t>(framed.size()), shown.end()), framed)
        << "a separator before and after each report, never two in a row";

    // The log is read only after the process has exited with status 0.
    cli.close_input();
    ASSERT_EQ(cli.wait_exit(std::chrono::seconds(10)), 0) << cli.transcript();
    std::ifstream file(log_path);
    const std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // In the log file the separators must also stand on their own lines around the nick report.
    EXPECT_NE(log.find("\n-=-\n*** Your nickname is now other\n-=-\n"), std::string::npos) << log;
}

} // namespace
} // namespace orlo
