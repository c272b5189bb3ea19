// Start-up's first connect or setup, and the close request's questions.
#include <gtest/gtest.h>

#include <fstream>

#include "support/option_section.h"
#include "support/test_client.h"
#include "core/frame.h"
#include "core/shutdown.h"
#include "core/startup.h"
#include "display/window_maker.h"
#include "net/connection.h"
#include "platform/account.h"

namespace orlo {
namespace {

// With a nickname but no e-mail, start-up still succeeds and loads the stored user name. When the
// loop first runs, setup opens once with the reason, and no socket is made for the server named on
// the command line.
TEST(Startup, ConnectOnStartUpWithoutAnEmailOpensSetupAndDoesNotConnect) {
    test::TestClient t;
    Client& c = t.c;
    // The settings file is written before start_client so that the client loads the stored user.
    // Its case is kept as written.
    std::ofstream(c.paths.szPATH + "orlo.ini") << "[Orlo]\nuser=Joe\n";
    ASSERT_EQ(start_client(c, {"-n", "joe", "-s", "127.0.0.1:1"}), 0);
    EXPECT_EQ(c.settings.szUser, "Joe");
    // Setup is shown from the event loop, so the setups count is read only after one dispatch.
    t.loop.dispatch(0);
    EXPECT_EQ(t.ui.setups, std::vector<int>{1});
    EXPECT_EQ(c.frame.setup_reason, "To connect, fill in the e-mail address.");
    EXPECT_FALSE(c.server.Connecting);
    EXPECT_EQ(c.server.Sock, nullptr);
}

TEST(Startup, SetupReasonNamesEveryMissingDetail) {
    test::TestClient t;
    Client& c = t.c;
    std::ofstream(c.paths.szPATH + "orlo.ini") << "[Orlo]\nemail=joe@example.org\n";
    bool first_run = true;
    // A settings file already exists, so this is not a first run, and start_client clears the flag
    // it was handed as true.
    ASSERT_EQ(start_client(c, {"-s", "127.0.0.1:1"}, &first_run), 0);
    EXPECT_FALSE(first_run);
    // Only the e-mail is stored. The two missing details are joined by "and".
    EXPECT_EQ(c.frame.setup_reason, "To connect, fill in the full name and the nickname.");
    // Clearing the settings and the server flag leaves all four details missing. The list then
    // uses commas and puts "and" before the last item.
    c.settings = {};
    c.server.IsServer = false;
    EXPECT_EQ(missing_details_reason(c), "To connect, fill in the full name, the e-mail address, the nickname and the server.");
}

// With no settings file this is a first run, and the identity comes from the current account.
TEST(Startup, FirstRunTakesTheIdentityFromTheAccount) {
    test::TestClient t;
    Client& c = t.c;
    bool first_run = false;
    ASSERT_EQ(start_client(c, {"-n", "given"}, &first_run), 0);
    EXPECT_TRUE(first_run);
    const AccountInfo account = current_account();
    ASSERT_FALSE(account.login.empty());
    EXPECT_EQ(c.settings.szNickName[0], "given"); // the command line wins
    // The user name is the account's full name, or its login name when the full name is empty.
    EXPECT_EQ(c.settings.szUser, account.full_name.empty() ? account.login : account.full_name);
    EXPECT_EQ(c.settings.szEmail, account.login + "@" + account.host);
}

TEST(Startup, StoredServerIsTheTargetUnlessTheCommandLineNamesOne) {
    struct Case {
        std::vector<std::string> args;
        std::string host;
        int port;
    };
    // Without arguments, the stored host becomes the target and its port 0 is replaced by the
    // loaded default port. When -s names a server, the stored target stays empty.
    for (const Case& k : {Case{{}, "irc.home.net", 7000}, Case{{"-s", "127.0.0.1:1"}, "", 0}}) {
        test::TestClient t;
        Client& c = t.c;
        // option_section appends the default-port setting (7000) to the same file.
        std::ofstream(c.paths.szPATH + "orlo.ini") << "[Orlo]\nhost=Home SERVER:irc.home.net:0:pw\n"
                                                   << test::option_section(&Settings::defport, 7000);
        ASSERT_EQ(start_client(c, k.args), 0);
        EXPECT_EQ(c.server.target.szHostName, k.host) << k.args.size();
        EXPECT_EQ(c.server.target.Port, k.port) << k.args.size();  // port 0: the loaded default port
        // The stored password comes along only with the stored host.
        EXPECT_EQ(c.server.target.szPassword, k.host.empty() ? "" : "pw");
    }
}

// Empty arguments: the main timer starts, and setup appears once after the first loop turn.
TEST(Startup, ShowsSetupWhenNotConnecting) {
    test::TestClient t;
    ASSERT_EQ(start_client(t.c, {}), 0);
    EXPECT_TRUE(timer_running(t.c, kTimerMain));
    t.loop.dispatch(0);
    EXPECT_EQ(t.ui.setups, std::vector<int>{1});
}

struct CloseCase {
    const char* name;
    bool transfers;     // a DCC transfer runs
    bool answer;        // the answer to the question
    // The result request_close is expected to return, which is also whether the frame is
    // destroyed.
    bool closed;
};

class CloseRequest : public ::testing::TestWithParam<CloseCase> {};

TEST_P(CloseRequest, AsksAboutRunningTransfers) {
    const auto& tc = GetParam();
    test::TestClient t;
    Client& c = t.c;
    ASSERT_EQ(start_client(c, {}), 0);
    (void)MakeNewWindow(c, "#a", WindowKind::Channel, 0);
    bool destroyed = false;
    c.frame.on_destroyed = [&] { destroyed = true; };
    // The hook is replaced so that each case decides whether a transfer is running.
    c.frame.hooks.transfers_in_progress = [&](Client&) { return tc.transfers; };
    t.ui.answer = tc.answer;
    EXPECT_EQ(request_close(c), tc.closed);
    EXPECT_EQ(destroyed, tc.closed);
    // The question is asked only when a transfer runs. Its answer decides the close.
    EXPECT_EQ(t.ui.questions.size(), tc.transfers ? 1u : 0u);
    EXPECT_EQ(c.windows.szch.empty(), tc.closed);
    // The main timer stops only when the close goes through.
    EXPECT_EQ(timer_running(c, kTimerMain), !tc.closed);
}

// The case's name becomes the test-name suffix.
INSTANTIATE_TEST_SUITE_P(Cases, CloseRequest,
                         ::testing::Values(CloseCase{"Idle", false, false, true},
                                           CloseCase{"TransferYes", true, true, true},
                                           CloseCase{"TransferNo", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace orlo
