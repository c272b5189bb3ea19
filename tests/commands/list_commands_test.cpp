// The ignore, auto and protect command words, bans and delayed ops (with
// the USERHOST look-up answered as a server would), and flushing the
// address list.
#include <string>
#include <vector>

#include "commands/command_fixture.h"
#include "core/client.h"
#include "core/main_timer.h"
#include "irc/address_list.h"
#include "irc/nick_list.h"
#include "irc/parser.h"

namespace orlo::test {
namespace {

// The text of each entry in a LineList, in order.
std::vector<std::string> entries(const LineList& list) {
    std::vector<std::string> out;
    for (const DisplayLine& e : list) out.push_back(e.text);
    return out;
}

// Makes me an op on #orlo, where bob's address becomes known from his JOIN, and a plain member of
// #other beside bob, then empties the outbox.
class ListCommands : public CommandTest {
protected:
    ListCommands() {
        c.settings.mil = 1;
        // Opped on #orlo, where bob joins with his address; a plain member
        // of #other.
        feed(":me!u@h JOIN :#orlo");
        add_nicks(c, *c.windows.exists("#orlo"), "@me");
        feed(":bob!~bob@pc.example.com JOIN :#orlo");
        feed(":me!u@h JOIN :#other");
        add_nicks(c, *c.windows.exists("#other"), "me bob");
        (void)sent();
    }
    void feed(const std::string& line) { parseline(c, line); }
    WindowRecord& orlo() { return *c.windows.exists("#orlo"); }
    WindowRecord& other() { return *c.windows.exists("#other"); }
};

// line is run; list points to the Settings member to check; entries is its whole content
// afterwards; shown is the exact output.
struct ListStep {
    std::string line;
    LineList Settings::*list;
    std::vector<std::string> entries;
    std::vector<std::string> shown;
};

// One sequence per list: each step's entries and reports follow from the
// steps before it.
const std::vector<ListStep> kListSteps = {
    {"/ignore -pt bob", &Settings::szignore, {"bob!*@*,private,ctcp"}, {"*** Added bob!*@* to ignore list"}},
    {"/ignore -rt bob", &Settings::szignore, {"bob!*@*,private"}, {"*** Updated ignore switches for bob!*@*"}},
    {"/ignore", &Settings::szignore, {"bob!*@*,private"}, {"*** Ignore is ON"}},
    {"/ignore -r bob", &Settings::szignore, {}, {"*** Removed bob!*@* from ignore list"}},
    {"/ignore -r bob", &Settings::szignore, {}, {"*** bob!*@* isn't in ignore list"}},
    {"/.ignore -p carol", &Settings::szignore, {"carol!*@*,private"}, {}},
    {"/ignore off", &Settings::szignore, {"carol!*@*,private"}, {"*** Ignore is OFF"}},
    {"/auto bob #orlo", &Settings::szop, {"bob!*@*,#orlo"}, {"*** Added bob!*@* to auto-op list"}},
    {"/auto -a dave!*@*.example.org", &Settings::szop, {"bob!*@*,#orlo", "dave!*@*.example.org"},
     {"*** Added dave!*@*.example.org to auto-op list"}},
    {"/auto -r bob!*@*", &Settings::szop, {"dave!*@*.example.org"}, {"*** Removed bob!*@* from auto-op list"}},
    {"/auto off", &Settings::szop, {"dave!*@*.example.org"}, {"*** Auto-Op is OFF"}},
    {"/protect Bob #a #b", &Settings::szprotect, {"Bob,#a,#b"}, {"*** Added Bob to protect list"}},
    {"/protect", &Settings::szprotect, {"Bob,#a,#b"}, {"*** Protect is ON"}},
    {"/protect -r bob", &Settings::szprotect, {}, {"*** Removed bob from protect list"}},
};

// The steps share one client, so each sees the lists left by the steps before; a plain nick
// becomes nick!*@*, -r with t drops only the ctcp switch, -r alone drops the entry, and /protect
// keeps "Bob" as typed but removes it ignoring case.
TEST_F(ListCommands, IgnoreAutoProtectAddRemoveAndReport) {
    for (const ListStep& step : kListSteps) {
        run(step.line);
        // c.settings.*step.list picks the member named by the step's pointer.
        EXPECT_EQ(entries(c.settings.*step.list), step.entries) << step.line;
        EXPECT_EQ(texts(), step.shown) << step.line;
    }
    // "off" cleared ignore and doop; protect was last reported ON, so it stays 1.
    EXPECT_EQ(c.settings.ignore, 0);
    EXPECT_EQ(c.settings.doop, 0);
    EXPECT_EQ(c.settings.protect, 1);
}

// With a mask type, bob's known address gives *!*@pc.example.com at once with nothing sent; dave
// is unknown, so nothing is added until the USERHOST reply.
TEST_F(ListCommands, MaskTypeUsesTheKnownAddressOrAsksTheServer) {
    run("/ignore -p bob 2");
    EXPECT_EQ(entries(c.settings.szignore), std::vector<std::string>{"*!*@pc.example.com,private"});
    EXPECT_TRUE(sent().empty());

    run("/auto dave #orlo 3");
    EXPECT_EQ(sent(), std::vector<std::string>{"USERHOST dave"});
    EXPECT_TRUE(c.settings.szop.empty());
    feed(":irc.example.net 302 me :dave=+dave@pc.example.org");
    EXPECT_EQ(entries(c.settings.szop), std::vector<std::string>{"*!*dave@*.example.org,#orlo"});
}

TEST_F(ListCommands, BanOfKnownNickAndMask) {
    run("/ban bob", &orlo());
    run("/ban #orlo bob 6");
    run("/ban *!*@evil.example.net", &orlo());
    EXPECT_EQ(sent(), (std::vector<std::string>{"MODE #orlo +b *!*@pc.example.com", "MODE #orlo +b bob!*bob@pc.example.com",
                                                "MODE #orlo +b *!*@evil.example.net"}));
    EXPECT_TRUE(texts().empty());
}

// An unknown nick first needs its address; the ban goes out when the 302 reply names it.
TEST_F(ListCommands, BanOfUnknownNickWaitsForUserhost) {
    run("/ban carol", &orlo());
    EXPECT_EQ(sent(), std::vector<std::string>{"USERHOST carol"});
    feed(":irc.example.net 302 me :carol=-carol@cl.example.net");
    EXPECT_EQ(sent(), std::vector<std::string>{"MODE #orlo +b *!*@cl.example.net"});

    // No address for the nick: the ban is dropped and said so.
    run("/ban ghost", &orlo());
    EXPECT_EQ(sent(), std::vector<std::string>{"USERHOST ghost"});
    // Clearing shown and shown_from makes texts() see only what the empty reply prints.
    t.ui.shown.clear();
    shown_from = 0;
    feed(":irc.example.net 302 me :");
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(texts(), std::vector<std::string>{"* /ban: no such user ghost"});
}

// Leaving #orlo before the reply arrives means the pending ban is never sent.
TEST_F(ListCommands, BanClosedChannelBeforeReplySendsNothing) {
    run("/ban carol", &orlo());
    EXPECT_EQ(sent(), std::vector<std::string>{"USERHOST carol"});
    feed(":me!u@h PART #orlo");
    (void)sent();
    feed(":irc.example.net 302 me :carol=-carol@cl.example.net");
    EXPECT_TRUE(sent().empty());
}

struct ListErrorCase {
    std::string line;
    std::string window; // where it runs
    std::string error;
};

class BanAndPopErrors : public ListCommands, public ::testing::WithParamInterface<ListErrorCase> {};

// Each case prints exactly one line and sends nothing.
TEST_P(BanAndPopErrors, SendNothing) {
    run(GetParam().line, c.windows.exists(GetParam().window));
    EXPECT_EQ(texts(), std::vector<std::string>{GetParam().error});
    EXPECT_TRUE(sent().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, BanAndPopErrors,
    ::testing::Values(ListErrorCase{"/ban", "#orlo", "* /ban: insufficient parameters"},
                      ListErrorCase{"/ban #orlo", "#orlo", "* /ban: insufficient parameters"},
                      ListErrorCase{"/ban bob", kStatus, "* /ban: invalid parameters"},
                      ListErrorCase{"/ban #nowhere bob", "#orlo", "* /ban: invalid parameters"},
                      ListErrorCase{"/ban bob many", "#orlo", "* /ban: invalid parameters"},
                      ListErrorCase{"/ban bob", "#other", "* /ban: you don't have Ops"},
                      ListErrorCase{"/pop", "#orlo", "* /pop: invalid parameters"},
                      ListErrorCase{"/pop 3 bob", kStatus, "* /pop: invalid parameters"},
                      ListErrorCase{"/pop bob carol", "#orlo", "* /pop: invalid parameters"},
                      ListErrorCase{"/pop 0 bob", "#other", "*** You are not an Op on #other"},
                      ListErrorCase{"/pop #other bob", "#orlo", "*** You are not an Op on #other"}),
    [](const auto& info) { return case_name(info.param.line + " in " + info.param.window); });

TEST_F(ListCommands, PopOpsAtOnceOrAfterTheDelay) {
    // A delay of 0 ops at once.
    run("/pop 0 bob", &orlo());
    EXPECT_EQ(sent(), std::vector<std::string>{"MODE #orlo +o bob"});

    // A delay of 4 queues the op in c.chan.popln and sends nothing yet.
    run("/pop 4 #orlo bob");
    EXPECT_TRUE(sent().empty());
    ASSERT_EQ(c.chan.popln.size(), 1u);
    // The delay is varied a little; it never exceeds 15 seconds.
    for (int tick = 0; tick < 15; ++tick) ProcessMainTimer(c);
    EXPECT_EQ(sent(), std::vector<std::string>{"MODE #orlo +o bob"});
    EXPECT_TRUE(c.chan.popln.empty());
}

// ghost and wraith get addresses without being on any channel; /flush drops those two and counts
// them, bob stays since he is on channels, and a second /flush finds none.
TEST_F(ListCommands, FlushDropsAddressesOfNicksOnNoChannel) {
    addnick(c, "ghost", "g@gone.example.net", false);
    addnick(c, "wraith", "w@gone.example.net", false);
    run("/flush");
    EXPECT_EQ(texts(), std::vector<std::string>{"*** Flushed 2 nicks"});
    std::string address;
    EXPECT_FALSE(findnick(c, "ghost", address));
    EXPECT_TRUE(findnick(c, "bob", address));
    run("/flush");
    EXPECT_EQ(texts(), std::vector<std::string>{"*** No nicks needed to be flushed"});
}

} // namespace
} // namespace orlo::test
