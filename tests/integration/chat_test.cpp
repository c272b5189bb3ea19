// Two orlo-cli clients on a real ngIRCd talk through a channel and a
// query; each checks that what the other typed arrived.
#include <gtest/gtest.h>

#include <string>

#include "support/cli_client.h"
#include "support/ngircd_server.h"

namespace orlo {
namespace {

using test::CliClient;

// Two clients logged on to one server.
class Chat : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(server.error(), "");
        ASSERT_TRUE(alice.started() && bob.started());
        ASSERT_TRUE(alice.wait_for_logon()) << alice.transcript();
        ASSERT_TRUE(bob.wait_for_logon()) << bob.transcript();
    }

    // Both join #chat; alice sees bob arrive.
    void join_both() {
        ASSERT_TRUE(alice.type("/join #chat"));
        ASSERT_TRUE(alice.wait_for_open("#chat")) << alice.transcript();
        ASSERT_TRUE(bob.type("/join #chat"));
        ASSERT_TRUE(bob.wait_for_open("#chat")) << bob.transcript();
        ASSERT_TRUE(alice.wait_for_print("#chat", "bob")) << alice.transcript();
    }

    test::NgircdServer server;
    CliClient alice{"alice", server.port()};
    CliClient bob{"bob", server.port()};
};

TEST_F(Chat, TwoClientsTalkThroughAQuery) {
    ASSERT_TRUE(bob.type("/msg alice a private word"));
    ASSERT_TRUE(alice.wait_for_print("bob", "a private word")) << alice.transcript();
    ASSERT_TRUE(alice.type("bob\tand one back"));
    ASSERT_TRUE(bob.wait_for_print("alice", "and one back")) << bob.transcript();
    ASSERT_TRUE(bob.type("alice\tand a third"));
    ASSERT_TRUE(alice.wait_for_print("bob", "and a third")) << alice.transcript();
}

TEST_F(Chat, TwoClientsTalkThroughAChannel) {
    join_both();
    if (HasFatalFailure()) return;

    ASSERT_TRUE(alice.type("#chat\thello from alice"));
    ASSERT_TRUE(bob.wait_for_print("#chat", "hello from alice")) << bob.transcript();
    ASSERT_TRUE(bob.type("#chat\thello back"));
    ASSERT_TRUE(alice.wait_for_print("#chat", "hello back")) << alice.transcript();
}

// Line breaks a script puts into a command's text must not reach the server
// as a command of their own: each QUIT here would end alice's connection.
TEST_F(Chat, LineBreaksBuiltByAScriptSendNoSecondCommand) {
    join_both();
    if (HasFatalFailure()) return;

    const std::string quit = " $+ $chr(13) $+ $chr(10) $+ QUIT :gone";
    ASSERT_TRUE(alice.type("//msg #chat by msg" + quit));
    ASSERT_TRUE(bob.wait_for_print("#chat", "by msg")) << bob.transcript();
    ASSERT_TRUE(alice.type("#chat\t//say by say $+ $chr(10) $+ QUIT :gone"));
    ASSERT_TRUE(bob.wait_for_print("#chat", "by say")) << bob.transcript();
    ASSERT_TRUE(alice.type("//topic #chat by topic" + quit));
    ASSERT_TRUE(bob.wait_for_print("#chat", "by topic")) << bob.transcript();
    ASSERT_TRUE(alice.type("//raw PRIVMSG #chat :by raw $+ $chr(13) $+ QUIT :gone"));
    ASSERT_TRUE(bob.wait_for_print("#chat", "by raw")) << bob.transcript();
    ASSERT_TRUE(alice.wait_for_print("Status Window", "Text after a line break or NUL was not sent"))
        << alice.transcript();

    ASSERT_TRUE(alice.type("#chat\tstill here"));
    ASSERT_TRUE(bob.wait_for_print("#chat", "still here")) << bob.transcript();
    EXPECT_EQ(bob.transcript().find("gone"), std::string::npos) << bob.transcript();
}

} // namespace
} // namespace orlo
