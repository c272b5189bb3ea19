// orlo-cli reports unseen text: a channel that is not the active window
// gets an "activity" event for new text, then for a line naming the user,
// which is printed in the highlight colour.
#include <gtest/gtest.h>

#include <string>

#include "support/cli_client.h"
#include "support/ngircd_server.h"

namespace orlo {
namespace {

using Json = test::CliClient::Json;

TEST(HighlightCli, InactiveChannelShowsNewAndHighlightedText) {
    test::NgircdServer server;
    ASSERT_EQ(server.error(), "");
    test::CliClient cli("tester", server.port());
    test::CliClient peer("bobby", server.port());
    ASSERT_TRUE(cli.started() && peer.started());
    ASSERT_TRUE(cli.wait_for_logon()) << cli.transcript();
    ASSERT_TRUE(peer.wait_for_logon()) << peer.transcript();
    ASSERT_TRUE(cli.type("/join #quiet"));
    ASSERT_TRUE(cli.wait_for_open("#quiet")) << cli.transcript();
    // Joining #busy after #quiet makes #busy the active window, so #quiet is inactive. Waiting for
    // the "active" event on #busy means the peer's lines below arrive only after that change.
    ASSERT_TRUE(cli.type("/join #busy"));
    ASSERT_TRUE(cli.wait_for([](const Json& e) { return e.value("ev", "") == "active" && e.value("win", "") == "#busy"; }))
        << cli.transcript();
    ASSERT_TRUE(peer.type("/join #quiet"));
    ASSERT_TRUE(peer.wait_for_open("#quiet")) << peer.transcript();
    // Seeing bobby's join printed in #quiet shows the peer is on the channel before it speaks
    // there.
    ASSERT_TRUE(cli.wait_for_print("#quiet", "bobby")) << cli.transcript();

    // Waits for an "activity" event on #quiet with exactly this level; an event without "level"
    // reads as -1 and never matches.
    const auto activity = [&](int level) {
        return cli.wait_for([&](const Json& e) {
            return e.value("ev", "") == "activity" && e.value("win", "") == "#quiet" && e.value("level", -1) == level;
        });
    };
    // A plain line should give level 1. The next line, which names "Tester" though the nick is
    // "tester", should raise it to 2.
    ASSERT_TRUE(peer.type("#quiet\tnothing for anyone"));
    EXPECT_TRUE(activity(1)) << cli.transcript();
    ASSERT_TRUE(peer.type("#quiet\tTester: are you there?"));
    EXPECT_TRUE(activity(2)) << cli.transcript();
    // Both stay -1 if no print event in #quiet holds their text; a later matching event overwrites
    // an earlier one.
    int highlight_colour = -1, plain_colour = -1;
    for (const Json& e : cli.events()) {
        if (e.value("ev", "") != "print" || e.value("win", "") != "#quiet") continue;
        const std::string text = e.value("text", "");
        if (text.find("are you there") != std::string::npos) highlight_colour = e.value("colour", -1);
        if (text.find("nothing for anyone") != std::string::npos) plain_colour = e.value("colour", -1);
    }
    EXPECT_EQ(highlight_colour, 5) << "the Highlight text class\n" << cli.transcript();
    EXPECT_NE(plain_colour, highlight_colour) << cli.transcript();
}

} // namespace
} // namespace orlo
