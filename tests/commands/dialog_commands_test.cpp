// Commands whose answer is a dialog: the channel dialog (its ban list
// collected from 367/368, its changes sent back), the channels list with its
// options, and user info from a claimed whois; with the server's replies fed
// as a server would send them.
#include <string>
#include <vector>

#include "commands/channel_dialog.h"
#include "commands/list_command.h"
#include "commands/command_fixture.h"
#include "config/text_file.h"
#include "core/client.h"
#include "irc/parser.h"
#include "irc/time_text.h"

namespace orlo::test {
namespace {

// Joins #orlo by feeding a JOIN through the parser, sets topic, modes and limit on its window
// record, then empties the outbox so each test sees only its own sent lines.
class DialogCommands : public CommandTest {
protected:
    DialogCommands() {
        feed(":me!u@h JOIN :#orlo");
        WindowRecord& w = orlo();
        w.topic = "the topic";
        w.modes = "[+tnl 12]";
        w.limit = 12;
        (void)sent();
    }
    // Hands a raw server line to parseline as if it had been received.
    void feed(const std::string& line) { parseline(c, line); }
    // Dereferences without a check; the constructor's JOIN makes the window exist.
    WindowRecord& orlo() { return *c.windows.exists("#orlo"); }
    RecordingUi& ui() { return t.ui; }
};

TEST_F(DialogCommands, ChannelCollectsTheBanListThenOpensTheDialog) {
    // Run in the #orlo window, /channel asks for the ban list and waits for its end before opening
    // any dialog.
    run("/channel", &orlo());
    EXPECT_EQ(texts(), std::vector<std::string>{"*** Retrieving #orlo channel info..."});
    EXPECT_EQ(sent(), std::vector<std::string>{"MODE #orlo +b"});

    // Moving shown_from past what is already shown makes texts() report only lines shown after
    // this point.
    shown_from = ui().shown.size();
    // Entries for the channel being collected are kept for the dialog, not printed; one has setter
    // and time, one only a setter.
    feed(":irc.example.net 367 me #orlo *!*@bad.example op!o@h 1000000000");
    feed(":irc.example.net 367 me #orlo worse!*@* op2");
    // The #other entry is not collected and is printed as it came.
    feed(":irc.example.net 367 me #other x!*@* op3 1000000000"); // another channel's list prints
    feed(":irc.example.net 368 me #orlo :End of Channel Ban List");
    EXPECT_EQ(texts(), std::vector<std::string>{"#other x!*@* op3 1000000000"});

    ASSERT_EQ(ui().channel_dialogs.size(), 1u);
    ChannelDialogData want;
    want.channel = "#orlo";
    want.topic = "the topic";
    // "[+tnl 12]" gives flags "tn": the l and its number become the limit instead.
    want.flags = "tn";
    want.limit = 12;
    // Each ban is mask, tab, then "(setter, time)", the time formatted by extracttime; with no
    // time only "(setter)".
    want.bans = {"*!*@bad.example\t(op!o@h, " + extracttime("1000000000") + ")", "worse!*@*\t(op2)"};
    EXPECT_EQ(ui().channel_dialogs[0], want);

    // Once complete, a later ban list prints as usual.
    shown_from = ui().shown.size();
    // The collection ended with the first 368, so a second one prints and no new dialog opens.
    feed(":irc.example.net 368 me #orlo :End of Channel Ban List");
    EXPECT_EQ(texts(), std::vector<std::string>{"#orlo End of Channel Ban List"});
    EXPECT_EQ(ui().channel_dialogs.size(), 1u);
}

TEST_F(DialogCommands, ChannelWaitsForAnUnansweredRequest) {
    run("/channel #orlo");
    (void)sent();
    // With the request still unanswered after this step, a second /channel prints the wait notice
    // and sends nothing.
    t.clock.advance(MonoTime{5000});
    run("/channel", &orlo());
    EXPECT_EQ(texts(), std::vector<std::string>{"*** Waiting 15s for reply to previous request..."});
    EXPECT_EQ(sent(), std::vector<std::string>{});
    // Long enough without an answer: a new request goes out.
    t.clock.advance(MonoTime{15000});
    run("/channel", &orlo());
    EXPECT_EQ(texts(), std::vector<std::string>{"*** Retrieving #orlo channel info..."});
    EXPECT_EQ(sent(), std::vector<std::string>{"MODE #orlo +b"});
}

TEST_F(DialogCommands, ChannelOutsideAChannelSaysSo) {
    // Both the status window and a channel never joined give the same error and send nothing.
    for (const char* line : {"/channel", "/channel #notjoined"}) {
        SCOPED_TRACE(line);
        run(line);
        EXPECT_EQ(texts(), std::vector<std::string>{"* /channel: you're not on a channel"});
        EXPECT_EQ(sent(), std::vector<std::string>{});
    }
}

// description names the case; edit changes a copy of before_dialog(); lines are the server lines
// expected, without newlines.
struct ChangeCase {
    const char* description;
    void (*edit)(ChannelDialogData&);
    std::vector<std::string> lines;
};

// The first ban carries "\t(x, y)" after its mask, as collected bans do, while the rest are bare
// masks.
ChannelDialogData before_dialog() {
    ChannelDialogData d;
    d.channel = "#c";
    d.topic = "old";
    d.flags = "nt";
    d.key = "sesame";
    d.limit = 10;
    d.bans = {"a!*@*\t(x, y)", "b!*@*", "c!*@*", "d!*@*", "e!*@*"};
    return d;
}

// From "nt" to "tmi" gives +mi-n: added flags in the new order, removed ones in the old; a changed
// key removes the old one first; a new limit needs no -l; removed bans go three per MODE line, in
// list order.
const ChangeCase kChanges[] = {
    {"nothing changed", [](ChannelDialogData&) {}, {}},
    {"topic", [](ChannelDialogData& d) { d.topic = "new words"; }, {"TOPIC #c :new words"}},
    {"topic emptied", [](ChannelDialogData& d) { d.topic.clear(); }, {"TOPIC #c :"}},
    {"flags added and removed", [](ChannelDialogData& d) { d.flags = "tmi"; }, {"MODE #c +mi-n"}},
    {"key changed", [](ChannelDialogData& d) { d.key = "open"; }, {"MODE #c -k sesame", "MODE #c +k open"}},
    {"key removed", [](ChannelDialogData& d) { d.key.clear(); }, {"MODE #c -k sesame"}},
    {"limit changed", [](ChannelDialogData& d) { d.limit = 50; }, {"MODE #c +l 50"}},
    {"limit removed", [](ChannelDialogData& d) { d.limit = 0; }, {"MODE #c -l"}},
    {"four bans removed, three to a line",
     [](ChannelDialogData& d) { d.bans = {"c!*@*"}; },
     {"MODE #c -bbb a!*@* b!*@* d!*@*", "MODE #c -b e!*@*"}},
    {"everything at once",
     [](ChannelDialogData& d) {
         d.topic = "t";
         d.flags = "n";
         d.limit = 0;
         // Removing the first ban sends only its mask; the text after the tab is not part of it;
         // the lines go topic, flags, limit, then bans.
         d.bans.erase(d.bans.begin());
     },
     {"TOPIC #c :t", "MODE #c -t", "MODE #c -l", "MODE #c -b a!*@*"}},
};

// No client is needed: channel_changes only compares two ChannelDialogData values.
class ChannelChanges : public ::testing::TestWithParam<ChangeCase> {};

// Each line must end in '\n', which is stripped before comparing; ASSERT_FALSE keeps back() off an
// empty string.
TEST_P(ChannelChanges, BecomeServerLines) {
    const ChannelDialogData before = before_dialog();
    ChannelDialogData after = before;
    GetParam().edit(after);
    std::vector<std::string> lines = channel_changes(before, after);
    for (std::string& line : lines) {
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line.back(), '\n');
        line.pop_back();
    }
    EXPECT_EQ(lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Table, ChannelChanges, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return case_name(info.param.description); });

// apply_channel_dialog sends the lines of the difference; here a new topic and the last ban
// removed.
TEST_F(DialogCommands, DialogAnswerGoesToTheServer) {
    ChannelDialogData before = before_dialog();
    ChannelDialogData after = before;
    after.topic = "hello there";
    after.bans.pop_back();
    apply_channel_dialog(c, before, after);
    EXPECT_EQ(sent(), (std::vector<std::string>{"TOPIC #c :hello there", "MODE #c -b e!*@*"}));
}

// The WHOIS replies for the looked-up nick are collected into one UserInfo instead of printed;
// "Bob" looked up matches replies for "bob", so nicks compare ignoring case.
TEST_F(DialogCommands, UwhoFillsUserInfoInsteadOfStatus) {
    run("/uwho Bob");
    EXPECT_EQ(texts(), std::vector<std::string>{"* Looking up Bob user info..."});
    EXPECT_EQ(sent(), std::vector<std::string>{"WHOIS Bob"});

    shown_from = ui().shown.size();
    feed(":irc.example.net 311 me bob ~bob pc.example.com * :Bob Example");
    feed(":irc.example.net 319 me bob :@#orlo #x");
    feed(":irc.example.net 312 me bob irc.example.net :Test server");
    feed(":irc.example.net 313 me bob :is an IRC operator");
    feed(":irc.example.net 301 me bob :gone fishing");
    feed(":irc.example.net 317 me bob 3725 1000000000 :seconds idle, signon time");
    // A 311 for another nick is not collected and prints as usual.
    feed(":irc.example.net 311 me carol ~c host.example * :Carol"); // not the looked-up nick
    feed(":irc.example.net 318 me bob :End of WHOIS list");
    EXPECT_EQ(texts(), std::vector<std::string>{"carol is ~c@host.example * Carol"});

    ASSERT_EQ(ui().user_infos.size(), 1u);
    UserInfo want;
    // address joins user and host with @; server joins name and description; 313 becomes the fixed
    // text "IRC Operator"; idle joins the converted seconds and the signon time.
    want.nick = "bob";
    want.address = "~bob@pc.example.com";
    want.name = "Bob Example";
    want.server = "irc.example.net Test server";
    want.oper = "IRC Operator";
    want.idle = convertseconds("3725", false) + ", signed on " + extracttime("1000000000");
    want.channels = "@#orlo #x";
    want.away = "gone fishing";
    EXPECT_EQ(ui().user_infos[0], want);

    // The look-up is over: a whois prints again.
    shown_from = ui().shown.size();
    // After 318 closed the look-up, a later 318 prints instead of opening another UserInfo.
    feed(":irc.example.net 318 me bob :End of WHOIS list");
    EXPECT_EQ(texts(), std::vector<std::string>{"End of WHOIS list"});
}

TEST_F(DialogCommands, UwhoOfAMissingNick) {
    // /abook sends WHOIS with the server before the nick.
    run("/abook ghost irc.example.net");
    EXPECT_EQ(sent(), std::vector<std::string>{"WHOIS irc.example.net ghost"});
    shown_from = ui().shown.size();
    // A 401 for the nick prints nothing and gives a UserInfo marked no_such_user, which
    // user_info_lines shows as one line.
    feed(":irc.example.net 401 me ghost :No such nick or channel name");
    EXPECT_EQ(texts(), std::vector<std::string>{});
    ASSERT_EQ(ui().user_infos.size(), 1u);
    EXPECT_TRUE(ui().user_infos[0].no_such_user);
    EXPECT_EQ(user_info_lines(ui().user_infos[0]), std::vector<std::string>{"No such user on IRC"});

    run("/uwho");
    EXPECT_EQ(texts(), std::vector<std::string>{"* /uwho: insufficient parameters"});
}

// The loop builds at least 300 bytes of channel names; the result is cut at the first space at or
// after byte 200, "... (too many)" is added, and it stays within 256 bytes.
TEST_F(DialogCommands, UserInfoChannelsAreCut) {
    run("/uwho bob");
    std::string channels;
    while (channels.size() < 300) channels += "#chan" + std::to_string(channels.size()) + " ";
    feed(":irc.example.net 319 me bob :" + channels);
    feed(":irc.example.net 318 me bob :End of WHOIS list");
    ASSERT_EQ(ui().user_infos.size(), 1u);
    const std::string& got = ui().user_infos[0].channels;
    EXPECT_LE(got.size(), 256u);
    EXPECT_EQ(got, channels.substr(0, channels.find(' ', 200)) + "... (too many)");
}

// With words given, /list sends LIST with them unchanged and opens no dialog.
TEST_F(DialogCommands, ListWithWordsGoesStraightToTheServer) {
    run("/list #orlo*,#x >3");
    EXPECT_EQ(sent(), std::vector<std::string>{"LIST #orlo*,#x >3"});
    EXPECT_TRUE(ui().list_dialogs.empty());
}

// Without words, /list sends nothing and opens a dialog whose minimum comes from
// c.settings.listmin; the maximum shown is 999.
TEST_F(DialogCommands, ListOptionsAreKeptAndFilterTheListing) {
    c.settings.listmin = 2;
    run("/list");
    EXPECT_EQ(sent(), std::vector<std::string>{});
    ASSERT_EQ(ui().list_dialogs.size(), 1u);
    ListDialogData options = ui().list_dialogs[0];
    EXPECT_EQ(options.min_users, 2);
    EXPECT_EQ(options.max_users, 999);

    options.min_users = 1;
    options.include = "Orlo Linux";
    options.exclude = "spam";
    options.match_topics = true;
    // start_channels_list sends a bare LIST; the options filter the 322 replies as they arrive.
    start_channels_list(c, options);
    EXPECT_EQ(sent(), std::vector<std::string>{"LIST"});

    feed(":irc.example.net 321 me Channel :Users  Name");
    feed(":irc.example.net 322 me #orlo 5 :about the client");
    // "Orlo Linux" keeps a channel whose name or topic (match_topics) holds either word, ignoring
    // case: #orlo by name, #chat by its topic.
    feed(":irc.example.net 322 me #chat 9 :all things linux");
    // #linux matches "linux" but its topic holds the excluded "spam"; #other matches no word.
    feed(":irc.example.net 322 me #linux 9 :spam and more");
    feed(":irc.example.net 322 me #other 9 :nothing");
    feed(":irc.example.net 323 me :End of LIST");
    const WindowRecord* list = c.windows.exists("Channels List");
    ASSERT_NE(list, nullptr);
    std::vector<std::string> rows;
    for (const DisplayLine& row : list->items) rows.push_back(row.text);
    // Rows are in name order, not arrival order, each a leading space then name, users and topic
    // split by tabs.
    EXPECT_EQ(rows, (std::vector<std::string>{" #chat\t9\tall things linux", " #orlo\t5\tabout the client"}));

    // The next dialog starts from what was chosen, also after a reload.
    run("/list");
    ASSERT_EQ(ui().list_dialogs.size(), 2u);
    EXPECT_EQ(ui().list_dialogs[1], options);
    const FileRead ini = read_text_file(c.paths.szINI);
    EXPECT_NE(ini.content.find("include Orlo Linux"), std::string::npos) << ini.content;
    EXPECT_NE(ini.content.find("exclude spam"), std::string::npos) << ini.content;
}

} // namespace
} // namespace orlo::test
