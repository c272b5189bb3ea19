// orlo-cli completes nicks on a line that ends in Tab: the completed text
// stays in the window's edit line (an "edit" event) and the next line typed
// there goes after it.
#include <gtest/gtest.h>

#include <string>

#include "support/cli_process.h"
#include "support/ngircd_server.h"
#include "support/temp_dir.h"

namespace orlo {
namespace {

using Json = test::CliProcess::Json;

TEST(NickCompletionCli, TabLineCompletesFromTheChannelAndTheNextLineFollows) {
    test::NgircdServer server;
    ASSERT_EQ(server.error(), "");
    const std::string at = "127.0.0.1:" + std::to_string(server.port());
    const std::string ini = "[Orlo]\nuser=Test Er\nemail=tester@example.net\n";
    test::TempDir home, peer_home;
    ASSERT_TRUE(home.write("orlo.ini", ini));
    ASSERT_TRUE(peer_home.write("orlo.ini", ini));
    test::CliProcess cli({"-n", "tester", "-s", at, "-j", "#c"}, home.path());
    ASSERT_TRUE(cli.started());
    ASSERT_TRUE(cli.wait_for([&] {
        return cli.has([](const Json& e) { return e.value("ev", "") == "open" && e.value("win", "") == "#c"; });
    })) << cli.transcript();
    test::CliProcess peer({"-n", "bobby", "-s", at, "-j", "#c"}, peer_home.path());
    ASSERT_TRUE(peer.started());
    ASSERT_TRUE(cli.wait_for([&] { return cli.printed("bobby"); })) << cli.transcript();

    const auto edit_shown = [&](const std::string& text) {
        return cli.wait_for([&] {
            return cli.has([&](const Json& e) {
                return e.value("ev", "") == "edit" && e.value("win", "") == "#c" && e.value("text", "") == text;
            });
        });
    };
    ASSERT_TRUE(cli.type("#c\tbo\t"));
    EXPECT_TRUE(edit_shown("bobby: ")) << cli.transcript();
    ASSERT_TRUE(cli.type("#c\thello there"));
    EXPECT_TRUE(peer.wait_for([&] { return peer.printed("bobby: hello there"); })) << peer.transcript();
    // The own nick is not offered: no match beeps and keeps the text typed.
    ASSERT_TRUE(cli.type("#c\ttes\t"));
    EXPECT_TRUE(edit_shown("tes")) << cli.transcript();
    EXPECT_TRUE(cli.has([](const Json& e) { return e.value("ev", "") == "beep"; }));
}

} // namespace
} // namespace orlo
