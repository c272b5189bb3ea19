// The variable store: look-up, set and unset with duplicates and
// wildcards, and the variables file's load and save.
#include <gtest/gtest.h>

#include <filesystem>

#include "commands/dispatcher.h"
#include "core/shutdown.h"
#include "remote/remote_file.h"
#include "script/variables.h"
#include "support/test_client.h"

namespace orlo::test {
namespace {

// Each test gets a fresh IrcTestClient whose Client the helpers act on; nothing is loaded until a
// test calls load_file or loadremotes.
class VariablesTest : public ::testing::Test {
protected:
    // Loads the variables file with the given "[variables]" lines.
    void load_file(const std::vector<std::string>& lines) {
        std::string text = "[variables]\n";
        // Each given line becomes key n0, n1, ... in order, e.g. {"%a 1", "%b x"} gives
        // "[variables]\nn0=%a 1\nn1=%b x\n".
        for (std::size_t i = 0; i < lines.size(); ++i) text += "n" + std::to_string(i) + "=" + lines[i] + "\n";
        ASSERT_TRUE(t.dir.write("remote.ini", text));
        loadremotes(c);
    }
    // The pointer is not checked, so file() is only usable after loadremotes has created the
    // variables record.
    RemoteFile& file() { return *getrid(c.remote, kRemoteVariables); }
    // The stored texts in file order, so tests can check both position and duplicates.
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        for (const auto& l : file().lines) out.push_back(l.text);
        return out;
    }
    std::optional<std::string> get(std::string_view name) { return getvar(c, name); }

    IrcTestClient t;
    Client& c = t.c;
};

// Look-up ignores case but needs the whole name ("%coun" misses "%Count"); two quotes, no value
// and a trailing space all read as "".
TEST_F(VariablesTest, LookUpIgnoresCaseAndReadsQuotesAsEmpty) {
    load_file({"%Count 12", "%words two words", "%quoted \"\"", "%bare", "%open "});
    EXPECT_EQ(get("%count"), "12");
    EXPECT_EQ(get("%COUNT"), "12");
    EXPECT_EQ(get("%words"), "two words");
    EXPECT_EQ(get("%quoted"), "");
    EXPECT_EQ(get("%bare"), "");
    EXPECT_EQ(get("%open"), "");
    EXPECT_EQ(get("%missing"), std::nullopt);
    EXPECT_EQ(get("%coun"), std::nullopt);
}

// Before loadremotes there is no record at all: setvar returns 0 and stores nothing.
TEST_F(VariablesTest, NoVariablesFileReadsNothingAndStoresNothing) {
    EXPECT_EQ(getrid(c.remote, kRemoteVariables), nullptr);
    EXPECT_EQ(get("%x"), std::nullopt);
    EXPECT_EQ(setvar(c, c.status_window(), "%x", "1", false, kSetModeSet, false), 0);
}

// loadremotes with no remote.ini on disk still creates an empty record; setvar returns 1 and marks
// it modified, and a save writes it out and clears the flag.
TEST_F(VariablesTest, MissingFileGivesEmptyStoreThatSavesToIt) {
    loadremotes(c);
    ASSERT_NE(getrid(c.remote, kRemoteVariables), nullptr);
    EXPECT_EQ(setvar(c, c.status_window(), "%x", "1", false, kSetModeSet, false), 1);
    EXPECT_TRUE(file().modified);
    saveremotes(c);
    EXPECT_FALSE(file().modified);
    EXPECT_NE(t.dir.read("remote.ini").find("[variables]\nn0=%x 1\n"), std::string::npos);
}

// Setting "%A" matches "%a" and "%A" alike: the first match is replaced in place under the new
// spelling, the later matches "%A 2" and "%a 3" are removed, other lines keep their places, and a
// new name is appended at the end.
TEST_F(VariablesTest, SetReplacesTheFirstLineAndDropsDuplicates) {
    load_file({"%a 1", "%b x", "%A 2", "%a 3"});
    EXPECT_EQ(setvar(c, c.status_window(), "%A", "new", false, kSetModeSet, false), 1);
    EXPECT_EQ(lines(), (std::vector<std::string>{"%A new", "%b x"}));
    (void)setvar(c, c.status_window(), "%c", "appended", false, kSetModeSet, false);
    EXPECT_EQ(lines().back(), "%c appended");
    EXPECT_EQ(get("%C"), "appended");
}

TEST_F(VariablesTest, UnsetRemovesEveryDuplicate) {
    load_file({"%a 1", "%b x", "%a 2"});
    // Cleared so the check below shows that the unset itself set the flag, not the load.
    file().modified = false;
    (void)setvar(c, c.status_window(), "%a", std::nullopt, false, kSetModeSet, false);
    EXPECT_EQ(lines(), std::vector<std::string>{"%b x"});
    EXPECT_TRUE(file().modified);
    file().modified = false;
    (void)setvar(c, c.status_window(), "%a", "", false, kSetModeSet, false);
    EXPECT_FALSE(file().modified);
}

// Sections other than [variables] are written back as read; the variables are renumbered from n0
// after %a's removal, and a value of two quotes is stored literally yet reads back as "".
TEST_F(VariablesTest, FileRoundTripKeepsOtherSections) {
    ASSERT_TRUE(t.dir.write("remote.ini", "[users]\nn0=1:*!*@*\n\n[variables]\nn0=%a 1\nn1=%b two words\n"));
    loadremotes(c);
    (void)setvar(c, c.status_window(), "%c", "\"\"", false, kSetModeSet, false);
    (void)setvar(c, c.status_window(), "%a", std::nullopt, false, kSetModeSet, false);
    saveremotes(c);
    EXPECT_FALSE(file().modified);
    const std::string text = t.dir.read("remote.ini");
    EXPECT_NE(text.find("[users]\nn0=1:*!*@*\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[variables]\nn0=%b two words\nn1=%c \"\"\n"), std::string::npos) << text;

    // Reloading checks what was written to disk, not the store in memory.
    loadremotes(c);
    EXPECT_EQ(get("%b"), "two words");
    EXPECT_EQ(get("%c"), "");
    EXPECT_EQ(get("%a"), std::nullopt);
}

// The n1 entry of orlo.ini's [rfiles] section names the variables file, and loadremotes reads
// vars.ini instead of remote.ini.
TEST_F(VariablesTest, TheSettingsFileNamesTheVariablesFile) {
    ASSERT_TRUE(t.dir.write("orlo.ini", "[rfiles]\nn1=vars.ini\n"));
    ASSERT_TRUE(t.dir.write("vars.ini", "[variables]\nn0=%here yes\n"));
    loadremotes(c);
    EXPECT_EQ(file().file, t.dir.file("vars.ini"));
    EXPECT_EQ(get("%here"), "yes");
}

TEST_F(VariablesTest, AFailedSaveKeepsTheModifiedFlag) {
    loadremotes(c);
    (void)setvar(c, c.status_window(), "%a", "1", false, kSetModeSet, false);
    // A directory where the file should be cannot be replaced.
    ASSERT_TRUE(std::filesystem::create_directory(t.dir.file("remote.ini")));
    // The save fails because a directory stands at the path; the flag stays set and an error line
    // starting with "* " is shown.
    saveremotes(c);
    EXPECT_TRUE(file().modified);
    ASSERT_FALSE(t.ui.shown.empty());
    EXPECT_EQ(t.ui.shown.back().text.substr(0, 2), "* ");
}

TEST_F(VariablesTest, ShutDownSavesTheLoadedVariables) {
    ASSERT_TRUE(t.dir.write("remote.ini", "[variables]\nn0=%a 1\n"));
    loadremotes(c);
    EXPECT_EQ(get("%a"), "1");
    (void)setvar(c, c.status_window(), "%a", "2", false, kSetModeSet, false);
    // Shutting down saves the modified store; the expected text is exact, so nothing else is
    // written into the file.
    cleanup(c);
    EXPECT_EQ(t.dir.read("remote.ini"), "[variables]\nn0=%a 2\n");
}

// First-token rules of "%name" words.
TEST_F(VariablesTest, VariableWordsStayLiteralAfterTheVariableCommands) {
    // dovarid evaluates the word at `index`: the variable's value, "" for an unknown name, or
    // nullopt when the word stays literal. The cases show a bare "%" is literal; a name following
    // set, inc, dec or unset (any case, with "/." or not, switches such as -s skipped) stays
    // literal, as does each name after unset; a word after a "set" word stays literal even when
    // "set" is not first ("echo set %x"); "%x =" keeps %x literal but "%x ==" does not; and inside
    // a "$calc(" argument each variable is replaced within the word.
    load_file({"%x 5"});
    using Words = std::vector<std::string>;
    struct Case {
        Words words;
        std::size_t index;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {{"echo", "%x"}, 1, "5"},
        {{"echo", "%nothing"}, 1, ""},
        {{"echo", "%"}, 1, std::nullopt},
        {{"set", "%x", "%x"}, 1, std::nullopt},
        {{"set", "%x", "%x"}, 2, "5"},
        {{"/.INC", "%x"}, 1, std::nullopt},
        {{"dec", "-s", "%x"}, 2, std::nullopt},
        {{"set", "-q", "%x"}, 2, std::nullopt},
        {{"echo", "-s", "%x"}, 2, "5"},
        {{"unset", "%a", "%x"}, 2, std::nullopt},
        {{"%x", "=", "1"}, 0, std::nullopt},
        {{"%x", "==", "1"}, 0, "5"},
        {{"echo", "set", "%x"}, 2, std::nullopt},
        {{"$calc(", "%x * 2"}, 1, "5 * 2"},
        {{"$calc(", "%none * 2"}, 1, " * 2"},
    };
    // The streamed words name the failing case, since every case runs in one test.
    for (const Case& k : cases) EXPECT_EQ(dovarid(c, k.words, k.index), k.value) << k.words[0] << " " << k.index;
}

TEST(VariableAssignment, RewritesOnlyTheAssignmentForm) {
    using Words = std::vector<std::string>;
    Words w{"%x", "=", "5", "+", "3"};
    // "=" is dropped and "set" put in front: {"%x","=","5","+","3"} becomes
    // {"set","%x","5","+","3"}.
    EXPECT_TRUE(rewrite_assignment(w));
    EXPECT_EQ(w, (Words{"set", "%x", "5", "+", "3"}));
    // A bare "%", "==", an assignment not at the start and a lone word are all refused and left
    // unchanged.
    for (Words no : {Words{"%", "=", "1"}, Words{"%x", "==", "1"}, Words{"echo", "%x", "=", "1"}, Words{"%x"}}) {
        const Words before = no;
        EXPECT_FALSE(rewrite_assignment(no));
        EXPECT_EQ(no, before);
    }
}

// The commands, typed (their words are taken literally).
class VariableCommandsTest : public VariablesTest {
protected:
    // Every command test starts from %word abc and %one 1.
    VariableCommandsTest() { load_file({"%word abc", "%one 1"}); }
    std::vector<std::string> run(std::string_view line) {
        // Lines shown before this command are skipped by remembering the count, and separator
        // lines are dropped.
        const std::size_t from = t.ui.shown.size();
        (void)docommand(c, c.status_window()->hwnd, line, {}, 0);
        std::vector<std::string> out;
        for (std::size_t i = from; i < t.ui.shown.size(); ++i)
            if (t.ui.shown[i].text != kSeparator) out.push_back(t.ui.shown[i].text);
        return out;
    }
};

// A value of the form number, operator, number is computed; anything else is stored as text: "1 +
// 2 + 3", division or modulo by zero, "a + 2" and "1 ++ 2" stay text. Worked results: "-7 % 3"
// gives -1, "1 / 3" gives 0.33333, "2 ^ -1" gives 1, "2 ^ 1.5" gives 4, and with -x "1 - 3" gives
// -2; no value unsets.
TEST_F(VariableCommandsTest, SetComputesOrStoresText) {
    struct Case {
        const char* line;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"/set %a 1 + 2", "3"},
        {"/set %a 1 + 2 + 3", "1 + 2 + 3"},
        {"/set %a 7 / 0", "7 / 0"},
        {"/set %a 7 % 0", "7 % 0"},
        {"/set %a 10 % 3", "1"},
        {"/set %a -7 % 3", "-1"},
        {"/set %a 2 ^ 0", "1"},
        {"/set %a 2 ^ -1", "1"},
        {"/set %a 2 ^ 3", "8"},
        {"/set %a 2 ^ 1.5", "4"},
        {"/set %a 1 / 3", "0.33333"},
        {"/set %a 5 / 2", "2.5"},
        {"/set %a 0.5 * 4", "2"},
        {"/set %a 1 x 2", "1 x 2"},
        {"/set %a a + 2", "a + 2"},
        {"/set %a 1 ++ 2", "1 ++ 2"},
        {"/set %a some text here", "some text here"},
        {"/set -x %a 1 - 3", "-2"},
        {"/set %a", std::nullopt},
    };
    for (const Case& k : cases) {
        (void)run("/set %a old");
        // Without a show switch none of the commands print anything.
        EXPECT_EQ(run(k.line), std::vector<std::string>{}) << k.line;
        EXPECT_EQ(get("%a"), k.value) << k.line;
    }
}

// The step defaults to 1 and a missing variable starts at 0 ("/inc %new" gives 1); a non-numeric
// step counts as 1 ("/inc %one x" gives 2), and a non-numeric value is left unchanged ("abc").
TEST_F(VariableCommandsTest, IncAndDec) {
    struct Case {
        const char* line;
        const char* name;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"/inc %new", "%new", "1"},
        {"/inc %new 2.5", "%new", "2.5"},
        {"/dec %one 2.5", "%one", "-1.5"},
        {"/dec %one", "%one", "0"},
        {"/inc %one x", "%one", "2"},
        {"/inc %word", "%word", "abc"},
        {"/dec -s %word 3", "%word", "abc"},
    };
    for (const Case& k : cases) {
        (void)run("/unset %new");
        (void)run("/set %one 1");
        EXPECT_EQ(run(k.line), std::vector<std::string>{}) << k.line;
        EXPECT_EQ(get(k.name), k.value) << k.line;
    }
}

// Names take * and ? wildcards matched regardless of case ("%x*" also removes "%X2" but not
// "%ax"), and one /unset may list several; /unsetall empties the list and marks it modified.
TEST_F(VariableCommandsTest, UnsetTakesWildcards) {
    for (const char* name : {"%x1", "%xyz", "%ax", "%X2"}) (void)run(std::string("/set ") + name + " v");
    (void)run("/unset %x*");
    EXPECT_EQ(get("%x1"), std::nullopt);
    EXPECT_EQ(get("%xyz"), std::nullopt);
    EXPECT_EQ(get("%X2"), std::nullopt);
    EXPECT_EQ(get("%ax"), "v");
    (void)run("/unset %?x %word");
    EXPECT_EQ(get("%ax"), std::nullopt);
    EXPECT_EQ(get("%word"), std::nullopt);
    EXPECT_EQ(get("%one"), "1");
    (void)run("/unsetall");
    EXPECT_TRUE(file().lines.empty());
    EXPECT_TRUE(file().modified);
}

// -s and -S make a command report; /unset reports only names that existed (nothing for %nothing),
// /set without a value reports as Unset, and /unsetall prints its own "* " line.
TEST_F(VariableCommandsTest, MessagesOnlyWithTheShowSwitch) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(run("/set -s %a 1 + 1"), Lines{"*** Set %a to 2"});
    EXPECT_EQ(run("/set -S %b two words"), Lines{"*** Set %b to two words"});
    EXPECT_EQ(run("/inc -s %a 3"), Lines{"*** Inc %a to 5"});
    EXPECT_EQ(run("/dec -s %a"), Lines{"*** Dec %a to 4"});
    EXPECT_EQ(run("/unset -s %a %nothing"), Lines{"*** Unset %a"});
    EXPECT_EQ(run("/set -s %b"), Lines{"*** Unset %b"});
    EXPECT_EQ(run("/unsetall -s"), Lines{"* Variables list cleared"});
    EXPECT_EQ(run("/unsetall"), Lines{});
}

TEST_F(VariableCommandsTest, Errors) {
    using Lines = std::vector<std::string>;
    // A switch alone counts as insufficient parameters, while a name without "%" is invalid.
    EXPECT_EQ(run("/set"), Lines{"* /set: insufficient parameters"});
    EXPECT_EQ(run("/set -s"), Lines{"* /set: insufficient parameters"});
    EXPECT_EQ(run("/set a 1"), Lines{"* /set: invalid parameters"});
    EXPECT_EQ(run("/inc"), Lines{"* /inc: insufficient parameters"});
    EXPECT_EQ(run("/dec x"), Lines{"* /dec: invalid parameters"});
    EXPECT_EQ(run("/unset"), Lines{"* /unset: insufficient parameters"});
    EXPECT_EQ(run("/unset -s"), Lines{"* /unset: insufficient parameters"});
}

TEST_F(VariableCommandsTest, AValueTooLongForTheLineKeepsTheOldValue) {
    using Lines = std::vector<std::string>;
    const std::string long_value(400, 'x');
    (void)run("/set %v " + long_value);
    // "//" makes the line evaluated, so %v $+ %v doubles 400 x's to 800, too long for the line;
    // each form, the "=" assignment included, is refused with a message and the old value kept.
    for (const char* line : {"//set -s %v %v $+ %v", "//%v = %v $+ %v", "//set %v %v $+ %v tail"}) {
        EXPECT_EQ(run(line), Lines{"* /set: value too long, %v is unchanged"}) << line;
        EXPECT_EQ(get("%v"), long_value) << line;
    }
    // A doubled value that fits the line is stored.
    (void)run("/set %v " + std::string(300, 'y'));
    // 300 y's doubled to 600 still fit, so the line limit lies above that.
    EXPECT_EQ(run("//set %v %v $+ %v"), Lines{});
    EXPECT_EQ(get("%v"), std::string(600, 'y'));
}

// Without loadremotes every variable command returns 1 and shows nothing, even with -s.
TEST(VariableCommandsWithoutFile, ChangeNothingAndReportNothing) {
    IrcTestClient t;
    for (const char* line : {"/set -s %a 1", "/inc -s %a", "/dec -s %a", "/unset -s %a", "/unsetall -s"}) {
        const std::size_t from = t.ui.shown.size();
        EXPECT_EQ(docommand(t.c, t.c.status_window()->hwnd, line, {}, 0), 1) << line;
        EXPECT_EQ(t.ui.shown.size(), from) << line;
    }
}

} // namespace
} // namespace orlo::test
