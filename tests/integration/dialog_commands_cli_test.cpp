// orlo-cli on a real ngIRCd: the channel dialog, user info and the list
// options are reported as dialogs with the data the server gave; /list with
// words fills the channels list; help opens as a URL; commands of features
// the client lacks print why instead of reaching the server; /disconnect
// and /server end and make the connection.
#include <gtest/gtest.h>

#include <string>

#include "support/cli_on_server.h"

namespace orlo {
namespace {

using test::CliProcess;
using Json = CliProcess::Json;

bool dialog(const CliProcess& cli, const std::string& name, const std::string& part) {
    return cli.has([&](const Json& e) {
        return e.value("ev", "") == "dialog" && e.value("name", "") == name &&
               e.value("text", "").find(part) != std::string::npos;
    });
}

TEST(DialogCommandsCli, DialogsCarryTheServersData) {
    test::CliIdentity identity;
    identity.user = "Dialog Tester";
    test::CliOnNgircd run(identity);
    ASSERT_TRUE(run.logged_on()) << run.why();
    CliProcess& cli = run.cli();
    const std::string port = std::to_string(run.port());

    ASSERT_TRUE(cli.type("/join #orlo"));
    ASSERT_TRUE(cli.wait_for([&] { return cli.printed("End of NAMES list"); })) << cli.transcript();
    ASSERT_TRUE(cli.type("#orlo\t/raw MODE #orlo +b *!*@bad.example"));
    ASSERT_TRUE(cli.wait_for([&] { return cli.printed("+b *!*@bad.example"); })) << cli.transcript();

    ASSERT_TRUE(cli.type("#orlo\t/channel"));
    ASSERT_TRUE(cli.wait_for([&] { return dialog(cli, "channel", "1 ban: *!*@bad.example"); })) << cli.transcript();
    EXPECT_TRUE(cli.printed("*** Retrieving #orlo channel info..."));
    EXPECT_FALSE(cli.printed("End of Channel Ban List")) << "the ban list went to the dialog";

    ASSERT_TRUE(cli.type("/uwho tester"));
    ASSERT_TRUE(cli.wait_for([&] { return dialog(cli, "user-info", "Name: Dialog Tester"); })) << cli.transcript();
    EXPECT_TRUE(dialog(cli, "user-info", "Channels: @#orlo"));
    EXPECT_TRUE(cli.printed("* Looking up tester user info..."));

    ASSERT_TRUE(cli.type("/list"));
    ASSERT_TRUE(cli.wait_for([&] { return dialog(cli, "list", "users 3-999"); })) << cli.transcript();
    // One user on #orlo, fewer than the smallest count shown: received, not shown.
    ASSERT_TRUE(cli.type("/list #orlo"));
    ASSERT_TRUE(cli.wait_for([&] { return cli.titled("0/1 Channels"); })) << cli.transcript();

    ASSERT_TRUE(cli.type("/help channel"));
    ASSERT_TRUE(cli.wait_for([&] {
        return cli.has([](const Json& e) {
            const std::string url = e.value("url", "");
            return e.value("ev", "") == "open-url" && url.ends_with("help.html#channel");
        });
    })) << cli.transcript();

    // Not sent: a server would answer an unknown command with 421.
    ASSERT_TRUE(cli.type("/dcc chat tester"));
    ASSERT_TRUE(cli.type("/quote DCCMARK"));
    ASSERT_TRUE(cli.wait_for([&] { return cli.printed("DCCMARK"); })) << cli.transcript();
    EXPECT_TRUE(cli.printed("* /dcc: not supported in Orlo (DCC)"));
    EXPECT_FALSE(cli.printed("DCC Unknown command")) << cli.transcript();

    ASSERT_TRUE(cli.type("/disconnect"));
    ASSERT_TRUE(cli.wait_for([&] { return cli.printed("*** Disconnected"); })) << cli.transcript();
    ASSERT_TRUE(cli.type("/server 127.0.0.1 " + port));
    ASSERT_TRUE(cli.wait_for([&] {
        int motd = 0;
        for (const Json& e : cli.events())
            if (e.value("ev", "") == "print" && e.value("text", "").find("End of MOTD") != std::string::npos) ++motd;
        return motd == 2;
    })) << cli.transcript();
    cli.close_input();
    EXPECT_EQ(cli.wait_exit(std::chrono::seconds(10)), 0) << cli.transcript();
}

} // namespace
} // namespace orlo
