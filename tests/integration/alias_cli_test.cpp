// orlo-cli loads the alias file of its Orlo directory at start-up and runs a
// typed alias with its parameters.
#include <gtest/gtest.h>

#include <string>

#include "support/cli_process.h"
#include "support/temp_dir.h"

namespace orlo {
namespace {

TEST(AliasCli, TypedGreetingAliasRunsWithItsParameters) {
    test::TempDir home;
    ASSERT_TRUE(home.write("aliases.ini",
                           "[aliases]\n"
                           "n0=greet {\n"
                           "n1=  echo -s Hello $1, I am $me\n"
                           "n2=  echo -s and to $2- too: $len($2-) characters\n"
                           "n3=}\n"));
    test::CliProcess cli({"-n", "tester"}, home.path());
    ASSERT_TRUE(cli.started());
    ASSERT_TRUE(cli.type("/greet Bob all of you"));
    EXPECT_TRUE(cli.wait_for([&] { return cli.printed("and to all of you too: 10 characters"); }))
        << cli.transcript();
    EXPECT_TRUE(cli.printed("Hello Bob, I am tester")) << cli.transcript();
}

} // namespace
} // namespace orlo
