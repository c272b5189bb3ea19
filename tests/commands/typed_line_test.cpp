// Typed lines through the dispatcher: what reaches the server and what is
// shown, for plain text, literal and evaluated commands, raw fall-through
// and the messaging commands.
#include <string>
#include <vector>

#include "commands/command_fixture.h"
#include "core/client.h"
#include "input/edit_line.h"
#include "irc/nick_list.h"

namespace orlo::test {
namespace {

// One typed line, the window it is typed in, and the expected sent lines and shown window/text
// pairs; colours are not compared here.
struct TypedCase {
    std::string description;
    std::string window; // where the line is typed
    std::string line;
    std::vector<std::string> sent;
    std::vector<std::pair<std::string, std::string>> shown; // window, text
};

// Lets gtest print a failing case by its description.
std::ostream& operator<<(std::ostream& os, const TypedCase& tc) { return os << tc.description; }

class TypedLine : public CommandTest, public ::testing::WithParamInterface<TypedCase> {
protected:
    // Opens a channel and a query. pom at 0 makes own text show with a "> " prefix, and the
    // evaluator turns "$me" into the first stored nick.
    TypedLine() {
        open("#orlo", WindowKind::Channel);
        open("bob", WindowKind::Query);
        c.settings.pom = 0;
        // A stand-in evaluator: "$me" is the own nick.
        c.script.evaluate = [](Client& cl, CommandRun&, std::vector<std::string>& tokens, bool&) {
            for (auto& tk : tokens)
                if (tk == "$me") tk = cl.settings.szNickName[0];
            return true;
        };
    }
};

// Sent lines and shown pairs must match in both content and order.
TEST_P(TypedLine, SendsAndShows) {
    const TypedCase& tc = GetParam();
    // "status" selects the status window; any other name must be an open window.
    WindowRecord* w = tc.window == "status" ? &status() : c.windows.exists(tc.window);
    ASSERT_NE(w, nullptr);
    run(tc.line, w);
    EXPECT_EQ(sent(), tc.sent);
    std::vector<std::pair<std::string, std::string>> got;
    for (const auto& s : shown()) got.emplace_back(s.window, s.text);
    EXPECT_EQ(got, tc.shown);
}

// CTCP payloads are framed by this byte on both sides.
const std::string ctcp = "\x01";

// The cases show: a single slash runs its line literally while a double slash evaluates it and
// splits at "|"; an unknown command word goes to the server uppercased; free text for kick, topic,
// away, part and quit is sent as a trailing parameter after a colon; a leading dot sends with no
// echo; /msg echoes in an open query for the nick, or else in the current window; and /join for an
// open channel sends nothing.
INSTANTIATE_TEST_SUITE_P(
    Dispatcher, TypedLine,
    ::testing::Values(
        TypedCase{"plain text to the channel", "#orlo", "hello there", {"PRIVMSG #orlo :hello there"},
                  {{"#orlo", "> hello there"}}},
        TypedCase{"plain text to a query", "bob", "hi bob", {"PRIVMSG bob :hi bob"}, {{"bob", "> hi bob"}}},
        TypedCase{"plain text in status", "status", "hello", {}, {{kStatus, "*** You're not on a channel"}}},
        TypedCase{"one slash is literal", "#orlo", "/echo $me", {}, {{"#orlo", "$me"}}},
        TypedCase{"two slashes evaluate", "#orlo", "//echo $me", {}, {{"#orlo", "me"}}},
        TypedCase{"separator literal when typed", "#orlo", "/echo a | echo b", {}, {{"#orlo", "a | echo b"}}},
        TypedCase{"separator splits after two slashes", "#orlo", "//echo a | echo b", {},
                  {{"#orlo", "a"}, {"#orlo", "b"}}},
        TypedCase{"unknown word goes raw", "status", "/whowas someone", {"WHOWAS someone"}, {}},
        TypedCase{"kick reason is trailing", "#orlo", "/kick #orlo bob you are out", {"KICK #orlo bob :you are out"}, {}},
        TypedCase{"topic text is trailing", "#orlo", "/topic #orlo new topic here", {"TOPIC #orlo :new topic here"}, {}},
        TypedCase{"away message is trailing", "status", "/away gone to lunch", {"AWAY :gone to lunch"}, {}},
        TypedCase{"mode takes no colon", "#orlo", "/mode #orlo +o bob", {"MODE #orlo +o bob"}, {}},
        TypedCase{"leading dot is quiet", "#orlo", "/.msg carol hi", {"PRIVMSG carol :hi"}, {}},
        TypedCase{"msg echoes where no window", "#orlo", "/msg carol hi", {"PRIVMSG carol :hi"},
                  {{"#orlo", "-> *carol* hi"}}},
        TypedCase{"msg echoes in the open query", "#orlo", "/msg bob hi", {"PRIVMSG bob :hi"}, {{"bob", "> hi"}}},
        TypedCase{"msg without text", "#orlo", "/msg carol", {}, {{"#orlo", "* /msg: no message specified"}}},
        TypedCase{"msg to a chat nick", "#orlo", "/msg =carol hi", {}, {{"#orlo", "* /msg: no such nick"}}},
        TypedCase{"say", "#orlo", "/say words here", {"PRIVMSG #orlo :words here"}, {{"#orlo", "> words here"}}},
        TypedCase{"notice", "#orlo", "/notice carol ping", {"NOTICE carol :ping"}, {{"#orlo", "-> -carol- ping"}}},
        TypedCase{"me", "#orlo", "/me waves", {"PRIVMSG #orlo :" + ctcp + "ACTION waves" + ctcp},
                  {{"#orlo", "* me waves"}}},
        TypedCase{"me in status", "status", "/me waves", {}, {{kStatus, "* /me: can't use /me in this window"}}},
        TypedCase{"describe to a channel", "status", "/describe #orlo nods",
                  {"PRIVMSG #orlo :" + ctcp + "ACTION nods" + ctcp}, {{"#orlo", "* me nods"}}},
        TypedCase{"ctcp ping", "status", "/ctcp carol ping", {"PRIVMSG carol :" + ctcp + "PING 1000000000" + ctcp},
                  {{kStatus, "-> [carol] PING"}}},
        TypedCase{"ctcp version", "#orlo", "/ctcp carol version", {"PRIVMSG carol :" + ctcp + "VERSION" + ctcp},
                  {{"#orlo", "-> [carol] VERSION"}}},
        TypedCase{"ctcp dcc refused", "#orlo", "/ctcp carol dcc chat", {},
                  {{"#orlo", "* /ctcp: use /dcc <command> <parameters>"}}},
        TypedCase{"ctcpreply", "#orlo", "/ctcpreply carol VERSION Orlo", {"NOTICE carol :" + ctcp + "VERSION Orlo" + ctcp},
                  {{"#orlo", "-> [carol] VERSION Orlo"}}},
        TypedCase{"join a new channel", "status", "/join #new key", {"JOIN #new key"}, {}},
        TypedCase{"join an open channel", "status", "/join #orlo", {}, {}},
        TypedCase{"part the window's channel", "#orlo", "/part", {"PART #orlo"}, {}},
        TypedCase{"part with a reason", "status", "/part #orlo bye for now", {"PART #orlo :bye for now"}, {}},
        TypedCase{"part a channel not open", "#orlo", "/part #elsewhere", {},
                  {{"#orlo", "* /part: no channel specified"}}},
        TypedCase{"quote", "#orlo", "/quote PRIVMSG carol :raw text", {"PRIVMSG carol :raw text"},
                  {{"#orlo", "-> Server: PRIVMSG carol :raw text"}}},
        TypedCase{"raw quiet", "#orlo", "/raw -q LUSERS", {"LUSERS"}, {}},
        TypedCase{"quote without words", "#orlo", "/quote", {}, {{"#orlo", "* /quote: insufficient parameters"}}},
        TypedCase{"quit with a message", "status", "/quit see you", {"QUIT :see you"}, {}},
        TypedCase{"nick while connected", "status", "/nick newme", {"NICK :newme"}, {}}),
    [](const auto& info) { return case_name(info.param.description); });

// pom at 1 shows "<me> hi" and at 0 shows "> hi"; the sent line is the same either way.
TEST_F(CommandTest, OwnNickPrefixOption) {
    WindowRecord& ch = open("#orlo", WindowKind::Channel);
    for (int pom : {1, 0}) {
        c.settings.pom = pom;
        run("hi", &ch);
        EXPECT_EQ(shown(), (std::vector<Shown>{{"#orlo", pom ? "<me> hi" : "> hi", c.colours.OWN}}));
    }
    EXPECT_EQ(sent(), (std::vector<std::string>{"PRIVMSG #orlo :hi", "PRIVMSG #orlo :hi"}));
}

struct SoundRequestCase {
    std::string description;
    // Switches the sound-request routing on (1) or off (0).
    int nfpm;
    std::string window;
    std::string line;
    std::string sent;
    std::string shown;
};

std::ostream& operator<<(std::ostream& os, const SoundRequestCase& tc) { return os << tc.description; }

class SoundRequest : public CommandTest, public ::testing::WithParamInterface<SoundRequestCase> {};

// "!nick file.wav" typed in a channel goes privately to that member.
TEST_P(SoundRequest, GoesToTheNickOnlyWhenAMemberAsksForASoundFile) {
    // The request goes privately only when the option is on, the line is typed in a channel, the
    // nick is a member (matched without case) and the file name has a non-empty base with .wav or
    // .mid in any case. Otherwise the line goes to the window as plain text.
    const SoundRequestCase& tc = GetParam();
    WindowRecord& channel = open("#orlo", WindowKind::Channel);
    open("carol", WindowKind::Query);
    set_member(c, channel, "carol", kMember);
    c.settings.pom = 0;
    c.settings.nfpm = tc.nfpm;
    run(tc.line, c.windows.exists(tc.window));
    // Each case sends exactly one line and shows exactly one text.
    EXPECT_EQ(sent(), std::vector<std::string>{tc.sent});
    EXPECT_EQ(texts(), std::vector<std::string>{tc.shown});
}

INSTANTIATE_TEST_SUITE_P(
    PlainText, SoundRequest,
    ::testing::Values(
        SoundRequestCase{"wave file", 1, "#orlo", "!carol song.wav", "PRIVMSG carol :!carol song.wav",
                         "-> *carol* !carol song.wav"},
        SoundRequestCase{"midi any case", 1, "#orlo", "!CAROL tune.MiD", "PRIVMSG CAROL :!CAROL tune.MiD",
                         "-> *CAROL* !CAROL tune.MiD"},
        SoundRequestCase{"option off", 0, "#orlo", "!carol song.wav", "PRIVMSG #orlo :!carol song.wav",
                         "> !carol song.wav"},
        SoundRequestCase{"nick not on the channel", 1, "#orlo", "!dave song.wav", "PRIVMSG #orlo :!dave song.wav",
                         "> !dave song.wav"},
        SoundRequestCase{"other extension", 1, "#orlo", "!carol song.mp3", "PRIVMSG #orlo :!carol song.mp3",
                         "> !carol song.mp3"},
        SoundRequestCase{"extension alone", 1, "#orlo", "!carol .wav", "PRIVMSG #orlo :!carol .wav", "> !carol .wav"},
        SoundRequestCase{"in a query", 1, "carol", "!carol song.wav", "PRIVMSG carol :!carol song.wav",
                         "> !carol song.wav"}),
    [](const auto& info) { return case_name(info.param.description); });

TEST_F(CommandTest, CommandCharacterIsASlash) {
    // With the command character set to '!', a line that starts with it runs as a command.
    c.settings.commandchar = '!';
    run("!join #bang");
    EXPECT_EQ(sent(), std::vector<std::string>{"JOIN #bang"});
}

TEST_F(CommandTest, WhoFilterIsKeptNotSent) {
    // The address mask after the channel is stored in szwhoaddr, and only "WHO #orlo" is sent.
    run("/who #orlo *.example.net");
    EXPECT_EQ(sent(), std::vector<std::string>{"WHO #orlo"});
    EXPECT_EQ(c.numerics.szwhoaddr, "*.example.net");
}

// Both the /userhost command and a raw lowercase userhost add one to uhc.
TEST_F(CommandTest, TypedUserhostIsCounted) {
    run("/userhost bob");
    run("/raw userhost carol");
    EXPECT_EQ(sent(), (std::vector<std::string>{"USERHOST bob", "userhost carol"}));
    EXPECT_EQ(c.uhl.uhc, 2);
}

// With caok set, the first plain line after /away is sent and then followed by a bare AWAY that
// clears the away flag.
TEST_F(CommandTest, AwayIsRememberedAndPlainTextCancelsIt) {
    WindowRecord& ch = open("#orlo", WindowKind::Channel);
    c.settings.caok = 1;
    run("/away busy");
    EXPECT_TRUE(c.server.away);
    run("back now", &ch);
    EXPECT_EQ(sent(), (std::vector<std::string>{"AWAY :busy", "PRIVMSG #orlo :back now", "AWAY"}));
    EXPECT_FALSE(c.server.away);
}

// Pasted 800 characters are cut to 650. substr(15) drops the 15-character "PRIVMSG #orlo :" so the
// pieces can be joined again.
TEST_F(CommandTest, PastedLineIsCutTo650) {
    WindowRecord& ch = open("#orlo", WindowKind::Channel);
    EditBuffer edit;
    edit.set_text(std::string(800, 'x'));
    ProcessEditbox(c, ch, edit, true);
    // Longer than one relayed line, it leaves in pieces.
    std::string text;
    for (const std::string& line : sent()) {
        ASSERT_TRUE(line.starts_with("PRIVMSG #orlo :")) << line;
        text += line.substr(15);
    }
    EXPECT_EQ(text, std::string(650, 'x'));
}

// With Ctrl held, a line starting with a slash is sent as ordinary text.
TEST_F(CommandTest, CtrlHeldSendsASlashLineAsText) {
    WindowRecord& ch = open("#orlo", WindowKind::Channel);
    EditBuffer edit;
    edit.set_text("/not a command");
    ProcessEditbox(c, ch, edit, true, KeyModifiers{.shift = false, .ctrl = true});
    EXPECT_EQ(sent(), std::vector<std::string>{"PRIVMSG #orlo :/not a command"});
}

// Offline, the two words set the primary and alternate nicks, and each change is reported.
TEST_F(OfflineCommandTest, NickWhileDisconnectedOnlyChangesTheStoredNicks) {
    run("/nick newme newalt");
    EXPECT_EQ(c.settings.szNickName[0], "newme");
    EXPECT_EQ(c.settings.szNickName[1], "newalt");
    std::vector<std::string> texts;
    for (const auto& s : shown()) texts.push_back(s.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"*** Your nickname is now newme", "*** Your alternate nickname is now newalt"}));
}

// Plain text, a server command, a raw word and /msg each produce only the status notice when
// offline.
TEST_F(OfflineCommandTest, ServerCommandsReportTheMissingConnection) {
    WindowRecord& ch = open("#orlo", WindowKind::Channel);
    for (const char* line : {"hello", "/join #x", "/whowas bob", "/msg bob hi"}) {
        run(line, &ch);
        ASSERT_EQ(shown().size(), 1u) << line;
        EXPECT_EQ(shown()[0], (Shown{kStatus, "*** Not connected to server", c.colours.INFO})) << line;
    }
}

// A /nick during logon after a refused nick sends NICK, stores the nick in slot 1, selects that
// slot through wnick and clears NickError.
TEST_F(CommandTest, NickRefusedDuringLogonTakesTheAlternateSlot) {
    c.server.LoggingNick = true;
    c.server.NickError = true;
    run("/nick other");
    EXPECT_EQ(sent(), std::vector<std::string>{"NICK :other"});
    EXPECT_EQ(c.server.wnick, 1);
    EXPECT_EQ(c.settings.szNickName[1], "other");
    EXPECT_FALSE(c.server.NickError);
}

} // namespace
} // namespace orlo::test
