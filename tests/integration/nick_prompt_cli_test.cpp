// orlo-cli on ngIRCd when both its nicks are taken at logon: the status
// window's edit line shows "/nick " as a completion is shown, and a command
// typed then takes its place instead of following it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/cli_client.h"
#include "support/irc_peer.h"
#include "support/ngircd_server.h"

namespace orlo::test {
namespace {

using Json = CliClient::Json;

TEST(NickPromptCli, ThePresetIsShownAndATypedCommandReplacesIt) {
    NgircdServer server;
    ASSERT_EQ(server.error(), "");
    IrcPeer taken(server.port()), taken_too(server.port());
    ASSERT_TRUE(taken.log_on("ann")) << taken.received;
    ASSERT_TRUE(taken_too.log_on("ann_")) << taken_too.received;
    const std::function<void()> pump = [&] {
        taken.pump();
        taken_too.pump();
    };

    CliClient ann("ann", server.port());
    ASSERT_TRUE(ann.started());
    EXPECT_TRUE(ann.wait_for(
        [](const Json& e) {
            return e.value("ev", "") == "edit" && e.value("win", "") == "Status Window" && e.value("text", "") == "/nick ";
        },
        15, pump))
        << ann.transcript();

    ASSERT_TRUE(ann.type("/nick other"));
    ASSERT_TRUE(ann.wait_for_logon(pump)) << ann.transcript();
    ASSERT_TRUE(ann.type("/msg ann hello"));
    EXPECT_TRUE(taken.wait_for(":other!")) << taken.received << ann.transcript();
    EXPECT_EQ(taken.received.find("/nick"), std::string::npos) << taken.received;
}

} // namespace
} // namespace orlo::test
