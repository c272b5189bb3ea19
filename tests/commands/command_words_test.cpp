// Every command word of the client is a built-in (none goes to the server as
// raw text by being unknown); words of features the client lacks say so.
// Also the small commands: clipboard, help, settings-file writes, switches.
#include <string>
#include <vector>

#include "commands/builtin_table.h"
#include "commands/command_fixture.h"
#include "commands/command_handlers.h"
#include "config/text_file.h"
#include "core/client.h"
#include "irc/address_list.h"

namespace orlo::test {
namespace {

// The command table's words, and the other built-in command words.
constexpr const char* kCommandWords[] = {
    "abook", "action", "alias", "aline", "ame", "amsg", "auser", "auto", "ban", "beep", "channel", "clear",
    "clearall", "cline", "clipboard", "close", "closemsg", "creq", "ctcp", "ctcpreply", "ctcps", "dcc",
    "dccserver", "dde", "ddeserver", "debug", "dec", "describe", "disable", "disconnect", "dline", "dlevel",
    "dns", "dqwindow", "ebeeps", "echo", "editbox", "enable", "events", "exit", "finger", "flood", "flush",
    "flushini", "font", "fsend", "fserve", "goto", "groups", "guser", "halt", "help", "ial", "identd",
    "ignore", "iline", "inc", "join", "leave", "list", "load", "loadbuf", "log", "me", "msg", "nick",
    "notice", "notify", "omsg", "onotice", "part", "partall", "pdcc", "perform", "play", "pop", "protect",
    "query", "quit", "quote", "raw", "remini", "remote", "remove", "return", "rlevel", "rline", "ruser",
    "run", "save", "savebuf", "say", "server", "set", "sline", "sound", "speak", "splay", "sreq", "strip",
    "timer", "timers", "timer12", "timestamp", "titlebar", "ulist", "unload", "unset", "unsetall", "url",
    "uwho", "wavplay", "window", "winhelp", "write", "writeini",
};

// Each word must resolve through find_builtin. "whois" is the check that a word outside the table
// is not found.
TEST(CommandWords, EveryWordIsBuiltIn) {
    for (const char* word : kCommandWords) EXPECT_NE(find_builtin(word), nullptr) << word;
    EXPECT_EQ(find_builtin("whois"), nullptr);
}

class CommandWordsOnline : public CommandTest {};

struct UnavailableCase {
    const char* line;
    const char* message;
};

const UnavailableCase kUnavailable[] = {
    {"/dcc send bob file.txt", "* /dcc: not supported in Orlo (DCC)"},
    {"/fserve bob 3 .", "* /fserve: not supported in Orlo (the file server)"},
    {"/notify bob", "* /notify: not supported in Orlo (the notify list)"},
    {"/auser 10 bob", "* /auser: not supported in Orlo (the user list)"},
    {"/finger bob", "* /finger: not supported in Orlo (finger)"},
    {"/dns bob", "* /dns: not supported in Orlo (DNS look-up)"},
    {"/splay bell.wav", "* /splay: not supported in Orlo (playing sounds)"},
    {"/write -c file.txt", "* /write: not supported in Orlo (writing text files)"},
};

TEST_F(CommandWordsOnline, UnavailableFeaturesSayWhyAndSendNothing) {
    for (const UnavailableCase& u : kUnavailable) {
        SCOPED_TRACE(u.line);
        // Each unavailable word returns kRunError and shows one line naming the missing feature.
        EXPECT_EQ(run(u.line), kRunError);
        // texts() gives only what was shown since its last call, so each case sees its own message
        // alone.
        EXPECT_EQ(texts(), std::vector<std::string>{u.message});
        // Nothing may reach the server, not even as raw text.
        EXPECT_EQ(sent(), std::vector<std::string>{});
    }
}

TEST_F(CommandWordsOnline, ClipboardTakesTheText) {
    // The words are joined with single spaces, so the double space is lost.
    run("/clipboard some  words here");
    EXPECT_EQ(t.ui.clip, "some words here");
}

TEST_F(CommandWordsOnline, HelpOpensTheHtmlHelpAtATopic) {
    const std::string help = help_file_path();
    ASSERT_FALSE(help.empty());
    EXPECT_TRUE(file_exists(help));
    run("/help");
    run("/help /JOIN");
    ASSERT_EQ(t.ui.opened.size(), 2u);
    // A topic becomes a lower-cased fragment with its leading slash dropped: "/JOIN" gives
    // "#join".
    EXPECT_EQ(t.ui.opened[0], "file://" + help);
    EXPECT_EQ(t.ui.opened[1], "file://" + help + "#join");
    // The help has an entry for the topic.
    EXPECT_NE(read_text_file(help).content.find("id=\"join\""), std::string::npos);
}

TEST_F(CommandWordsOnline, WinhelpOpensANamedFile) {
    ASSERT_TRUE(write_file_atomic(c.paths.szPATH + "my+help.html", "<p>hi</p>").ok());
    run("/winhelp my+help.html Some/Topic");
    ASSERT_EQ(t.ui.opened.size(), 1u);
    // The file name and the lower-cased topic are percent-encoded: "+" becomes %2B, and
    // "Some/Topic" becomes "some%2Ftopic".
    EXPECT_EQ(t.ui.opened[0], "file://" + c.paths.szPATH + "my%2Bhelp.html#some%2Ftopic");
    run("/winhelp nothere.hlp");
    // The error quotes the full path built from szPATH.
    EXPECT_EQ(texts(), std::vector<std::string>{"* /winhelp: unable to open \"" + c.paths.szPATH + "nothere.hlp\""});
    run("/winhelp");
    EXPECT_EQ(texts(), std::vector<std::string>{"* /winhelp: insufficient parameters"});
}

TEST_F(CommandWordsOnline, WriteiniAndReminiChangeTheFile) {
    const std::string file = c.paths.szPATH + "mine.ini";
    // The words after the key are joined with single spaces into the value, and keys stay in the
    // order they were written.
    run("/writeini mine.ini greet bob hello there  friend");
    run("/writeini mine.ini greet carol hi");
    EXPECT_EQ(read_text_file(file).content, "[greet]\nbob=hello there friend\ncarol=hi\n");
    run("/remini mine.ini greet bob");
    EXPECT_EQ(read_text_file(file).content, "[greet]\ncarol=hi\n");
    // With no key, remini removes the whole section.
    run("/remini mine.ini greet");
    EXPECT_EQ(read_text_file(file).content.find("greet"), std::string::npos);

    // writeini needs a value, remini a section and flushini a file name; each one missing gives an
    // insufficient-parameters message.
    run("/writeini mine.ini greet bob");
    EXPECT_EQ(texts(), std::vector<std::string>{"* /writeini: insufficient parameters"});
    run("/remini mine.ini");
    EXPECT_EQ(texts(), std::vector<std::string>{"* /remini: insufficient parameters"});
    run("/flushini");
    EXPECT_EQ(texts(), std::vector<std::string>{"* /flushini: insufficient parameters"});
}

TEST_F(CommandWordsOnline, FlushiniWritesPendingChanges) {
    const std::string file = c.paths.szPATH + "later.ini";
    // wpps records the change without creating the file, so the file exists only once flushini
    // writes it.
    ASSERT_TRUE(c.profile.wpps("s", std::string_view("k"), std::string_view("v"), file));
    EXPECT_FALSE(file_exists(file));
    run("/flushini later.ini");
    // A successful flushini shows nothing.
    EXPECT_EQ(texts(), std::vector<std::string>{});
    EXPECT_EQ(read_text_file(file).content, "[s]\nk=v\n");
}

struct SwitchCase {
    const char* line;
    std::vector<std::string> shown;
};

// One sequence: each step follows from the ones before.
const SwitchCase kSwitches[] = {
    {"/remote", {"*** Remote is ON (Ctcps,Events,Raw)"}},
    {"/remote off", {"*** Remote is OFF"}},
    {"/events on", {"*** Events are ON"}},
    {"/remote", {"*** Remote is ON (Events)"}},
    {"/remote maybe", {"*** Remote is OFF"}},
    {"/remote on", {"*** Remote is ON (Ctcps,Events,Raw)"}},
    {"/.remote off", {}},
    {"/perform on", {"*** Perform is ON"}},
    {"/perform", {"*** Perform is ON"}},
    {"/ial on", {"*** IAL is ON"}},
    {"/ial off", {"*** IAL is OFF"}},
};

TEST_F(CommandWordsOnline, Switches) {
    // All three start at 1, so the first bare "/remote" lists all of them.
    c.settings.lfc = c.settings.lfe = c.settings.lfr = 1;
    for (const SwitchCase& s : kSwitches) {
        SCOPED_TRACE(s.line);
        run(s.line);
        EXPECT_EQ(texts(), s.shown);
    }
    // The sequence ends with "/.remote off", which leaves all three at 0.
    EXPECT_EQ(c.settings.lfc + c.settings.lfe + c.settings.lfr, 0);
    EXPECT_EQ(c.settings.perform, 1);
}

TEST_F(CommandWordsOnline, IalOffEmptiesTheList) {
    run("/ial on");
    // With IAL on, addnick puts an entry in the address list, and turning IAL off must empty it.
    addnick(c, "bob", "b@host.example", false);
    ASSERT_FALSE(c.chan.ial.adl.empty());
    run("/ial off");
    EXPECT_TRUE(c.chan.ial.adl.empty());
}

} // namespace
} // namespace orlo::test
