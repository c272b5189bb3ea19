// Messages to many channels and to a channel's operators.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "commands/command_fixture.h"
#include "core/client.h"
#include "irc/numeric_state.h"

namespace orlo::test {
namespace {

// Checks that each line starts with verb, then takes the comma list that runs from the end of verb
// to the next space and splits it at commas. Every entry goes into the set, and count adds one per
// entry, so a target repeated across lines shows as a count larger than the set. For example,
// "PRIVMSG #a,#b :hi" with verb "PRIVMSG " gives list "#a,#b", the set {#a, #b} and a count of 2.
std::set<std::string> targets_of(const std::vector<std::string>& lines, std::string_view verb, int& count) {
    std::set<std::string> out;
    count = 0;
    for (const auto& l : lines) {
        EXPECT_EQ(l.substr(0, verb.size()), verb) << l;
        // With no space after the verb, find returns npos and the huge length is clamped by
        // substr, so the rest of the line becomes the list.
        const std::string list = l.substr(verb.size(), l.find(' ', verb.size()) - verb.size());
        // The loop runs while at <= size so the piece after the last comma is taken too; min turns
        // a missing comma into the list's end, and at then passes size and stops the loop. An
        // empty list still yields one empty entry.
        for (std::size_t at = 0; at <= list.size();) {
            const auto comma = std::min(list.find(',', at), list.size());
            out.insert(list.substr(at, comma - at));
            ++count;
            at = comma + 1;
        }
    }
    return out;
}

// Thirty long channel names cannot share one PRIVMSG, so the targets must be split over several
// lines, each carrying the whole text.
TEST_F(CommandTest, AmsgOverManyLongChannelsStaysUnderTheLineLimit) {
    std::set<std::string> channels;
    for (int i = 0; i < 30; ++i) {
        const std::string name = "#channel-with-a-rather-long-name-number-" + std::to_string(i);
        open(name, WindowKind::Channel);
        channels.insert(name);
    }
    const std::string text(120, 't');
    run("/amsg " + text);
    const auto lines = sent();
    ASSERT_GT(lines.size(), 1u);
    for (const auto& l : lines) {
        // Each line, counted with one more byte, stays under 680.
        EXPECT_LT(l.size() + 1, 680u) << l;
        EXPECT_EQ(l.substr(l.size() - text.size() - 2), " :" + text);
    }
    int count = 0;
    // The set equal to the opened channels, together with a count of exactly 30, shows that each
    // channel is named once across all lines.
    EXPECT_EQ(targets_of(lines, "PRIVMSG ", count), channels);
    EXPECT_EQ(count, 30);
    // Each channel window gets its own echo, even though one line can name several channels.
    EXPECT_EQ(shown().size(), 30u);
}

TEST_F(CommandTest, AmeSendsActionsAndEchoesInEachChannel) {
    open("#a", WindowKind::Channel);
    open("#b", WindowKind::Channel);
    run("/ame waves");
    // Both channels share one line, and the text is wrapped as a CTCP ACTION between \x01 bytes.
    EXPECT_EQ(sent(), std::vector<std::string>{"PRIVMSG #a,#b :\x01" "ACTION waves\x01"});
    EXPECT_EQ(shown(), (std::vector<Shown>{{"#a", "* me waves", c.colours.ACTION}, {"#b", "* me waves", c.colours.ACTION}}));
}

// With no channel window open, nothing is sent and the refusal goes to the status window.
TEST_F(CommandTest, AmsgWithoutChannels) {
    run("/amsg hi");
    EXPECT_EQ(sent(), std::vector<std::string>{});
    EXPECT_EQ(shown(), (std::vector<Shown>{{kStatus, "* /amsg: you're not on a channel", c.colours.INFO}}));
}

// The channel holds the own nick and 23 others at level 3, one nick at level 2 and one at level 1;
// the tests below treat only the level-3 entries as ops.
class OmsgTest : public CommandTest {
protected:
    OmsgTest() : ch(open("#ops", WindowKind::Channel)) {
        ch.items.aline("me", false, 3);
        for (int i = 0; i < 23; ++i) ch.items.aline("op" + std::to_string(i), false, 3);
        ch.items.aline("voiced", false, 2);
        ch.items.aline("plain", false, 1);
    }
    // Refers to the window that open returned; the tests use it as long as the channel stays open.
    WindowRecord& ch;
};

// The 23 ops other than oneself go out in batches of ten, giving 10, 10 and 3 targets. The first
// line holds ten nicks and so nine commas, and the channel gets one echo for the whole run.
TEST_F(OmsgTest, BatchesOfTenOpsWithoutOneself) {
    run("/omsg meeting now", &ch);
    const auto lines = sent();
    ASSERT_EQ(lines.size(), 3u);
    int count = 0;
    const auto nicks = targets_of(lines, "PRIVMSG ", count);
    EXPECT_EQ(count, 23);
    EXPECT_EQ(nicks.count("me"), 0u);
    EXPECT_EQ(nicks.count("voiced"), 0u);
    EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), ','), 9);
    EXPECT_EQ(lines[2], "PRIVMSG op20,op21,op22 :meeting now");
    EXPECT_EQ(shown(), (std::vector<Shown>{{"#ops", "-> Ops #ops: meeting now", c.colours.OWN}}));
}

// On a server of this type, /onotice names the channel with an @ prefix in one line instead of
// batching nicks.
TEST_F(OmsgTest, ServerWithOpTargetsGetsOneLine) {
    c.numerics.servertype = kServerOpMsg;
    run("/onotice #ops hello ops");
    EXPECT_EQ(sent(), std::vector<std::string>{"NOTICE @#ops :hello ops"});
}

// Clearing the member list and adding the own nick back at level 1 leaves the user not an op, so
// nothing is sent.
TEST_F(OmsgTest, NotAnOpIsRefused) {
    ch.items.freelines();
    ch.items.aline("me", false, 1);
    run("/omsg hi", &ch);
    EXPECT_EQ(sent(), std::vector<std::string>{});
    EXPECT_EQ(shown(), (std::vector<Shown>{{"#ops", "* /omsg: must be an Op on #ops", c.colours.INFO}}));
}

// Only the other op receives the message; the own nick is skipped as it is in /omsg.
TEST_F(OmsgTest, WallchopsIsOmsg) {
    ch.items.freelines();
    ch.items.aline("me", false, 3);
    ch.items.aline("other", false, 3);
    run("/wallchops #ops hey");
    EXPECT_EQ(sent(), std::vector<std::string>{"PRIVMSG other :hey"});
}

// Twenty long names force several PART lines, each at most 549 characters and each ending with the
// reason.
TEST_F(CommandTest, PartallBatchesUnder550) {
    for (int i = 0; i < 20; ++i) open("#a-long-channel-name-for-parting-" + std::to_string(i), WindowKind::Channel);
    run("/partall gone");
    const auto lines = sent();
    ASSERT_GT(lines.size(), 1u);
    int count = 0;
    for (const auto& l : lines) {
        EXPECT_LE(l.size(), 549u) << l;
        EXPECT_EQ(l.substr(l.size() - 6), " :gone") << l;
    }
    (void)targets_of(lines, "PART ", count);
    EXPECT_EQ(count, 20);
}

// When offline, /partall only closes the channel windows and reports that in the status window.
TEST_F(OfflineCommandTest, PartallOfflineClosesChannels) {
    open("#a", WindowKind::Channel);
    open("#b", WindowKind::Channel);
    run("/partall");
    EXPECT_EQ(c.windows.exists("#a"), nullptr);
    EXPECT_EQ(c.windows.exists("#b"), nullptr);
    EXPECT_EQ(shown(), (std::vector<Shown>{{kStatus, "*** Closed all channels...", c.colours.INFO}}));
}

} // namespace
} // namespace orlo::test
