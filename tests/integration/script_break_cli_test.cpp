// A script that recurses for ever in orlo-cli: Ctrl+C (SIGINT) stops the
// script and the program goes on; SIGTERM ends the program while the script
// runs.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "support/cli_process.h"
#include "support/temp_dir.h"

namespace orlo {
namespace {

struct Spin {
    const char* name;
    const char* aliases; // the alias lines of aliases.ini; "spin" starts the recursion
};

class ScriptBreakCli : public ::testing::TestWithParam<Spin> {
protected:
    void start() {
        ASSERT_TRUE(home.write("aliases.ini", std::string("[aliases]\n") + GetParam().aliases));
        cli.emplace(std::vector<std::string>{"-n", "tester"}, home.path());
        ASSERT_TRUE(cli->started());
        ASSERT_TRUE(cli->type("/spin"));
        ASSERT_TRUE(cli->wait_for([&] { return cli->printed("spinning"); })) << cli->transcript();
    }

    test::TempDir home;
    std::optional<test::CliProcess> cli;
};

TEST_P(ScriptBreakCli, SigintStopsTheScriptAndTheProgramGoesOn) {
    start();
    ASSERT_EQ(::kill(cli->process_id(), SIGINT), 0);
    EXPECT_TRUE(cli->wait_for([&] { return cli->printed("* Break: command halted!"); }, {}, std::chrono::seconds(3)))
        << cli->transcript();
    ASSERT_TRUE(cli->type("/echo -s still here"));
    EXPECT_TRUE(cli->wait_for([&] { return cli->printed("still here"); })) << cli->transcript();
    EXPECT_FALSE(cli->printed("after")) << cli->transcript();
    cli->close_input();
    EXPECT_EQ(cli->wait_exit(std::chrono::seconds(5)), 0);
}

TEST_P(ScriptBreakCli, SigtermEndsTheProgramWhileTheScriptRuns) {
    start();
    ASSERT_EQ(::kill(cli->process_id(), SIGTERM), 0);
    // Well inside the run's own ten-second budget.
    EXPECT_EQ(cli->wait_exit(std::chrono::seconds(2)), 0) << cli->transcript();
    // What was written before the end is still in the pipe.
    EXPECT_TRUE(cli->wait_for([&] { return cli->printed("* Break: command halted!"); }, {}, std::chrono::seconds(1)))
        << cli->transcript();
    EXPECT_FALSE(cli->printed("after")) << cli->transcript();
}

INSTANTIATE_TEST_SUITE_P(Recursion, ScriptBreakCli,
                         ::testing::Values(Spin{"Aliases", "n0=spin echo -s spinning | clearall | echo -s after\n"
                                                           "n1=clear { clearall | clearall }\n"
                                                           "n2=clearall { clear | clear }\n"},
                                           Spin{"Identifiers", "n0=spin echo -s spinning | echo -s $e1 | echo -s after\n"
                                                               "n1=e1 return $e2 $+ $e2\n"
                                                               "n2=e2 return $e1 $+ $e1\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace orlo
