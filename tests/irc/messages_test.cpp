// PRIVMSG and NOTICE: which window shows what, query windows, events, CTCP
// replies. Server lines in, shown texts out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/window_maker.h"
#include "irc/parser.h"
#include "irc/query.h"
#include "remote/events.h"
#include "support/test_client.h"

namespace orlo {
namespace {

using test::kStatus;

// Texts shown, as "window|text", separators left out.
std::vector<std::string> shown(const test::IrcTestClient& client) {
    // Separator lines are skipped, so each case lists only real texts.
    std::vector<std::string> out;
    for (const test::Shown& s : client.ui.shown)
        if (s.text != test::kSeparator) out.push_back(s.window + "|" + s.text);
    return out;
}

WindowRecord& open_channel(test::IrcTestClient& client, const std::string& name) {
    // The handle from new_handle is what tests then put into CActive to make the window active.
    WindowRecord& w = client.add_channel(name);
    w.hwnd = client.c.windows.new_handle();
    return w;
}

struct MessageCase {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> expected;
};

// Lets gtest print the case's name instead of dumping its bytes.
void PrintTo(const MessageCase& t, std::ostream* os) { *os << t.name; }

// Every case runs with channel windows #a (alice, bob) and #b (bob), a
// query window for "carol", and #a active.
const MessageCase kCases[] = {
    {"channel text", {":alice!u@h PRIVMSG #a :hello there"}, {"#a|<alice> hello there"}},
    {"channel text without colon keeps every word", {":alice!u@h PRIVMSG #a hi all"}, {"#a|<alice> hi all"}},
    {"message to the channel operators", {":alice!u@h PRIVMSG @#a :ops only"}, {"#a|*alice:@#a* ops only"}},
    {"channel without a window is dropped", {":alice!u@h PRIVMSG #zz :hi"}, {}},
    {"host-mask channel target goes to status", {":oper!u@h PRIVMSG #*.example.net :maintenance"},
     {std::string(kStatus) + "|(oper\x0f) maintenance"}},
    {"dollar mask target goes to status", {":oper!u@h PRIVMSG $*.net :global"},
     {std::string(kStatus) + "|(oper\x0f) global"}},
    {"private message into an existing query", {":carol!c@h PRIVMSG me :psst"}, {"carol|<carol> psst"}},
    {"first private message opens a query", {":dave!d@h PRIVMSG me :hi"}, {"dave|<dave> hi"}},
    {"empty text is dropped", {":alice!u@h PRIVMSG #a :"}, {}},
    {"CTCP request is not shown as text", {":alice!u@h PRIVMSG #a :\x01VERSION\x01"},
     {std::string(kStatus) + "|[alice VERSION]"}},
    {"notice from a user in two inactive channels shows in both, not in status",
     {":carl!c@h NOTICE me :hey"}, {"#b|-carl- hey", "#c|-carl- hey"}},

    {"notice from a user in the active channel shows only there", {":alice!u@h NOTICE me :yo"}, {"#a|-alice- yo"}},
    {"notice from a stranger goes to status", {":zed!z@h NOTICE me :who"}, {std::string(kStatus) + "|-zed- who"}},
    {"server notice goes to status", {":irc.x.net NOTICE me :*** notice"},
     {std::string(kStatus) + "|-irc.x.net- *** notice"}},
    {"notice to a channel", {":alice!u@h NOTICE #a :chan note"}, {"#a|-alice:#a- chan note"}},
    {"notice to the channel operators", {":alice!u@h NOTICE @#a :op note"}, {"#a|-alice:@#a- op note"}},
    {"notice to a channel without window is dropped", {":alice!u@h NOTICE #zz :x"}, {}},
    {"notice with one parameter is to the user", {":irc.x.net NOTICE :lonely text"},
     {std::string(kStatus) + "|-irc.x.net- lonely text"}},
    {"DCC notice from a user goes to status", {":alice!u@h NOTICE me :DCC Send refused"},
     {std::string(kStatus) + "|-alice- DCC Send refused"}},
    {"CTCP VERSION reply", {":alice!u@h NOTICE me :\x01VERSION Foo 1.0\x01"},
     {std::string(kStatus) + "|[alice VERSION reply]: Foo 1.0"}},
    {"CTCP reply without text", {":alice!u@h NOTICE me :\x01" "FINGER\x01"}, {std::string(kStatus) + "|[alice FINGER reply]"}},
    {"CTCP reply of blanks only", {":alice!u@h NOTICE me :\x01   \x01"}, {std::string(kStatus) + "|[alice    ]"}},
    {"empty CTCP reply is dropped", {":alice!u@h NOTICE me :\x01\x01"}, {}},
    {"CTCP PING reply with a non-number", {":alice!u@h NOTICE me :\x01PING abc\x01"},
     {std::string(kStatus) + "|[alice PING reply]: abc"}},
};

class MessageTable : public ::testing::TestWithParam<MessageCase> {};

// carl is in both #b and #c but not in the active #a, which is what the two-inactive-channels
// notice case relies on.
TEST_P(MessageTable, Shown) {
    test::IrcTestClient client;
    Client& c = client.c;
    WindowRecord& a = open_channel(client, "#a");
    a.items.aline("alice", false, 1);
    a.items.aline("bob", false, 1);
    WindowRecord& b = open_channel(client, "#b");
    b.items.aline("bob", false, 1);
    b.items.aline("carl", false, 1);
    open_channel(client, "#c").items.aline("carl", false, 1);
    // The query for carol is made directly with chnew, so no QUERYOPEN runs for it.
    WindowRecord& q = c.windows.chnew();
    q.name = "carol";
    q.kind = WindowKind::Query;
    q.hwnd = c.windows.new_handle();
    c.windows.CActive = a.hwnd;
    // The lines run through parseline in order, and the windows shown to are compared with the
    // whole expected list.
    for (const std::string& line : GetParam().lines) parseline(c, line);
    EXPECT_EQ(shown(client), GetParam().expected);
}

// case_name turns each description into a valid test name.
INSTANTIATE_TEST_SUITE_P(Messages, MessageTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return test::case_name(info.param.name); });

// Which messages are highlighted: drawn in the highlight colour and
// marking the window's tab as highlighted. The user is "me"; #b is in view
// but not active.
struct HighlightCase {
    const char* name;
    const char* line;
    const char* window;
    bool highlighted;
    // Only the highlight-word rows set this; the others run with the option at 0.
    int highlight_option = 0;
};

// The own nick counts as a whole word in any case, even after a status sign, but not inside "meet"
// or "me_". Highlight words match inside words, but only with the option set. A line sent by the
// user and a notice never highlight.
const HighlightCase kHighlightCases[] = {
    {"own nick as a word", ":bob!u@h PRIVMSG #b :me: are you there?", "#b", true},
    {"own nick in another case", ":bob!u@h PRIVMSG #b :hello ME", "#b", true},
    {"own nick after a status sign", ":bob!u@h PRIVMSG #b :ping @me", "#b", true},
    {"own nick inside other words", ":bob!u@h PRIVMSG #b :meet me_ at home", "#b", false},
    {"another nick", ":bob!u@h PRIVMSG #b :hello carl", "#b", false},
    {"own message sent back", ":me!u@h PRIVMSG #b :me again", "#b", false},
    {"own nick in a private message", ":carol!c@h PRIVMSG me :are you there me?", "carol", true},
    {"own nick in an action", ":bob!u@h PRIVMSG #b :\x01" "ACTION waves at Me\x01", "#b", true},
    {"highlight word", ":bob!u@h PRIVMSG #b :PIZZA time", "#b", true, 1},
    {"highlight word inside a word", ":bob!u@h PRIVMSG #b :pizzas", "#b", true, 1},
    {"highlight word with highlighting off", ":bob!u@h PRIVMSG #b :pizza time", "#b", false, 0},
    {"own nick in a notice", ":bob!u@h NOTICE #b :me: notice", "#b", false},
};

void PrintTo(const HighlightCase& t, std::ostream* os) { *os << t.name; }

class HighlightTable : public ::testing::TestWithParam<HighlightCase> {};

TEST_P(HighlightTable, ColourAndActivity) {
    const HighlightCase& k = GetParam();
    test::IrcTestClient client;
    Client& c = client.c;
    c.settings.highlight = k.highlight_option;
    c.settings.highlight_words = "pizza";
    WindowRecord& a = open_channel(client, "#a");
    WindowRecord& b = open_channel(client, "#b");
    b.items.aline("bob", false, 1);
    WindowRecord& q = c.windows.chnew();
    q.name = "carol";
    q.kind = WindowKind::Query;
    q.hwnd = c.windows.new_handle();
    c.windows.CActive = a.hwnd;

    parseline(c, k.line);
    // back() below needs at least one shown text.
    ASSERT_FALSE(client.ui.shown.empty());
    const test::Shown& last = client.ui.shown.back();
    EXPECT_EQ(last.window, k.window);
    // The window's activity is 2 for a highlight and 1 for plain new text.
    EXPECT_EQ(c.windows.exists(k.window)->activity, k.highlighted ? 2 : 1) << last;
    // Notices have a colour class of their own.
    if (k.highlighted || last.text.front() == '<') {
        EXPECT_EQ(last.colour == c.colours.HIGHLIGHT, k.highlighted) << last;
    }
}

INSTANTIATE_TEST_SUITE_P(Messages, HighlightTable, ::testing::ValuesIn(kHighlightCases),
                         [](const auto& info) { return test::case_name(info.param.name); });

// Records every event name passed to the hook in order; halt names the one event the hook answers
// with kEventHalted.
struct EventLog {
    std::vector<std::string> fired;
    std::string halt; // the event that halts
};

void record_events(Client& c, EventLog& log) {
    c.settings.lfe = 1;
    // The hook keeps a reference to log, so log must stay alive while lines are parsed.
    c.events.run = [&log](Client&, const ParsedLine&, std::string_view event, int) {
        log.fired.emplace_back(event);
        return event == log.halt ? kEventHalted : kEventAllowed;
    };
}

// Both messages come from dave: the first opens the query and fires QUERYOPEN before its TEXT, the
// second fires only TEXT. The query's topic holds the user@host part of the sender.
TEST(Messages, QueryWindowGetsAddressInTitleAndTextOnce) {
    test::IrcTestClient client;
    EventLog log;
    record_events(client.c, log);
    parseline(client.c, ":dave!~d@host.example.net PRIVMSG me :one");
    parseline(client.c, ":dave!~d@host.example.net PRIVMSG me :two");
    WindowRecord* w = client.c.windows.exists("dave");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->kind, WindowKind::Query);
    EXPECT_EQ(w->topic, "~d@host.example.net");
    EXPECT_EQ(shown(client), (std::vector<std::string>{"dave|<dave> one", "dave|<dave> two"}));
    EXPECT_EQ(log.fired, (std::vector<std::string>{"QUERYOPEN", "TEXT", "TEXT"}));
}

// Someone new writing opens a query behind the window being read: that one
// stays the active one, maximised as it was, and the query opens minimised
// or as a plain window, as the options say. A query the user opens comes to
// the front and takes the maximised view.
TEST(Messages, QueryFromAMessageOpensBehindTheActiveWindow) {
    // iqw 1 makes the new query open minimised and 0 opens it as a normal window.
    for (const int iqw : {1, 0}) {
        test::IrcTestClient client;
        ASSERT_TRUE(client.connect());
        Client& c = client.c;
        c.settings.iqw = iqw;
        WindowRecord& reading = *c.windows.findhwnd(MakeNewWindow(c, "#a", WindowKind::Channel, 0));
        reading.show = ShowState::Maximised;
        // Clears the activations made while setting up, so only those caused by the message are
        // checked.
        client.ui.activations.clear();
        parseline(c, ":dave!d@h PRIVMSG me :hi");
        const WindowRecord* dave = c.windows.exists("dave");
        ASSERT_NE(dave, nullptr);
        EXPECT_EQ(c.windows.CActive, reading.hwnd) << iqw;
        EXPECT_EQ(dave->show, iqw != 0 ? ShowState::Minimised : ShowState::Normal) << iqw;
        EXPECT_TRUE(client.ui.activations.empty()) << iqw;
        // The flag is false once the query is made, so it cannot push the /query that follows
        // behind.
        EXPECT_FALSE(c.windows.behind_request);

        // A query the user asks for is the opposite case: it becomes active and takes the
        // maximised view.
        client.run("/query bob");
        const WindowRecord* bob = c.windows.exists("bob");
        ASSERT_NE(bob, nullptr);
        EXPECT_EQ(c.windows.CActive, bob->hwnd) << iqw;
        EXPECT_EQ(bob->show, ShowState::Maximised) << iqw;
    }
}

TEST(Messages, HaltedQueryOpenShowsNothing) {
    // Halting either event leaves no query window and no text.
    for (const char* halt : {"QUERYOPEN", "TEXT"}) {
        test::IrcTestClient client;
        EventLog log{{}, halt};
        record_events(client.c, log);
        parseline(client.c, ":dave!d@h PRIVMSG me :hi");
        EXPECT_EQ(client.c.windows.exists("dave"), nullptr) << halt;
        EXPECT_TRUE(shown(client).empty()) << halt;
    }
}

TEST(Messages, MessageWindowCollectsPrivateMessages) {
    test::IrcTestClient client;
    // With udmw set to 1, private messages gather in one "Message Window" as *nick* text and no
    // query is opened.
    client.c.settings.udmw = 1;
    parseline(client.c, ":dave!d@h PRIVMSG me :hi");
    parseline(client.c, ":erin!e@h PRIVMSG me :yo");
    EXPECT_EQ(shown(client), (std::vector<std::string>{"Message Window|*dave* hi", "Message Window|*erin* yo"}));
    EXPECT_EQ(client.c.windows.exists("dave"), nullptr);
}

TEST(Messages, QueriesInTheActiveChannelWindow) {
    test::IrcTestClient client;
    // With sqaw set to 1, the private message shows in the active channel window, drawn in the
    // highlight colour.
    client.c.settings.sqaw = 1;
    WindowRecord& a = open_channel(client, "#a");
    client.c.windows.CActive = a.hwnd;
    parseline(client.c, ":dave!d@h PRIVMSG me :hi");
    ASSERT_EQ(client.ui.shown.size(), 1u);
    EXPECT_EQ(client.ui.shown[0], (test::Shown{"#a", "*dave* hi", client.c.colours.HIGHLIGHT}));
}

TEST(Messages, ShowqaddrOnlyWhenTheAddressChanges) {
    // Records every title change, so titles set with the same address would show up as extra
    // entries.
    struct TitleUi : test::RecordingUi {
        void title_changed(const WindowRecord&, std::string_view t) override { titles.emplace_back(t); }
        std::vector<std::string> titles;
    };
    test::IrcTestClient client;
    TitleUi ui;
    // This client uses the recording UI above instead of client.ui, while borrowing the test
    // client's loop and directory.
    Client c{client.loop, ui, client.dir.path()};
    parseline(c, ":dave!d@h1 PRIVMSG me :a");
    parseline(c, ":dave!D@H1 PRIVMSG me :b"); // same address, other case
    parseline(c, ":dave!d@h2 PRIVMSG me :c");
    parseline(c, ":dave PRIVMSG me :d");       // no address: title stays
    // The address compares without regard to case, so only h1 and the change to h2 set a title.
    EXPECT_EQ(ui.titles, (std::vector<std::string>{"dave (d@h1)", "dave (d@h2)"}));
}

TEST(Messages, EveryStatusMessagePrefixShowsInTheChannel) {
    test::IrcTestClient client;
    open_channel(client, "#a").items.aline("alice", false, 1);
    open_channel(client, "&b").items.aline("alice", false, 1);
    // "&" is both a status sign here and a channel prefix: "&#a" goes to #a as a status message,
    // while "&b" names the open channel &b and shows as plain text there.
    client.c.chan.features.statusmsg = "~&@%+";
    for (const char* line : {":alice!u@h PRIVMSG %#a :halfops", ":alice!u@h PRIVMSG +#a :voices",
                             ":alice!u@h PRIVMSG ~#a :owners", ":alice!u@h PRIVMSG &#a :admins",
                             ":alice!u@h NOTICE +#a :voice note", ":alice!u@h PRIVMSG &b :plain"})
        parseline(client.c, line);
    EXPECT_EQ(shown(client), (std::vector<std::string>{"#a|*alice:%#a* halfops", "#a|*alice:+#a* voices",
                                                       "#a|*alice:~#a* owners", "#a|*alice:&#a* admins",
                                                       "#a|-alice:+#a- voice note", "&b|<alice> plain"}));
    // No status message opens a query for its sender.
    EXPECT_EQ(client.c.windows.exists("alice"), nullptr);
}

TEST(Messages, CtcpRequestGoesToTheCtcpSeamWithItsWindow) {
    test::IrcTestClient client;
    WindowRecord& a = open_channel(client, "#a");
    std::vector<const WindowRecord*> seen;
    std::vector<std::string> texts;
    // The hook gets the channel's window for a channel request and nullptr for a private one.
    // token(3) is the whole text, with its \x01 marks kept.
    client.c.messages.doctcp = [&](Client&, const ParsedLine& line, WindowRecord* w) {
        seen.push_back(w);
        texts.emplace_back(line.token(3));
    };
    parseline(client.c, ":alice!u@h PRIVMSG #a :\x01PING 123\x01");
    parseline(client.c, ":alice!u@h PRIVMSG me :\x01" "ACTION waves\x01");
    EXPECT_EQ(seen, (std::vector<const WindowRecord*>{&a, nullptr}));
    EXPECT_EQ(texts, (std::vector<std::string>{"\x01PING 123\x01", "\x01" "ACTION waves\x01"}));
    EXPECT_TRUE(client.ui.shown.empty());
}

TEST(Messages, PingReplyShowsTheDelay) {
    test::IrcTestClient client;
    // Times are taken from the client's clock: now - 5 shows as "5 seconds", and now - 3725, which
    // is 3600 + 120 + 5, shows as "1hr 2mins 5secs".
    const std::time_t now = client.c.clock().wall();
    parseline(client.c, ":alice!u@h NOTICE me :\x01PING " + std::to_string(now - 5) + "\x01");
    parseline(client.c, ":alice!u@h NOTICE me :\x01PING " + std::to_string(now - 3725) + "\x01");
    EXPECT_EQ(shown(client), (std::vector<std::string>{std::string(kStatus) + "|[alice PING reply]: 5 seconds",
                                                       std::string(kStatus) + "|[alice PING reply]: 1hr 2mins 5secs"}));
    EXPECT_EQ(client.ui.shown[1].colour, client.c.colours.CTCP);
}

TEST(Messages, HaltedCtcpReplyIsNotShown) {
    test::IrcTestClient client;
    EventLog log{{}, "CTCPREPLY"};
    record_events(client.c, log);
    parseline(client.c, ":alice!u@h NOTICE me :\x01VERSION x\x01");
    EXPECT_TRUE(client.ui.shown.empty());
}

// A server notice fires SNOTICE and a user's notice fires NOTICE, so halting SNOTICE hides only
// the first line.
TEST(Messages, HaltedServerNoticeIsNotShown) {
    test::IrcTestClient client;
    EventLog log{{}, "SNOTICE"};
    record_events(client.c, log);
    parseline(client.c, ":irc.x.net NOTICE me :hidden");
    parseline(client.c, ":alice!u@h NOTICE me :shown");
    EXPECT_EQ(shown(client), (std::vector<std::string>{std::string(kStatus) + "|-alice- shown"}));
    EXPECT_EQ(log.fired, (std::vector<std::string>{"SNOTICE", "NOTICE"}));
}

TEST(Messages, NoticeAlsoInTheActiveWindowWithSnotaw) {
    test::IrcTestClient client;
    // With snotaw set to 1, a stranger's notice shows in the active window, here carol's query, as
    // well as in status.
    client.c.settings.snotaw = 1;
    WindowRecord& q = client.c.windows.chnew();
    q.name = "carol";
    q.kind = WindowKind::Query;
    q.hwnd = client.c.windows.new_handle();
    client.c.windows.CActive = q.hwnd;
    parseline(client.c, ":zed!z@h NOTICE me :hi");
    EXPECT_EQ(shown(client), (std::vector<std::string>{"carol|-zed- hi", std::string(kStatus) + "|-zed- hi"}));
}

// A notice framed by separators in the status window keeps its own style:
// the timestamp and the continuation indent go to the text, not to the
// separator printed before it.
TEST(Messages, NoticeInTheStatusWindowKeepsItsStyle) {
    test::IrcTestClient client;
    // With tse set to 1, the notice gets a timestamp, which is why its row starts with "[".
    client.c.settings.tse = 1;
    parseline(client.c, ":zed!z@h NOTICE me :hi");
    const WindowRecord& status = *client.c.status_window();
    std::vector<std::string> rows;
    for (const DisplayLine& line : status.lines) rows.push_back(line.text);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], test::kSeparator);
    EXPECT_EQ(rows[1].front(), '[') << rows[1];
    EXPECT_NE(rows[1].find("-zed- hi"), std::string::npos) << rows[1];
    EXPECT_EQ(rows[2], test::kSeparator);
    // The second line is the notice text itself, between the two separators.
    const DisplayLine& text = *std::next(status.lines.begin());
    EXPECT_EQ(text.indent, 2u);
    EXPECT_EQ(text.wrapchars, 0u);
}

TEST(Messages, StripMaskRemovesOnlyTheChosenCodes) {
    test::IrcTestClient client;
    open_channel(client, "#a");
    client.c.settings.stripmask = 8; // colour only
    // The colour code goes with its digits, "4,1red" becoming "red", while the bold codes stay.
    parseline(client.c, ":alice!u@h PRIVMSG #a :\x02" "bold\x02 \x03" "4,1red\x03");
    EXPECT_EQ(shown(client), (std::vector<std::string>{"#a|<alice> \x02" "bold\x02 red"}));
}

} // namespace
} // namespace orlo
