// The address the server shows before our lines, learnt from the lines
// that show it: it sizes the pieces of long messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/client.h"
#include "net/connection_failure.h"
#include "support/test_client.h"

namespace orlo::test {
namespace {

// Checks send.own_address, the user@host the client keeps for itself, after one line on a freshly
// connected test client. The address comes from the nick!user@host in a welcome text, or from our
// own JOIN, PRIVMSG or NICK prefix matched without regard to case. It also comes from our entry in
// a 302 reply, even behind another nick or with "*" after the nick, while other senders leave it
// empty. Ending the connection through werr empties it again.
TEST(OwnAddress, IsLearntFromTheLinesThatShowIt) {
    struct Case {
        const char* line;
        const char* address; // afterwards; "" still unknown
    };
    const Case cases[] = {
        {":irc.example.net 001 me :Welcome to the Internet Relay Network me!~me@127.0.0.1", "~me@127.0.0.1"},
        {":irc.example.net 001 me :Welcome to the Example IRC Network me", ""},
        {":me!u@host.example JOIN :#a", "u@host.example"},
        {":ME!u2@h2 PRIVMSG #a :the server spells us in capitals", "u2@h2"},
        {":me!u@h NICK :newme", "u@h"},
        {":bob!b@elsewhere PRIVMSG #a :someone else", ""},
        {":irc.example.net 302 me :me=+~me@10.0.0.1", "~me@10.0.0.1"},
        {":irc.example.net 302 me :bob=+b@h me*=-~me@op.host", "~me@op.host"},
        {":irc.example.net 302 me :bob=+b@h", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        // Uses a new client for each case, so no address carries over from an earlier line.
        IrcTestClient t;
        ASSERT_TRUE(t.connect());
        t.feed(k.line);
        EXPECT_EQ(t.c.send.own_address, k.address);
    }
}

TEST(OwnAddress, IsForgottenWithTheConnection) {
    IrcTestClient t;
    ASSERT_TRUE(t.connect());
    t.feed(":me!u@host.example JOIN :#a");
    ASSERT_EQ(t.c.send.own_address, "u@host.example");
    (void)werr(t.c, "");
    EXPECT_EQ(t.c.send.own_address, "");
}

} // namespace
} // namespace orlo::test
