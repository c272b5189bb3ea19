// The address look-up queue and the USERHOST reply: requests matched first
// in, first out; failures reported per request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "irc/parser.h"
#include "irc/userhost_queue.h"
#include "support/loopback_link.h"
#include "support/test_client.h"

namespace orlo {
namespace {

using test::kStatus;

struct QueueFixture : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(link.connected());
        for (std::size_t k = 0; k < kUhlKinds; ++k)
            c.uhl.complete[k] = [this](Client&, const UhlEntry& e, const std::string& address) {
                done.push_back(e.text + "=" + address);
            };
    }
    void queue(const std::string& nick, const std::string& text, UhlKind kind = UhlKind::Ban) {
        UhlEntry e;
        e.nick = nick;
        e.text = text;
        e.kind = kind;
        EXPECT_EQ(adduhl(c, e, 0), 1);
    }
    std::vector<std::string> shown_texts() const {
        std::vector<std::string> out;
        for (const test::Shown& s : client.ui.shown) out.push_back(s.text);
        return out;
    }

    test::IrcTestClient client;
    Client& c = client.c;
    // Declared after client and c because members are built in declaration order and the link is
    // bound to c when it is constructed.
    test::LoopbackLink link{c};
    std::vector<std::string> done;
};

TEST_F(QueueFixture, ReplyCompletesTheLookUpSilently) {
    queue("bob", "ban1");
    EXPECT_EQ(link.received(), "USERHOST bob\n");
    parseline(c, ":irc.x.net 302 me :Bob*=-~bob@host.example.net");
    EXPECT_EQ(done, (std::vector<std::string>{"ban1=Bob!bob@host.example.net"}));
    EXPECT_TRUE(c.uhl.szuhl.empty());
    EXPECT_TRUE(shown_texts().empty());
}

TEST_F(QueueFixture, TwoLookUpsForOneNickCompleteInOrder) {
    queue("bob", "first");
    queue("bob", "second", UhlKind::Ignore);
    // Both requests are for bob, so only their order ties a reply to a request: the first reply
    // completes "first", the second completes "second".
    parseline(c, ":irc.x.net 302 me :bob=+b@h");
    parseline(c, ":irc.x.net 302 me :bob=+b@h");
    EXPECT_EQ(done, (std::vector<std::string>{"first=bob!b@h", "second=bob!b@h"}));
}

TEST_F(QueueFixture, EmptyReplyFailsOnlyItsOwnRequest) {
    queue("ghost", "x", UhlKind::Dns);
    queue("bob", "y");
    // An empty 302 fails only the oldest request, ghost's /dns look-up, with a status line in the
    // info colour; bob's request stays queued.
    parseline(c, ":irc.x.net 302 me :");
    EXPECT_EQ(shown_texts(), (std::vector<std::string>{"* /dns: no such user ghost"}));
    ASSERT_EQ(c.uhl.szuhl.size(), 1u);
    EXPECT_EQ(c.uhl.szuhl.front().nick, "bob");
    EXPECT_EQ(client.ui.shown.front().window, kStatus);
    EXPECT_EQ(client.ui.shown.front().colour, c.colours.INFO);
}

TEST_F(QueueFixture, TypedRequestOutstandingKeepsTheQueueAndIsShown) {
    note_typed_userhost(c, "nobody");
    queue("bob", "y");
    // The typed request is answered first, so the empty reply is shown between separator lines as
    // the user's own answer, and bob's queued request waits for the next reply.
    parseline(c, ":irc.x.net 302 me :");
    EXPECT_EQ(c.uhl.szuhl.size(), 1u);
    EXPECT_EQ(c.uhl.uhc, 0);
    EXPECT_EQ(shown_texts(), (std::vector<std::string>{"-", "userhost: no such user", "-"}));
    parseline(c, ":irc.x.net 302 me :bob=+b@h");
    EXPECT_EQ(done, (std::vector<std::string>{"y=bob!b@h"}));
}

TEST_F(QueueFixture, UnaskedRepliesAreShownAndNeverDriveUhcNegative) {
    // Neither reply has a request behind it: both are shown as given, and the 302 with no trailing
    // parameter is shown as "no such user".
    parseline(c, ":irc.x.net 302 me :carol=+c@h dave*=-d@h");
    parseline(c, ":irc.x.net 302 me");
    EXPECT_EQ(c.uhl.uhc, 0);
    EXPECT_EQ(shown_texts(), (std::vector<std::string>{"-", "userhost: carol=+c@h dave*=-d@h", "-",
                                                 "userhost: no such user", "-"}));
}

TEST_F(QueueFixture, FailureNamesTheCommandOfEachKind) {
    // FingerUser and FingerHost share "* /finger"; each other kind listed names its own command.
    const std::pair<UhlKind, const char*> kinds[] = {
        {UhlKind::AddUser, "* /guser"},   {UhlKind::RemoveUser, "* /ruser"}, {UhlKind::Ban, "* /ban"},
        {UhlKind::Ignore, "* /ignore"},   {UhlKind::Dns, "* /dns"},          {UhlKind::FingerUser, "* /finger"},
        {UhlKind::FingerHost, "* /finger"}, {UhlKind::AutoOp, "* /auto"},
    };
    for (const auto& [kind, name] : kinds) EXPECT_EQ(uhl_command_name(kind), name);
}

TEST_F(QueueFixture, FreeuhlEmptiesEverything) {
    bool finger_cleared = false;
    // Recording the clear_finger call shows that freeuhl reaches it as well as emptying both
    // queues.
    c.uhl.clear_finger = [&](Client&) { finger_cleared = true; };
    queue("bob", "y");
    freeuhl(c);
    EXPECT_TRUE(c.uhl.szuhl.empty());
    EXPECT_TRUE(c.uhl.requests.empty());
    EXPECT_TRUE(finger_cleared);
}

} // namespace
} // namespace orlo
