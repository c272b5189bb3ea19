// orlo-cli started for the first time (an empty Orlo folder) on ngIRCd: the
// default aliases it writes send what their short forms stand for, and an
// alias file the user already has is used and left as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "support/cli_process.h"
#include "support/irc_peer.h"
#include "support/ngircd_server.h"
#include "support/temp_dir.h"

namespace orlo::test {
namespace {

using Json = CliProcess::Json;

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// ann (orlo-cli, first start) made #test; bob and carol joined it.
class FirstStartOnNgircd : public ::testing::Test {
protected:
    // ann logs on and joins #test before bob and carol, and bob finally waits for carol's JOIN, so
    // every step starts with all three in the channel.
    void start_ann() {
        ASSERT_EQ(server.error(), "");
        ann = std::make_unique<CliProcess>(std::vector<std::string>{"-n", "ann", "-s", "127.0.0.1:" + std::to_string(server.port())},
                                           home.path());
        ASSERT_TRUE(ann->started());
        // pump keeps bob's and carol's connections served while the test waits on ann.
        ASSERT_TRUE(ann->wait_for([&] { return ann->printed("End of MOTD"); }, pump)) << ann->transcript();
        ASSERT_TRUE(ann->type("/join #test"));
        ASSERT_TRUE(ann->wait_for(
            [&] { return ann->has([](const Json& e) { return e.value("ev", "") == "open" && e.value("win", "") == "#test"; }); },
            pump))
            << ann->transcript();
        for (IrcPeer* peer : {&bob, &carol}) {
            ASSERT_TRUE(peer->ok());
            ASSERT_TRUE(peer->log_on(peer == &bob ? "bob" : "carol")) << peer->received;
            ASSERT_TRUE(peer->send("JOIN #test"));
            // Numeric 366 ends the names list, so each peer's join is complete.
            ASSERT_TRUE(peer->wait_for(" 366 ")) << peer->received;
        }
        ASSERT_TRUE(bob.wait_for(":carol!")) << bob.received;
    }

    NgircdServer server;
    TempDir home;
    IrcPeer bob{server.port()};
    IrcPeer carol{server.port()};
    std::unique_ptr<CliProcess> ann;
    std::function<void()> pump = [this] {
        bob.pump();
        carol.pump();
    };
};

TEST_F(FirstStartOnNgircd, TheDefaultAliasesSendTheCommandsTheyStandFor) {
    ASSERT_NO_FATAL_FAILURE(start_ann());
    struct Step {
        // The tab separates the window name from the typed line, so the command runs in the #test
        // window.
        const char* typed; // window<TAB>line
        const char* seen;  // by bob, from ann
    };
    // Order matters: /devoice and /deop undo the earlier /voice and /op, and /p comes last because
    // it closes the window that /j reopens below.
    const Step steps[] = {
        {"#test\t/op bob carol", " MODE #test +oo bob carol"},
        {"#test\t/voice bob carol", " MODE #test +vv bob carol"},
        {"#test\t/devoice bob", " MODE #test -v bob"},
        {"#test\t/deop carol", " MODE #test -o carol"},
        {"#test\t/topic Defaults work", " TOPIC #test :Defaults work"},
        {"#test\t/kick carol Bye now", " KICK #test carol :Bye now"},
        {"#test\t/ping bob", " PRIVMSG bob :\x01PING "},
        {"#test\t/version bob", " PRIVMSG bob :\x01VERSION\x01"},
        {"#test\t/p", " PART #test"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.typed);
        ASSERT_TRUE(ann->type(s.typed));
        // bob must see a line from ann and the raw command the alias expands to.
        ASSERT_TRUE(bob.wait_for(":ann!") && bob.wait_for(s.seen)) << bob.received << ann->transcript();
    }
    // Once the channel's window has closed, /j opens it again.
    ASSERT_TRUE(ann->wait_for(
        [&] { return ann->has([](const Json& e) { return e.value("ev", "") == "close" && e.value("win", "") == "#test"; }); },
        pump))
        << ann->transcript();
    // The short form without "#" still sends the join for #test.
    ASSERT_TRUE(ann->type("/j test"));
    EXPECT_TRUE(bob.wait_for(":ann!") && bob.wait_for(" JOIN :#test")) << bob.received << ann->transcript();
    // The default alias file written on the first start begins with its [aliases] heading.
    EXPECT_TRUE(file_text(home.path() + "/aliases.ini").starts_with("[aliases]\n"));
}

TEST_F(FirstStartOnNgircd, TheUsersOwnAliasFileIsUsedAndLeftAlone) {
    // This file defines op as an echo, replacing the default that sends MODE.
    const std::string own = "[aliases]\nn0=op echo my own op $1\n";
    ASSERT_TRUE(home.write("aliases.ini", own));
    ASSERT_NO_FATAL_FAILURE(start_ann());
    ASSERT_TRUE(ann->type("#test\t/op bob"));
    // The user's op only prints, so ann shows the echoed text.
    EXPECT_TRUE(ann->wait_for([&] { return ann->printed("my own op bob"); }, pump)) << ann->transcript();
    ann->close_input();
    // orlo-cli has exited before the file is compared, so anything it would write at shutdown is
    // already on disk.
    EXPECT_EQ(ann->wait_exit(std::chrono::seconds(10), pump), 0) << ann->transcript();
    // The file must be byte for byte what the user wrote.
    EXPECT_EQ(file_text(home.path() + "/aliases.ini"), own);
    // The user's op must not send the default's MODE to the server.
    EXPECT_EQ(bob.received.find("MODE #test +o bob"), std::string::npos) << bob.received;
}

} // namespace
} // namespace orlo::test
