// Start-up's first connect or setup, and the close request's questions.
#include <gtest/gtest.h>

#include <fstream>

#include "core/core_fixture.h"
#include "core/frame.h"
#include "core/shutdown.h"
#include "core/startup.h"
#include "display/window_maker.h"

namespace orlo {
namespace {

TEST(Startup, ConnectOnStartUpWithoutAnEmailOpensSetupAndDoesNotConnect) {
    test::CoreClient t;
    Client& c = t.c;
    std::ofstream(c.paths.szPATH + "orlo.ini") << "[Orlo]\nuser=Joe\n";
    ASSERT_EQ(start_client(c, {"-n", "joe", "-s", "127.0.0.1:1"}), 0);
    EXPECT_EQ(c.settings.szUser, "Joe");
    t.loop.dispatch(0);
    EXPECT_EQ(t.ui.setups, std::vector<int>{1});
    EXPECT_FALSE(c.server.Connecting);
    EXPECT_EQ(c.server.Sock, nullptr);
}

TEST(Startup, ShowsSetupWhenNotConnecting) {
    test::CoreClient t;
    ASSERT_EQ(start_client(t.c, {}), 0);
    EXPECT_TRUE(timer_running(t.c, kTimerMain));
    t.loop.dispatch(0);
    EXPECT_EQ(t.ui.setups, std::vector<int>{1});
}

struct CloseCase {
    const char* name;
    bool transfers;     // a DCC transfer runs
    bool answer;        // the answer to the question
    bool closed;
};

class CloseRequest : public ::testing::TestWithParam<CloseCase> {};

TEST_P(CloseRequest, AsksAboutRunningTransfers) {
    const auto& tc = GetParam();
    test::CoreClient t;
    Client& c = t.c;
    ASSERT_EQ(start_client(c, {}), 0);
    (void)MakeNewWindow(c, "#a", WindowKind::Channel, 0);
    bool destroyed = false;
    c.frame.on_destroyed = [&] { destroyed = true; };
    c.frame.hooks.transfers_in_progress = [&](Client&) { return tc.transfers; };
    t.ui.answer = tc.answer;
    EXPECT_EQ(request_close(c), tc.closed);
    EXPECT_EQ(destroyed, tc.closed);
    EXPECT_EQ(t.ui.questions.size(), tc.transfers ? 1u : 0u);
    EXPECT_EQ(c.windows.szch.empty(), tc.closed);
    EXPECT_EQ(timer_running(c, kTimerMain), !tc.closed);
}

INSTANTIATE_TEST_SUITE_P(Cases, CloseRequest,
                         ::testing::Values(CloseCase{"Idle", false, false, true},
                                           CloseCase{"TransferYes", true, true, true},
                                           CloseCase{"TransferNo", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace orlo
