// What orlo-cli keeps when it ends: a timed ignore lasts for the run only,
// and a file it cannot write is reported instead of lost in silence.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "support/cli_process.h"
#include "support/temp_dir.h"

namespace orlo {
namespace {

using Json = test::CliProcess::Json;

TEST(ExitSaveCli, ATimedIgnoreIsDroppedAndAPermanentOneKept) {
    test::TempDir home;
    test::CliProcess cli({"-n", "tester"}, home.path());
    ASSERT_TRUE(cli.started());
    ASSERT_TRUE(cli.type("/ignore -pu60 bob"));
    ASSERT_TRUE(cli.type("/ignore -p carol"));
    ASSERT_TRUE(cli.wait_for([&] { return cli.printed("Added carol!*@* to ignore list"); })) << cli.transcript();
    EXPECT_TRUE(cli.printed("Added bob!*@* to ignore list for 60 secs")) << cli.transcript();
    cli.close_input();
    ASSERT_EQ(cli.wait_exit(std::chrono::seconds(10)), 0) << cli.transcript();

    const std::string ini = home.read("orlo.ini");
    EXPECT_NE(ini.find("carol!*@*,private"), std::string::npos) << ini;
    EXPECT_EQ(ini.find("bob"), std::string::npos) << ini;
}

TEST(ExitSaveCli, AnAliasFileThatCannotBeWrittenIsReportedAtExit) {
    test::TempDir home;
    ASSERT_TRUE(home.write("aliases.ini", "[aliases]\nn0=hi echo hi\n"));
    test::CliProcess cli({"-n", "tester"}, home.path());
    ASSERT_TRUE(cli.started());
    ASSERT_TRUE(cli.type("/alias zz echo zz"));
    ASSERT_TRUE(cli.wait_for([&] { return cli.printed("* Added \"zz\" alias"); })) << cli.transcript();
    // A directory in the file's place: no save can replace it, even as root.
    ASSERT_EQ(::unlink(home.file("aliases.ini").c_str()), 0);
    ASSERT_EQ(::mkdir(home.file("aliases.ini").c_str(), 0700), 0);
    cli.close_input();
    EXPECT_TRUE(cli.wait_for([&] {
        return cli.has([](const Json& e) {
            return e.value("ev", "") == "dialog" &&
                   e.value("text", "").find("Aliases not saved: ") != std::string::npos &&
                   e.value("text", "").find("aliases.ini") != std::string::npos;
        });
    })) << cli.transcript();
    EXPECT_EQ(cli.wait_exit(std::chrono::seconds(10)), 0) << cli.transcript();
}

} // namespace
} // namespace orlo
