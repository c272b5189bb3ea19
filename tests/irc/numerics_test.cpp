// Numeric replies: logon progress, server type, MOTD, NAMES, the channels
// list, the default output, and the duration and time texts.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "irc/number_internal.h"
#include "irc/parser.h"
#include "irc/time_text.h"
#include "remote/events.h"
#include "support/loopback_link.h"
#include "support/test_client.h"

namespace orlo {
namespace {

using test::kStatus;

// Feeds single server lines through parseline on a test client, then checks what reached the
// recording UI, the loopback link and the client's state. The table cases compare the
// status-window output of one numeric each, with texts and st flattening every shown entry to
// "window|text". The named tests cover logon steps (nick collision, end of MOTD, welcome host,
// bounce), NAMES and LIST handling, raw-event hooks and nested line handling, and the duration and
// time helpers. Each test builds its own IrcTestClient, so client state never carries from one
// test to the next.
std::vector<std::string> texts(const test::IrcTestClient& client) {
    std::vector<std::string> out;
    for (const test::Shown& s : client.ui.shown) out.push_back(s.window + "|" + s.text);
    return out;
}

// Builds an expected entry in the same "window|text" form that texts() produces, so st("a b")
// equals kStatus followed by "|a b".
std::string st(const std::string& text) { return std::string(kStatus) + "|" + text; }

// Adds a channel record and then gives it a new handle from client.c.windows. It returns the
// stored record by reference, so tests can read its items and topic after lines are parsed.
WindowRecord& open_numeric_channel(test::IrcTestClient& client, const std::string& name) {
    WindowRecord& w = client.add_channel(name);
    w.hwnd = client.c.windows.new_handle();
    return w;
}

// Flattens a window's list rows into (text, value) pairs. For NAMES rows the value is the rank the
// tests compare, so "@carol" is stored as {"carol", 3}.
std::vector<std::pair<std::string, std::uint32_t>> nicks(const WindowRecord& w) {
    std::vector<std::pair<std::string, std::uint32_t>> out;
    for (const DisplayLine& row : w.items) out.emplace_back(row.text, row.value);
    return out;
}

// One table row: a server line and the status-window texts it should show, in order. An empty list
// means the numeric must show nothing at all.
struct NumericShowCase {
    const char* name;
    std::string line;
    std::vector<std::string> expected; // status window texts, "-" separators
};

// Lets gtest print a failing case as its raw line instead of a byte dump of the struct.
void PrintTo(const NumericShowCase& t, std::ostream* os) { *os << t.line; }

// A "-" entry stands for a separator line. In the 317 row, 65 idle seconds become "1min 5secs"
// through the same wording tested under TimeText. The sign-on date is compared through extracttime
// itself, so the row does not depend on the time zone.
const NumericShowCase kNumericShowCases[] = {
    {"unlisted numeric prints its parameters", ":irc.x.net 999 me a b :c d", {st("a b c d")}},
    {"text numeric prints the trailing text", ":irc.x.net 251 me :There are 5 users", {st("-"), st("There are 5 users")}},
    {"separators before and after", ":irc.x.net 381 me :You are oper", {st("-"), st("You are oper"), st("-")}},
    {"stats end prints from the fourth token", ":irc.x.net 219 me L :End of STATS", {st("End of STATS"), st("-")}},
    {"stats block opens with a separator", ":irc.x.net 211 me a b", {st("-"), st("a b")}},
    {"own user modes print from the nick", ":irc.x.net 221 me +iw", {st("-"), st("me +iw"), st("-")}},
    {"away reply", ":irc.x.net 301 me bob :gone fishing", {st("-"), st("bob is away: gone fishing"), st("-")}},
    {"whois user", ":irc.x.net 311 me bob ~b host.net * :Bob B", {st("-"), st("bob is ~b@host.net * Bob B")}},
    {"whowas user", ":irc.x.net 314 me bob ~b host.net * :Bob B", {st("-"), st("bob was ~b@host.net * Bob B")}},
    {"whois server", ":irc.x.net 312 me bob irc.y.net :Somewhere", {st("bob using irc.y.net Somewhere")}},
    {"whois idle with sign-on", ":irc.x.net 317 me bob 65 1000000000 :seconds idle",
     {st("bob has been idle 1min 5secs, signed on " + extracttime("1000000000"))}},
    {"whois idle without sign-on", ":irc.x.net 317 me bob 1 :seconds idle", {st("bob has been idle 1 second")}},
    {"whois channels", ":irc.x.net 319 me bob :@#a #b", {st("bob on @#a #b")}},
    {"who entry", ":irc.x.net 352 me #a ~b host.net irc.x.net bob H@ :0 Bob B",
     {st("-"), st("#a bob H@ ~b@host.net :0 Bob B")}},
    {"ison empty", ":irc.x.net 303 me :", {st("-"), st("ison: no such user"), st("-")}},
    {"ison with nicks", ":irc.x.net 303 me :bob carol", {st("-"), st("ison: bob carol"), st("-")}},
    {"invite confirmation", ":irc.x.net 341 me bob #a", {st("-"), st("bob has been invited to #a"), st("-")}},
    {"join refused when full", ":irc.x.net 471 me #a :Cannot join", {st("-"), st("#a can't join channel (it's full)"), st("-")}},
    {"join refused for a key", ":irc.x.net 475 me #a :Bad key",
     {st("-"), st("#a can't join channel (requires the correct key)"), st("-")}},
    {"creation time", ":irc.x.net 329 me #a 1000000000", {st("#a created on " + extracttime("1000000000"))}},
    {"creation time without a number is ignored", ":irc.x.net 329 me #a", {}},
    {"channel URL is not printed", ":irc.x.net 328 me #a :http://x.example", {}},
    {"nick collision shows parameters", ":irc.x.net 433 me other :Nickname in use",
     {st("-"), st("other Nickname in use"), st("-")}},
    {"436 prints only a separator", ":irc.x.net 436 me bob :collision", {st("-")}},
    {"feature list is shown, not followed", ":irc.x.net 005 me PREFIX=(ov)@+ NETWORK=x.net :are supported",
     {st("-"), st("PREFIX=(ov)@+ NETWORK=x.net are supported"), st("-")}},
};

// Parameterised over kNumericShowCases and holds no state of its own; each case gets a fresh
// client in the test body.
class NumericShowTable : public ::testing::TestWithParam<NumericShowCase> {};

// Compares every shown entry including its window name, so a text sent to any window other than
// the status window also fails the case.
TEST_P(NumericShowTable, StatusWindow) {
    test::IrcTestClient client;
    parseline(client.c, GetParam().line);
    EXPECT_EQ(texts(client), GetParam().expected);
}

// test::case_name turns each row's description into the generated test name.
INSTANTIATE_TEST_SUITE_P(Numerics, NumericShowTable, ::testing::ValuesIn(kNumericShowCases),
                         [](const auto& info) { return test::case_name(info.param.name); });

// Token slots past a short line's end still point into the previous line.
TEST(Numerics, ShortReplyAfterALongLineShowsNothingStale) {
    test::IrcTestClient client;
    // This line fills token slots up to seven parameters deep with the letters a to g, which the
    // short lines below must not reuse.
    parseline(client.c, ":irc.x.net 999 me a b c d e :f g");
    // Clears the shown entries so only output from the short lines is checked.
    client.ui.shown.clear();
    // Each short line ends before the parameters its numeric normally reads: 001 and 251 have no
    // target, and 219 and 353 stop at the nick.
    for (const char* line : {":irc.x.net 001", ":irc.x.net 251", ":irc.x.net 219 me", ":irc.x.net 353 me"})
        parseline(client.c, line);
    // Any letter from a to g in a shown text would mean a token from the first line was printed
    // again.
    for (const test::Shown& s : client.ui.shown) EXPECT_EQ(s.text.find_first_of("abcdefg"), std::string::npos) << s.text;
}

TEST(Numerics, ServerTypeFromVersion) {
    struct Case {
        const char* version;
        const char* server;
        int type;
    };
    // The expected flags follow the rows: dal4.4.10 lacks kServerOpMsg while dal4.4.11, DAL4.5 and
    // dal5 have it, and the letter case of the prefix does not matter. u2.10.04 adds kServerOpMsg
    // where u2.9.32 does not. An empty version still gives kServerU for the us.undernet.org server
    // name, while "dal" and "unreal3.2" give nothing.
    const Case cases[] = {
        {"u2.10.04", "irc.x.net", kServerU | kServerOpMsg}, {"dal4.4.11", "irc.x.net", kServerDal | kServerOpMsg},
        {"2.9.5", "irc.x.net", 0},                          {"dal4.4.10", "irc.x.net", kServerDal},
        {"DAL4.5", "irc.x.net", kServerDal | kServerOpMsg},  {"u2.9.32", "irc.x.net", kServerU},
        {"dal5", "irc.x.net", kServerDal | kServerOpMsg},    {"unreal3.2", "irc.x.net", 0},
        {"", "us.undernet.org", kServerU},                  {"dal", "irc.x.net", 0},
    };
    for (const Case& t : cases) EXPECT_EQ(numerics::servertype_of(t.version, t.server), t.type) << t.version;
    test::IrcTestClient client;
    // The same detection runs on a 004 reply, taking the version from the parameter after the
    // server name (u2.10.04), and stores the result in c.numerics.servertype.
    parseline(client.c, ":irc.x.net 004 me irc.x.net u2.10.04 iow biklmnopstv");
    EXPECT_EQ(client.c.numerics.servertype, kServerU | kServerOpMsg);
}

TEST(Numerics, NickCollisionDuringLogonTriesTheAlternateOnce) {
    // Records edit-line changes as "window|text" and counts beeps, so the test can see when the
    // client stops retrying and hands the nick to the user.
    struct EditUi : test::RecordingUi {
        void edit_text_changed(const WindowRecord& w, std::string_view t) override {
            edits.push_back(w.name + "|" + std::string(t));
        }
        void beep() override { ++beeps; }
        std::vector<std::string> edits;
        int beeps = 0;
    };
    test::IrcTestClient base;
    EditUi ui;
    // Built directly on the base client's loop and directory, so this client reports to EditUi
    // instead of the recording UI.
    Client c{base.loop, ui, base.dir.path()};
    // Two nicks: the primary and one alternate, indexed by server.wnick.
    c.settings.szNickName = {"me", "me_"};
    test::LoopbackLink link(c);
    ASSERT_TRUE(link.connected());
    // Puts the client in the logging-on state in which the first collision is answered.
    c.server.LoggingNick = true;
    parseline(c, ":irc.x.net 433 * me :Nickname is already in use");
    // The first refusal moves wnick to 1 and sends the alternate nick at once, leaving the edit
    // line alone.
    EXPECT_EQ(c.server.wnick, 1);
    EXPECT_EQ(link.received(), "NICK :me_\n");
    EXPECT_TRUE(ui.edits.empty());
    // Once the alternate is refused too, the client presets "/nick " in the status edit line,
    // beeps once and sets NickError.
    parseline(c, ":irc.x.net 433 * me_ :Nickname is already in use");
    EXPECT_EQ(ui.edits, (std::vector<std::string>{std::string(kStatus) + "|/nick "}));
    // Put into the edit line once, not restored after every line.
    EXPECT_EQ(c.status_window()->editpreset, "");
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_TRUE(c.server.NickError);
    // Once the nick was refused for good, later refusals only print.
    parseline(c, ":irc.x.net 433 * me_ :Nickname is already in use");
    // Still a single edit-line change after the third refusal.
    EXPECT_EQ(ui.edits.size(), 1u);
}

TEST(Numerics, EndOfMotdCompletesLogonOnce) {
    test::IrcTestClient client;
    Client& c = client.c;
    test::LoopbackLink link(c);
    ASSERT_TRUE(link.connected());
    int performs = 0;
    // Counts calls of the perform hook instead of running a perform list.
    c.numerics.hooks.run_perform = [&](Client&) { ++performs; };
    // With invmode set, the end of the MOTD sends MODE me +i ahead of the stored join.
    c.settings.invmode = 1;
    c.server.FirstMOTD = 1;
    c.server.LoggingNick = true;
    // The stored join list is sent as one JOIN with its keys, then cleared.
    c.server.joinstr = "#a,#b key";
    parseline(c, ":irc.x.net 376 me :End of MOTD");
    // Order on the link: the user mode first, then the join.
    EXPECT_EQ(link.received(), "MODE me +i\nJOIN #a,#b key\n");
    EXPECT_EQ(performs, 1);
    // Together with LoggingNick, these show that logon is finished, which keeps the next MOTD end
    // from running the perform hook again.
    EXPECT_EQ(c.server.FirstMOTD, 0);
    EXPECT_FALSE(c.server.LoggingNick);
    EXPECT_TRUE(c.server.joinstr.empty());
    // 422 also ends an MOTD, but with FirstMOTD already cleared by 376 the perform hook does not
    // run a second time.
    parseline(c, ":irc.x.net 422 me :MOTD File is missing");
    EXPECT_EQ(performs, 1);
}

TEST(Numerics, SkippedMotdShowsOnlyItsTitle) {
    test::IrcTestClient client;
    // smotd together with FirstMOTD drops the body of the first MOTD.
    client.c.settings.smotd = 1;
    client.c.server.FirstMOTD = 1;
    for (const char* line : {":irc.x.net 375 me :- irc.x.net Message of the Day -", ":irc.x.net 372 me :- hello",
                             ":irc.x.net 376 me :End of MOTD"})
        parseline(client.c, line);
    // After logon the option no longer applies.
    parseline(client.c, ":irc.x.net 372 me :- later");
    // The 375 title is shown as "Message of the Day" and the first 372 line is missing. The 372
    // that follows 376 prints because FirstMOTD was cleared by then.
    EXPECT_EQ(texts(client), (std::vector<std::string>{st("-"), st("Message of the Day"), st("End of MOTD"), st("-"),
                                                       st("- later")}));
}

TEST(Numerics, WelcomeTakesTheOwnHostOrAsksForIt) {
    test::IrcTestClient client;
    Client& c = client.c;
    test::LoopbackLink link(c);
    ASSERT_TRUE(link.connected());
    // With ipmethod set to 1, the welcome text's trailing nick!user@host supplies szLocalHost.
    c.settings.ipmethod = 1;
    c.server.LoggingNick = true;
    // The part after "@" becomes szLocalHost ("host.example.net"), and the 001 also ends
    // LoggingNick.
    parseline(c, ":irc.x.net 001 me :Welcome to the network me!~me@host.example.net");
    EXPECT_EQ(c.settings.szLocalHost, "host.example.net");
    EXPECT_FALSE(c.server.LoggingNick);
    // A localhost address is not taken. The client asks for its address with USERHOST and sets
    // FirstUserHost to wait for the reply.
    parseline(c, ":irc.x.net 001 me :Welcome me!~me@localhost");
    EXPECT_TRUE(c.server.FirstUserHost);
    EXPECT_EQ(link.received(), "USERHOST me\r\n");
    parseline(c, ":irc.x.net 302 me :me=+~me@10.0.0.7");
    EXPECT_EQ(c.settings.szLocalHost, "10.0.0.7");
    EXPECT_FALSE(c.server.FirstUserHost);
}

TEST(Numerics, BounceRedirectsOnlyForTheOldForm) {
    test::IrcTestClient client;
    Client& c = client.c;
    // Port used when the redirect has no number in the port place.
    c.settings.defport = 6667;
    // Reads the current connect target as "host:port".
    const auto target = [&] { return c.server.target.szHostName + ":" + std::to_string(c.server.target.Port); };
    c.server.target = ServerTarget{};
    c.server.target.szHostName = "irc.x.net";
    c.server.target.Port = 6660;
    test::LoopbackLink link(c);
    ASSERT_TRUE(link.connected());
    // A 005 feature list is not a redirect: the socket stays open, the target is unchanged and no
    // connect timer starts.
    parseline(c, ":irc.x.net 005 me CHANTYPES=# NETWORK=x.net :are supported by this server");
    EXPECT_TRUE(c.server.has_socket());
    EXPECT_EQ(target(), "irc.x.net:6660");
    EXPECT_FALSE(timer_running(c, kTimerConnect));
    // The form "Try <port> <host>," closes the connection, retargets the client and starts the
    // connect timer.
    parseline(c, ":irc.x.net 005 me :Try 7000 irc.other.net, port");
    EXPECT_FALSE(c.server.has_socket()); // the connection ended first
    // The comma after the host word is not part of the stored host name.
    EXPECT_EQ(target(), "irc.other.net:7000");
    EXPECT_TRUE(timer_running(c, kTimerConnect));
    // Here the port place holds "server", not a number, so the port falls back to defport 6667
    // while the next word still gives the host.
    parseline(c, ":irc.x.net 005 me :Try server irc.third.net, port 6669");
    EXPECT_EQ(target(), "irc.third.net:6667");
}

TEST(Numerics, NamesSplitOverTwoLinesFillOneListAndANewReplyStartsAfresh) {
    test::IrcTestClient client;
    WindowRecord& a = open_numeric_channel(client, "#a");
    // PREFIX sets the rank characters to ~&@%+ and the first CHANMODES group sets the list modes
    // to beI, before the NAMES lines arrive.
    parseline(client.c, ":irc.x.net 005 me PREFIX=(qaohv)~&@%+ CHANMODES=beI,k,l,imnpst :are supported");
    EXPECT_EQ(client.c.chan.features.prefix_chars, "~&@%+");
    EXPECT_EQ(client.c.chan.features.list_modes, "beI");
    // Two 353 lines for the same channel add to one list until the 366 arrives.
    parseline(client.c, ":irc.x.net 353 me = #a :Bob @carol +dave");
    parseline(client.c, ":irc.x.net 353 me = #a :alice ~&erin %fred");
    parseline(client.c, ":irc.x.net 366 me #a :End of NAMES");
    using Rows = std::vector<std::pair<std::string, std::uint32_t>>;
    // Rows sort by rank, highest first, then by name without regard to case. carol (@) and erin
    // (~&) rank 3, dave (+) and fred (%) rank 2, and alice and Bob rank 1 with alice first.
    EXPECT_EQ(nicks(a), (Rows{{"carol", 3}, {"erin", 3}, {"dave", 2}, {"fred", 2}, {"alice", 1}, {"Bob", 1}}));
    // A 353 after the 366 starts a new reply, so the list is replaced rather than extended.
    parseline(client.c, ":irc.x.net 353 me = #a :zed");
    EXPECT_EQ(nicks(a), (Rows{{"zed", 1}}));
}

TEST(Numerics, NamesRejectOverlongNamesAndChannels) {
    test::IrcTestClient client;
    WindowRecord& a = open_numeric_channel(client, "#a");
    // The 100-character name and the lone "@" give no rows; the 99-character name and "ok" do.
    parseline(client.c, ":irc.x.net 353 me = #a :" + std::string(100, 'n') + " @ ok " + std::string(99, 'm'));
    using Rows = std::vector<std::pair<std::string, std::uint32_t>>;
    EXPECT_EQ(nicks(a), (Rows{{std::string(99, 'm'), 1}, {"ok", 1}}));
    // A 96-character channel name: its 353 fills nothing and shows nothing, even though its window
    // is open.
    const std::string long_channel = "#" + std::string(95, 'c');
    open_numeric_channel(client, long_channel);
    client.ui.shown.clear();
    parseline(client.c, ":irc.x.net 353 me = " + long_channel + " :x");
    EXPECT_TRUE(client.c.windows.exists(long_channel)->items.empty());
    EXPECT_TRUE(client.ui.shown.empty());
}

TEST(Numerics, ChannelsListFiltersAndWritesTheListFile) {
    test::IrcTestClient client;
    Client& c = client.c;
    // Only channels with 5 to 100 users pass, so #small with 3 users is dropped.
    c.settings.listmin = 5;
    c.settings.listmax = 100;
    // With hnanc set, #_odd is dropped even though its user count is in range.
    c.settings.hnanc = 1;
    c.listing.options.list_file = true;
    // Drops #warez, whose name holds this exclude word.
    c.listing.options.exclude = {"warez"};
    // Also dropped: "x", which has no channel prefix; "#", which is too short; and a 322 with no
    // parameters.
    for (const char* line : {":irc.x.net 321 me Channel :Users Name", ":irc.x.net 322 me #big 50 :Big topic",
                             ":irc.x.net 322 me #small 3 :too few", ":irc.x.net 322 me #_odd 10 :not alnum",
                             ":irc.x.net 322 me #warez 10 :excluded", ":irc.x.net 322 me #abc 7",
                             ":irc.x.net 322 me x 10 :not a channel", ":irc.x.net 322 me # 10 :too short",
                             ":irc.x.net 322 me", ":irc.x.net 323 me :End of LIST"})
        parseline(c, line);
    // Accepted rows go to the list window found through listwin.
    WindowRecord* w = c.windows.findhwnd(c.windows.listwin);
    ASSERT_NE(w, nullptr);
    std::vector<std::string> rows;
    for (const DisplayLine& row : w->items) rows.push_back(row.text);
    // The window rows are sorted by name, start with a blank and separate fields with tabs. A
    // channel without a topic gets no third field.
    EXPECT_EQ(rows, (std::vector<std::string>{" #abc\t7", " #big\t50\tBig topic"}));
    EXPECT_FALSE(c.listing.InListing);
    EXPECT_EQ(c.listing.shown, 2);
    std::ifstream file(c.paths.szPATH + "channels.txt");
    const std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The file keeps arrival order and separates fields with spaces, unlike the sorted window
    // rows.
    EXPECT_EQ(written, "#big 50 Big topic\n#abc 7\n");
    // Only the 323 end line and its separator reach the status window; the 321 header and the
    // accepted 322 lines print nothing there.
    EXPECT_EQ(texts(client), (std::vector<std::string>{st("End of LIST"), st("-")}));
}

TEST(Numerics, RawEventHaltsTheDefaultOutput) {
    test::IrcTestClient client;
    // With lfr set, each numeric is passed to events.run as a raw event before its default output.
    client.c.settings.lfr = 1;
    std::vector<std::string> raws;
    client.c.events.run = [&](Client&, const ParsedLine&, std::string_view event, int type) {
        EXPECT_EQ(type, kEventRaw);
        raws.emplace_back(event);
        // Halting 999 suppresses its output, while 998 is allowed and prints.
        return event == "999" ? kEventHalted : kEventAllowed;
    };
    parseline(client.c, ":irc.x.net 999 me hidden");
    parseline(client.c, ":irc.x.net 998 me shown");
    EXPECT_EQ(raws, (std::vector<std::string>{"999", "998"}));
    EXPECT_EQ(texts(client), (std::vector<std::string>{st("shown")}));
}

// A script run by the raw event makes the client handle other lines before
// the numeric prints its own words: each line comes out whole, in its own
// colour, indent and wrap, and the send path is back to answering the outer
// sender afterwards.
TEST(Numerics, LineHandledInsideAnEventLeavesTheOuterLineIntact) {
    test::IrcTestClient client;
    Client& c = client.c;
    c.settings.lfr = 1;
    open_numeric_channel(client, "#abc");
    std::string reply_sender_after;
    // On the 353 the handler parses two other lines before returning, then records reply_to. At
    // that point reply_to must already name the outer sender again.
    c.events.run = [&](Client& c, const ParsedLine&, std::string_view event, int) {
        if (event == "353") {
            parseline(c, "ERROR :Closing Link: inner");
            parseline(c, ":irc.x.net 998 me inner words");
            reply_sender_after = c.send.reply_to.nick + "!" + c.send.reply_to.userhost;
        }
        return kEventAllowed;
    };
    parseline(c, ":outer!o@outer.net 353 me = #abc :@alice bob");

    const std::string sep = test::kSeparator;
    // The inner lines print whole, each with its own separators and colour, and the outer NAMES
    // text comes last, still in NORMAL.
    EXPECT_EQ(client.ui.shown, (std::vector<test::Shown>{
                                   {kStatus, sep, c.colours.INFO},
                                   {kStatus, "Closing Link: inner", c.colours.INFO2},
                                   {kStatus, sep, c.colours.INFO},
                                   {kStatus, "inner words", c.colours.NORMAL},
                                   {kStatus, sep, c.colours.INFO},
                                   {kStatus, "#abc @alice bob", c.colours.NORMAL},
                               }));
    // Indent and character wrap limit of each printed text.
    std::map<std::string, std::pair<std::uint32_t, std::uint32_t>> styles;
    // Keyed by text, so the indent and wrap of each printed line can be looked up by its content.
    for (const DisplayLine& line : c.status_window()->lines) styles[line.text] = {line.indent, line.wrapchars};
    const auto style = [](std::uint32_t indent, int wrap) { return std::pair{indent, static_cast<std::uint32_t>(wrap)}; };
    EXPECT_EQ(styles["Closing Link: inner"], style(0, 0));
    EXPECT_EQ(styles["inner words"], style(0, kDefaultWrapChars));
    // Indent 5 matches the width of "#abc " (four characters plus the blank).
    EXPECT_EQ(styles["#abc @alice bob"], style(5, 0)) << "names align under the channel name";
    EXPECT_EQ(reply_sender_after, "outer!o@outer.net");
    // After the outer line finishes, reply_to is emptied.
    EXPECT_TRUE(c.send.reply_to.nick.empty()) << "no line is being handled";
}

TEST(Numerics, TopicRepliesStoreTopicAndSeparateLines) {
    test::IrcTestClient client;
    WindowRecord& a = open_numeric_channel(client, "#a");
    // A 300-character topic is shown whole but stored cut to 246 characters.
    parseline(client.c, ":irc.x.net 332 me #a :" + std::string(300, 't'));
    // The 333 prints who set the topic and when, with the timestamp formatted by extracttime.
    parseline(client.c, ":irc.x.net 333 me #a bob 1000000000");
    EXPECT_EQ(a.topic, std::string(246, 't'));
    EXPECT_EQ(texts(client), (std::vector<std::string>{st("-"), st("#a " + std::string(300, 't')),
                                                       st("#a topic set by bob on " + extracttime("1000000000")),
                                                       st("-")}));
}

TEST(TimeText, Convertseconds) {
    struct Case {
        unsigned long seconds;
        bool clock;
        const char* text;
    };
    // Under a minute the word is spelled out ("1 second"); from a minute up the units are
    // abbreviated and take a plural "s" unless the value is 1. A zero minutes part is left out
    // while seconds always show, so 3600 gives "1hr 0secs". The clock form pads to two digits and
    // does not cap the hours, so 360000 gives 100:00:00.
    const Case cases[] = {
        {0, false, "0 seconds"},         {1, false, "1 second"},       {5, false, "5 seconds"},
        {60, false, "1min 0secs"},       {61, false, "1min 1sec"},     {3600, false, "1hr 0secs"},
        {7322, false, "2hrs 2mins 2secs"}, {3725, true, "01:02:05"},   {360000, true, "100:00:00"},
    };
    for (const Case& t : cases) EXPECT_EQ(convertseconds(t.seconds, t.clock), t.text) << t.seconds;
    // The string overload reads the leading number and ignores the rest, so "90 trailing" is 90
    // seconds, and text that is not a number reads as 0.
    EXPECT_EQ(convertseconds("90 trailing", false), "1min 30secs");
    EXPECT_EQ(convertseconds("x", false), "0 seconds");
    // A value too large for unsigned long still gives some text.
    EXPECT_EQ(convertseconds("99999999999999999999999", true).empty(), false);
}

TEST(TimeText, ExtracttimeHasNoYear) {
    // Fixes the time zone so the expected texts do not depend on the machine; it is cleared again
    // at the end of the test.
    setenv("TZ", "UTC", 1);
    EXPECT_EQ(extracttime("1000000000"), "Sun Sep  9 01:46:40");
    EXPECT_EQ(extracttime("0"), "Thu Jan  1 00:00:00");
    // Unparsable input reads as 0, the same as the epoch.
    EXPECT_EQ(extracttime("junk"), "Thu Jan  1 00:00:00");
    // A value too large to parse still gives some text.
    EXPECT_FALSE(extracttime("99999999999999999999").empty());
    unsetenv("TZ");
}

} // namespace
} // namespace orlo
