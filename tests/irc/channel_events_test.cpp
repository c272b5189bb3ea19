// Channel and user events fed as server lines: what is shown where, the
// nick lists, titles, modes and what the client sends back.
#include <string>
#include <vector>

#include "channel_fixture.h"
#include "irc/channel_events.h"
#include "irc/protection_lists.h"
#include "display/window_close.h"

namespace orlo::test {
namespace {

using ShownList = std::vector<std::pair<std::string, std::string>>;
// The ^O reset character, which appears after a reason or topic and before its closing bracket or
// quote in the expected lines.
const std::string P = "\x0f";

// One row of the table: the server lines fed in order, the (window, text) pairs shown, the rows of
// #a afterwards and the names of the events fired.
struct EventCase {
    std::string description;
    std::vector<std::string> lines;
    ShownList shown;
    std::vector<std::string> rows; // of #a afterwards
    std::vector<std::string> fired;
};

// Lets gtest name a failing parameter by its description.
std::ostream& operator<<(std::ostream& os, const EventCase& e) { return os << e.description; }

class EventTable : public ChannelTest, public ::testing::WithParamInterface<EventCase> {};

// The five settings are fixed here, so each row runs with the same display options. #a starts with
// me as operator, carol voiced and bob without status.
TEST_P(EventTable, ShowsAndKeepsTheNickList) {
    const EventCase& tc = GetParam();
    c.settings.sua = 1;
    c.settings.sjpc = 1;
    c.settings.ajpf = 0;
    c.settings.sqoc = 1;
    c.settings.smic = 1;
    joined("#a", "@me bob +carol");
    // Lines are fed in order, and the checks look only at what the whole sequence produced.
    for (const std::string& line : tc.lines) feed(line);
    EXPECT_EQ(shown(), tc.shown);
    EXPECT_EQ(rows("#a"), tc.rows);
    EXPECT_EQ(events, tc.fired);
}

// Test names come from each description through case_name. A "\x07o" after the channel name in a
// JOIN is shown as a +o given by irc.example.net. Part reasons longer than 67 characters (100 and
// 68 here) are cut to 67 followed by "..."; exactly 67 is kept whole. A mode letter with no
// argument left ends the walk, so in "+vo carol" the o changes nothing. Opping a nick not on the
// channel, and killing another nick, fire no event.
INSTANTIATE_TEST_SUITE_P(
    Events, EventTable,
    ::testing::Values(
        EventCase{"join of another user",
                  {":Dave!d@x.net JOIN :#a"},
                  {{"#a", "*** Dave (d@x.net) has joined #a"}},
                  {"@me", "+carol", "bob", "Dave"},
                  {"JOIN"}},
        EventCase{"join order ignores case",
                  {":alice!a@h JOIN #a", ":Bob2!b@h JOIN #a"},
                  {{"#a", "*** alice (a@h) has joined #a"}, {"#a", "*** Bob2 (b@h) has joined #a"}},
                  {"@me", "+carol", "alice", "bob", "Bob2"},
                  {"JOIN", "JOIN"}},
        EventCase{"join with the operator suffix shows a server mode",
                  {":dave!d@h JOIN :#a\x07o"},
                  {{"#a", "*** dave (d@h) has joined #a"}, {"#a", "*** irc.example.net sets mode: +o dave"}},
                  {"@dave", "@me", "+carol", "bob"},
                  {"JOIN", "MODE"}},
        EventCase{"join of a channel without window", {":dave!d@h JOIN #zzz"}, {}, {"@me", "+carol", "bob"}, {}},
        EventCase{"part with a reason",
                  {":bob!b@h PART #a :gone home"},
                  {{"#a", "*** bob (b@h) has left #a (gone home" + P + ")"}},
                  {"@me", "+carol"},
                  {"PART"}},
        EventCase{"long part reason shows its first 67 characters",
                  {":bob!b@h PART #a :" + std::string(100, 'r'), ":carol!c@h PART #a :" + std::string(68, 's')},
                  {{"#a", "*** bob (b@h) has left #a (" + std::string(67, 'r') + "..." + P + ")"},
                   {"#a", "*** carol (c@h) has left #a (" + std::string(67, 's') + "..." + P + ")"}},
                  {"@me"},
                  {"PART", "PART"}},
        EventCase{"part reason of 67 characters is whole",
                  {":bob!b@h PART #a :" + std::string(67, 'r')},
                  {{"#a", "*** bob (b@h) has left #a (" + std::string(67, 'r') + P + ")"}},
                  {"@me", "+carol"},
                  {"PART"}},
        EventCase{"kick of another user",
                  {":me!u@h KICK #a bob :bye"},
                  {{"#a", "*** bob was kicked by me (bye" + P + ")"}},
                  {"@me", "+carol"},
                  {"KICK"}},
        EventCase{"quit shows in the channel and the status window",
                  {":carol!c@h QUIT :off"},
                  {{"#a", "*** carol has quit IRC (off" + P + ")"}, {kStatus, "*** carol (c@h) Quit (off" + P + ")"}},
                  {"@me", "bob"},
                  {"QUIT"}},
        EventCase{"nick change keeps the status",
                  {":carol!c@h NICK :Alan"},
                  {{"#a", "*** carol is now known as Alan"}},
                  {"@me", "+Alan", "bob"},
                  {"NICK"}},
        EventCase{"voicing an operator changes nothing",
                  {":srv MODE #a +v me", ":srv MODE #a -v me"},
                  {{"#a", "*** srv sets mode: +v me"}, {"#a", "*** srv sets mode: -v me"}},
                  {"@me", "+carol", "bob"},
                  {"MODE", "MODE"}},
        EventCase{"an operator with voice who loses op stays voiced",
                  {":srv MODE #a +v me", ":srv MODE #a -o me"},
                  {{"#a", "*** srv sets mode: +v me"}, {"#a", "*** srv sets mode: -o me"}},
                  {"+carol", "+me", "bob"},
                  {"MODE", "MODE"}},
        EventCase{"a halfop with voice who loses the halfop stays voiced",
                  {":srv MODE #a +hv bob bob", ":srv MODE #a -h bob"},
                  {{"#a", "*** srv sets mode: +hv bob bob"}, {"#a", "*** srv sets mode: -h bob"}},
                  {"@me", "+bob", "+carol"},
                  {"MODE", "MODE"}},
        EventCase{"a voiced member made halfop shows the halfop",
                  {":srv MODE #a +vh bob bob"},
                  {{"#a", "*** srv sets mode: +vh bob bob"}},
                  {"@me", "%bob", "+carol"},
                  {"MODE"}},
        EventCase{"op of a nick not on the channel changes nothing",
                  {":srv MODE #a +o nobody"},
                  {{"#a", "*** srv sets mode: +o nobody"}},
                  {"@me", "+carol", "bob"},
                  {}},
        EventCase{"op and deop move the row",
                  {":srv MODE #a +o-v bob carol"},
                  {{"#a", "*** srv sets mode: +o-v bob carol"}},
                  {"@bob", "@me", "carol"},
                  {"MODE"}},
        EventCase{"halfop acts as voice and list modes take an argument",
                  {":srv MODE #a +eh *!*@x bob"},
                  {{"#a", "*** srv sets mode: +eh *!*@x bob"}},
                  {"@me", "%bob", "+carol"},
                  {"MODE"}},
        EventCase{"mode letters without argument end the walk",
                  {":srv MODE #a +vo carol"},
                  {{"#a", "*** srv sets mode: +vo carol"}},
                  {"@me", "+carol", "bob"},
                  {"MODE"}},
        EventCase{"topic", {":bob!b@h TOPIC #a :new \x02topic"}, {{"#a", "*** bob changes topic to \"new \x02topic" + P + "\""}},
                  {"@me", "+carol", "bob"}, {"TOPIC"}},
        EventCase{"wallops", {":oper!o@h WALLOPS :hello all"}, {{kStatus, "!oper! hello all"}},
                  {"@me", "+carol", "bob"}, {"WALLOPS"}},
        EventCase{"kill of another nick",
                  {":oper KILL bob :spam"},
                  {{kStatus, "*** bob killed by oper (spam)"}},
                  {"@me", "+carol"},
                  {}}),
    [](const auto& info) { return case_name(info.param.description); });

// Builds the client directly instead of using the channel fixture, so each MODE line's effect on
// the stored modes and the title can be read step by step.
TEST(ChannelTitle, ModesKeepTheirFixedOrderAndTheTitleFollows) {
    TestClient tc;
    Client& c = tc.c;
    c.settings.szNickName = {"me", "me_"};
    WindowRecord& w = tc.open("#a", WindowKind::Channel);
    add_nicks(c, w, "@me");
    struct Step {
        std::string modes;
        std::string expected;
        std::string title;
    };
    // Modes are rebuilt in a fixed order whatever order they arrive in: "+ntl 10" is stored as
    // "[+tnl 10]". With every mode removed the string is empty and the title is just the name.
    const std::vector<Step> steps = {
        {"+ntl 10", "[+tnl 10]", "#a [+tnl 10]"},
        {"-l", "[+tn]", "#a [+tn]"},
        {"+k secret", "[+tnk secret]", "#a [+tnk secret]"},
        {"-k secret", "[+tn]", "#a [+tn]"},
        {"+psmirqa", "[+spmtinaqr]", "#a [+spmtinaqr]"},
        {"-psmitnaqr", "", "#a"},
        {"+sl", "[+s]", "#a [+s]"}, // a limit without its number is no limit
    };
    for (const Step& s : steps) {
        parseline(c, ":srv MODE #a " + s.modes);
        EXPECT_EQ(w.modes, s.expected) << s.modes;
        // Every MODE line must have produced a title.
        ASSERT_FALSE(tc.ui.titles.empty());
        EXPECT_EQ(tc.ui.titles.back(), s.title) << s.modes;
    }
    EXPECT_EQ(w.key, "secret"); // -k keeps the key; the title no longer shows it
    // The topic is split after \x02 and \x03 because 'b' and '4' are hex digits and would
    // otherwise join the escape.
    parseline(c, ":bob!b@h TOPIC #a :\x02" "bold\x03" "4 red\x0f");
    EXPECT_EQ(w.topic, "\x02" "bold\x03" "4 red\x0f");
    // The topic is stored with its formatting codes, but the title shows it without them, colour
    // number included.
    EXPECT_EQ(tc.ui.titles.back(), "#a [+s]: bold red");
    parseline(c, ":bob!b@h TOPIC #a :" + std::string(300, 't'));
    // A 300-character topic is kept only up to 246 characters.
    EXPECT_EQ(w.topic.size(), 246u);
}

// The own join opens a channel window and sends "MODE #new" to learn its modes. The nick list
// holds only the own nick, without status, and the user@host part of the prefix is stored as the
// own address.
TEST_F(ChannelTest, OwnJoinOpensTheWindowAndAsksForModes) {
    feed(":me!user@host.example JOIN :#new");
    WindowRecord* w = c.windows.exists("#new");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->kind, WindowKind::Channel);
    EXPECT_EQ(sent(), std::vector<std::string>{"MODE #new"});
    EXPECT_EQ(rows("#new"), std::vector<std::string>{"me"});
    EXPECT_EQ(shown(), (ShownList{{"#new", "*** Now talking in #new"}}));
    EXPECT_EQ(c.chan.myuserhost, "user@host.example");
    EXPECT_EQ(events, std::vector<std::string>{"JOIN"});
}

// The "+o" a join with the operator suffix stands for is a line of its own:
// the MODE event is handed that line, the JOIN event the JOIN line.
TEST_F(ChannelTest, OperatorJoinHandsTheMadeUpModeLineToItsEvent) {
    joined("#a", "@me bob");
    std::vector<std::string> lines;
    // The event runner is replaced to record each event name with its line's words; returning
    // kEventAllowed lets handling go on.
    c.events.run = [&](Client&, const ParsedLine& line, std::string_view event, int) {
        lines.push_back(std::string(event) + ": " + line.words_from(0));
        return kEventAllowed;
    };
    feed(":dave!d@h JOIN :#a\x07o");
    // The made-up line has irc.example.net as its source and the joined nick as the argument of
    // +o.
    EXPECT_EQ(lines, (std::vector<std::string>{"JOIN: dave JOIN #a\x07o", "MODE: irc.example.net MODE #a +o dave"}));
    EXPECT_EQ(rows("#a"), (std::vector<std::string>{"@dave", "@me", "bob"}));
}

TEST_F(ChannelTest, OwnJoinRefusals) {
    // A name without a channel prefix and a 96-character channel name are both answered with a
    // PART, and no window opens for them.
    feed(":me!u@h JOIN :nochannel");
    feed(":me!u@h JOIN :#" + std::string(95, 'x'));
    EXPECT_EQ(sent(), (std::vector<std::string>{"PART nochannel", "PART #" + std::string(95, 'x')}));
    EXPECT_EQ(c.windows.exists("nochannel"), nullptr);
}

TEST_F(ChannelTest, OwnPartClosesTheWindowWithoutSendingPart) {
    joined("#a", "@me bob");
    feed(":me!u@h PART #a");
    EXPECT_EQ(c.windows.exists("#a"), nullptr);
    EXPECT_EQ(events, std::vector<std::string>{"PART"});
    EXPECT_TRUE(shown().empty());
    feed(":me!u@h PRIVMSG nobody :x"); // something to read so the check does not wait
    // The server already ended the membership, so no PART may be sent back.
    EXPECT_TRUE(t.link->received().find("PART") == std::string::npos);
}

TEST_F(ChannelTest, KickWithRejoinWaitsForTheRejoin) {
    // With rcwk set, being kicked sends a JOIN at once and marks the window as waiting to rejoin.
    c.settings.rcwk = 1;
    WindowRecord& w = joined("#a", "@bob me");
    feed(":bob!b@h KICK #a me :out");
    EXPECT_EQ(sent(), std::vector<std::string>{"JOIN #a"});
    EXPECT_EQ(w.rejoin, 1u);
    // Own nick leaves the list at the kick and comes back, without status, when the JOIN arrives.
    EXPECT_EQ(rows("#a"), std::vector<std::string>{"@bob"});
    EXPECT_EQ(shown(), (ShownList{{"#a", "*** You were kicked by bob (out" + P + ")"},
                                  {"#a", "*** Attempting to rejoin..."},
                                  {kStatus, "*** You were kicked from #a by bob (out" + P + ")"}}));
    // Drops what was recorded so far, so the next checks see only what the rejoin did.
    clear();
    feed(":me!u@h JOIN #a");
    EXPECT_EQ(w.rejoin, 0u);
    EXPECT_EQ(shown(), (ShownList{{"#a", "*** Rejoined channel #a"}}));
    EXPECT_EQ(rows("#a"), (std::vector<std::string>{"@bob", "me"}));
}

TEST_F(ChannelTest, KickWithoutRejoinClosesTheWindow) {
    // With rcwk off the window closes and the kick is shown only in the status window.
    c.settings.rcwk = 0;
    joined("#a", "@bob me");
    feed(":bob!b@h KICK #a me");
    EXPECT_EQ(c.windows.exists("#a"), nullptr);
    EXPECT_EQ(shown(), (ShownList{{kStatus, "*** You were kicked from #a by bob"}}));
}

// A channel's nick index goes with its window: at once when the user parts
// or is kicked out, and at the next own join for a window closed otherwise.
TEST_F(ChannelTest, ClosingAChannelWindowDropsItsNickIndex) {
    c.settings.rcwk = 0;
    // Joins the channel, checks that bob has an index entry as a plain member, and returns the
    // window handle the index is keyed on.
    const auto indexed = [&](const std::string& channel) {
        WindowRecord& w = joined(channel, "@me bob");
        EXPECT_EQ(member_status(c, w, "bob"), kMember);
        EXPECT_TRUE(c.chan.nick_indexes.contains(w.hwnd));
        return w.hwnd;
    };
    // Leaving by part and by kick must both drop the index at once, in the same handler that
    // closes the window.
    for (const std::string leave : {":me!u@h PART #a", ":bob!b@h KICK #a me :out"}) {
        const WindowHandle h = indexed("#a");
        feed(leave);
        ASSERT_EQ(c.windows.exists("#a"), nullptr) << leave;
        EXPECT_FALSE(c.chan.nick_indexes.contains(h)) << leave;
    }
    const WindowHandle closed = indexed("#b");
    // Closing the window directly returns 1 and leaves the index in place until the next own join.
    ASSERT_EQ(closewindow(c, closed), 1);
    const WindowHandle next = indexed("#c");
    EXPECT_FALSE(c.chan.nick_indexes.contains(closed));
    EXPECT_TRUE(c.chan.nick_indexes.contains(next));
}

// Carol is protected on #a, so deopping her is answered by deopping bob, and kicking her is
// answered by kicking bob; "CAROL" still matches despite the case. Dave is not protected, so his
// kick gets no answer.
TEST_F(ChannelTest, ProtectionAnswersKickAndDeop) {
    c.settings.protect = 1;
    std::string nick = "Carol";
    arprotect(c, 1, nick, "#a", false);
    joined("#a", "@me @bob @carol dave");
    feed(":bob!b@h MODE #a -o carol");
    feed(":bob!b@h KICK #a CAROL :x");
    feed(":bob!b@h KICK #a dave :x"); // not protected
    EXPECT_EQ(sent(), (std::vector<std::string>{"MODE #a -o bob", "KICK #a bob"}));
}

TEST_F(ChannelTest, OwnNickChangeNeedsTheExactNick) {
    joined("#a", "@me");
    feed(":ME!u@h NICK :other"); // server changed the case: not ours
    // The own nick is kept because the prefix differs in case from it.
    EXPECT_EQ(c.settings.szNickName[0], "me");
    feed(":me!u@h NICK :newme");
    EXPECT_EQ(c.settings.szNickName[0], "newme");
    // An own nick change is reported in the status window.
    EXPECT_EQ(shown().back(), (std::pair<std::string, std::string>{kStatus, "*** Your nick is now newme"}));
}

TEST_F(ChannelTest, NickChangeRenamesTheQueryAndKeepsTheRow) {
    WindowRecord& w = joined("#a", "@me +bob");
    WindowRecord& q = t.add_channel("bob");
    q.kind = WindowKind::Query;
    NickIndex& x = nick_index(c, w);
    // Marks the row so the test can see that the rename keeps the same row data instead of
    // building a new row.
    x.by_nick.at("bob").row->flag = kRowSelected;
    x.by_nick.at("bob").row->reserved[0] = 9;
    feed(":bob!b@h NICK :zed");
    EXPECT_EQ(q.name, "zed");
    const DisplayLine& row = *nick_index(c, w).by_nick.at("zed").row;
    EXPECT_EQ(row.flag, kRowSelected);
    EXPECT_EQ(row.reserved[0], 9u);
    // The renamed row keeps bob's voice and its place in the sort.
    EXPECT_EQ(rows("#a"), (std::vector<std::string>{"@me", "+zed"}));
}

TEST_F(ChannelTest, TheQueryFollowsANickChangeUnlessAnotherQueryHasTheNewNick) {
    struct Case {
        const char* to;
        const char* other; // another open query, or ""
        const char* name;  // the query's name afterwards
        const char* title; // its new title, or "" for none
    };
    // A change in case only still renames the query. A new nick held by another open query, in any
    // case, leaves the name alone and sets no title, as does a change to the same name.
    const Case cases[] = {
        {"Bobby", "", "Bobby", "Bobby (b@h)"}, // the case alone
        {"BOBBY", "", "BOBBY", "BOBBY (b@h)"},
        {"zed", "", "zed", "zed (b@h)"},
        {"carol", "carol", "bobby", ""},
        {"Carol", "carol", "bobby", ""},
        {"bobby", "", "bobby", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.to);
        IrcTestClient t;
        ASSERT_TRUE(t.connect());
        WindowRecord& q = t.open("bobby", WindowKind::Query);
        if (*k.other != '\0') t.open(k.other, WindowKind::Query);
        t.ui.titles.clear();
        t.feed(std::string(":bobby!b@h NICK :") + k.to);
        EXPECT_EQ(q.name, k.name);
        EXPECT_EQ(t.ui.titles, *k.title == '\0' ? std::vector<std::string>{} : std::vector<std::string>{k.title});
        (void)t.sent();
        t.run("hi", &q);
        // A message typed in the query goes to whatever name the query has after the nick change.
        EXPECT_EQ(t.sent(), std::vector<std::string>{std::string("PRIVMSG ") + k.name + " :hi"});
    }
}

TEST_F(ChannelTest, HaltedQuitSkipsOnlyTheStatusLine) {
    joined("#a", "@me bob");
    // Halting QUIT stops only the status-window line: the channel line is still shown and bob's
    // row is still removed.
    halt = "QUIT";
    feed(":bob!b@h QUIT");
    EXPECT_EQ(shown(), (ShownList{{"#a", "*** bob has quit IRC"}}));
    EXPECT_EQ(rows("#a"), std::vector<std::string>{"@me"});
}

TEST_F(ChannelTest, InviteAutoJoinUnlessHalted) {
    // With ajcoi on, an invite is shown, a JOIN is sent and the channel is remembered in chinv.
    c.settings.ajcoi = 1;
    c.settings.siaw = 0;
    feed(":bob!b@h INVITE me :#x");
    EXPECT_EQ(shown(), (ShownList{{kStatus, "*** bob (b@h) invites you to join #x"}}));
    EXPECT_EQ(sent(), std::vector<std::string>{"JOIN #x"});
    EXPECT_EQ(c.windows.chinv, "#x");
    // A halted invite neither joins nor changes chinv.
    halt = "INVITE";
    feed(":bob!b@h INVITE me :#y");
    EXPECT_EQ(c.windows.chinv, "#x");
    clear();
    feed(":bob!b@h INVITE me :notachannel");
    std::string mask = "bob";
    arignore(c, 1, mask, "invite", 0, false);
    feed(":bob!b@h INVITE me :#z");
    // Neither the invite to a name without a channel prefix nor the invite from an ignored sender
    // shows anything.
    EXPECT_TRUE(shown().empty());
}

TEST_F(ChannelTest, KillOfTheUserEndsRetries) {
    feed(":irc.server.net KILL me :collision");
    // A kill from irc.server.net leaves SentQuit unset, and so does the kill of another nick; only
    // the oper's kill of the own nick sets it.
    EXPECT_FALSE(c.server.SentQuit); // a server's kill may be retried
    feed(":oper KILL bob :x");
    EXPECT_FALSE(c.server.SentQuit);
    feed(":oper KILL me :bye");
    EXPECT_TRUE(c.server.SentQuit);
}

TEST_F(ChannelTest, UserModesKeepEachLetterOnce) {
    feed(":me MODE me :+iw");
    EXPECT_EQ(c.server.szUmode, "[+iw]");
    feed(":me MODE me :+si-w");
    // Each letter is kept once, and a removed letter drops out: "+iw" and then "+si-w" leave
    // "[+is]".
    EXPECT_EQ(c.server.szUmode, "[+is]");
    EXPECT_EQ(events, (std::vector<std::string>{"USERMODE", "USERMODE"}));
}

TEST_F(ChannelTest, ModeNickListsTheChangesInOrder) {
    joined("#a", "@me bob carol");
    feed(":me!u@h MODE #a +ob-bv bob *!*@x carol");
    std::vector<std::pair<std::string, int>> got;
    for (const DisplayLine& n : c.chan.modenick) got.emplace_back(n.text, static_cast<int>(n.value));
    // "-b" takes carol as its mask; "v" then has no argument and ends the walk.
    EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{{"bob", 0}, {"*!*@x", 2}, {"carol", 3}}));
    EXPECT_EQ(rows("#a"), (std::vector<std::string>{"@bob", "@me", "carol"}));
}

TEST_F(ChannelTest, UnbanOfAMaskDropsItsPendingUnban) {
    joined("#a", "@me");
    c.chan.unbanln.aline("#a *!*@x", false, 30);
    c.chan.unbanln.aline("#a *!*@y", false, 30);
    // The unban matches the pending entry "#a *!*@x" despite the upper-case X; only that entry
    // goes, and the one for *!*@y stays.
    feed(":me!u@h MODE #a -b *!*@X");
    ASSERT_EQ(c.chan.unbanln.size(), 1u);
    EXPECT_EQ(c.chan.unbanln.front().text, "#a *!*@y");
}

TEST_F(ChannelTest, AutoOpWaitsForTheTimer) {
    c.settings.doop = 1;
    c.settings.raod = 1;
    std::string mask = "*!*@friend.net";
    arauto(c, 1, mask, "#a", false);
    joined("#a", "@me");
    feed(":pal!p@friend.net JOIN #a");
    ASSERT_EQ(c.chan.popln.size(), 1u);
    // With a random delay set, the op is queued with a delay from 4 to 10 ticks. One tick fewer
    // than the delay leaves it pending, and the last tick sends the MODE.
    const auto delay = static_cast<int>(c.chan.popln.front().value);
    EXPECT_GE(delay, 4);
    EXPECT_LE(delay, 10);
    for (int i = 1; i < delay; ++i) auto_op_tick(c);
    EXPECT_EQ(c.chan.popln.size(), 1u);
    auto_op_tick(c);
    EXPECT_TRUE(c.chan.popln.empty());
    EXPECT_EQ(sent(), std::vector<std::string>{"MODE #a +o pal"});
}

TEST_F(ChannelTest, AutoOpWithoutDelayAndDueOnActivity) {
    c.settings.doop = 1;
    c.settings.raod = 0;
    std::string mask = "pal";
    arauto(c, 1, mask, "", false);
    joined("#a", "@me");
    feed(":pal!p@h JOIN #a");
    // Without a delay the op is sent on the join itself.
    EXPECT_EQ(sent(), std::vector<std::string>{"MODE #a +o pal"});
    pop(c, 9, "#a", "other");
    checkopln(c, "OTHER");
    // Calling checkopln with "OTHER" sets the entry queued for "other" to 0 despite the case
    // difference.
    EXPECT_EQ(c.chan.popln.front().value, 0u);
}

} // namespace
} // namespace orlo::test
