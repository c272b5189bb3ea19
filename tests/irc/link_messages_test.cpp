// PING, PONG and the debug log, with the send path writing to a real
// loopback socket.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "irc/parser.h"
#include "support/loopback_link.h"
#include "support/test_client.h"

namespace orlo {
namespace {

using test::Shown;

using test::kStatus;

struct PingCase {
    const char* name;
    const char* line;
    const char* sent; // "" = nothing sent
    std::vector<std::string> shown;
};

void PrintTo(const PingCase& t, std::ostream* os) { *os << '"' << t.line << '"'; }

class PingTable : public ::testing::TestWithParam<PingCase> {};

TEST_P(PingTable, AnswerAndOutput) {
    const PingCase& t = GetParam();
    test::IrcTestClient client;
    test::LoopbackLink link(client.c);
    ASSERT_TRUE(link.connected());
    parseline(client.c, t.line);
    // A marker behind the answer shows that nothing else was sent first.
    ASSERT_EQ(Sendline(client.c, "MARK\n", 0), 1);
    EXPECT_EQ(link.received(), std::string(t.sent) + "MARK\n");
    std::vector<Shown> expected;
    for (const std::string& text : t.shown)
        expected.push_back({kStatus, text, text == "PING? PONG!" ? client.c.colours.INFO2 : client.c.colours.NORMAL});
    EXPECT_EQ(client.ui.shown, expected);
}

const PingCase kPingCases[] = {
    {"trailing server name", "PING :irc.x.net", "PONG :irc.x.net\n", {"PING? PONG!"}},
    {"lower case, plain parameter", "ping irc.x.net", "PONG :irc.x.net\n", {"PING? PONG!"}},
    {"no parameter", "PING", "PONG\n", {"PING? PONG!"}},
    {"trailing with blanks", "PING :two words", "PONG :two words\n", {"PING? PONG!"}},
    {"with a prefix: shown, not answered", ":irc.x.net PING :me", "", {"irc.x.net PING me"}},
};

INSTANTIATE_TEST_SUITE_P(LinkMessages, PingTable, ::testing::ValuesIn(kPingCases),
                         [](const auto& info) { return test::case_name(info.param.name); });

// While the pacing PING is out, a server's PONG releases the queue and is not
// shown; a PONG from a nick does not.
TEST(LinkMessages, PongAnswersThePacingPing) {
    for (const char* pong : {":irc.x.net PONG irc.x.net :x", "PONG irc.x.net :x"}) {
        SCOPED_TRACE(pong);
        test::IrcTestClient client;
        Client& c = client.c;
        test::LoopbackLink link(c);
        ASSERT_TRUE(link.connected());
        c.send.floodpause = true;
        c.send.wsln.push_back({"NOTICE bob :queued\n", "@host", 1});

        parseline(c, ":nick!u@h PONG me :x");
        EXPECT_TRUE(c.send.floodpause);

        parseline(c, pong);
        EXPECT_FALSE(c.send.floodpause);
        EXPECT_TRUE(client.ui.shown.empty());
        EXPECT_EQ(link.received(), "NOTICE bob :queued\n");
    }
}

TEST(LinkMessages, DebugLogGetsEveryParsedLineWhenOn) {
    test::IrcTestClient client;
    parseline(client.c, ":srv FOO before");
    client.c.send.dodebuglogging = true;
    parseline(client.c, ":srv FOO a  b");
    parseline(client.c, "oneword");
    client.c.send.dodebuglogging = false;
    parseline(client.c, ":srv FOO after");
    EXPECT_EQ(client.dir.read("debug.log"), ":srv FOO a  b\noneword\n");
}

} // namespace
} // namespace orlo
