// Alias files: the line format, look-up order, saving and reloading.
#include <fstream>
#include <sstream>

#include "config/text_file.h"
#include "script/alias_command.h"
#include "script/alias_lookup.h"
#include "script/script_test_client.h"

namespace orlo::test {
namespace {

// The text has one line of each kind the loader tells apart: ';' and 'rem' comments, a word that
// only begins with rem, a leading slash, a bare slash, a name with no body, a brace block holding
// a name-like line, a brace glued to text and a repeated name. Its 17 lines become 15 once the two
// trailing empty lines are dropped.
constexpr const char* kFormat =
    "; a comment\n"
    "rem a comment too\n"
    "REM\n"
    "remark echo remark alias\n"
    "/slashed echo slashed\n"
    "/\n"
    "one\n"
    "block {\n"
    "  echo in block\n"
    "  notdef echo not a definition\n"
    "}\n"
    "glued {echo x}\n"
    "dup echo first\n"
    "dup echo second\n"
    "after echo after the block\n"
    "\n"
    "\n";

// Strips the lookup result down to its body lines, so each test can compare a single optional
// against an expected Lines value or nullopt.
std::optional<std::vector<std::string>> body_of(Client& c, std::string_view name) {
    auto body = find_alias_body(c, name);
    if (!body) return std::nullopt;
    return body->lines;
}

using Lines = std::vector<std::string>;

TEST(AliasFormat, DefinitionsCommentsAndBlocks) {
    ScriptClient s(false);
    const AliasFile& f = s.load_aliases(kFormat);
    EXPECT_EQ(f.lines.size(), 15u) << "trailing empty lines are dropped";
    EXPECT_EQ(body_of(s.c, "remark"), Lines{"echo remark alias"});
    // Both "rem" and "REM" are comment lines, so no alias named rem exists. "remark" still defines
    // one, which shows the comment word must stand alone.
    EXPECT_EQ(body_of(s.c, "rem"), std::nullopt);
    // The leading slash is not part of the name, and the lookup ignores case, so "SLASHED" finds
    // "/slashed".
    EXPECT_EQ(body_of(s.c, "SLASHED"), Lines{"echo slashed"});
    // A name with nothing after it defines nothing.
    EXPECT_EQ(body_of(s.c, "one"), std::nullopt);
    // A block body keeps each line's leading spaces and also keeps the closing brace line itself.
    EXPECT_EQ(body_of(s.c, "block"), (Lines{"  echo in block", "  notdef echo not a definition", "}"}));
    EXPECT_EQ(body_of(s.c, "notdef"), std::nullopt) << "lines inside a block never define";
    EXPECT_EQ(body_of(s.c, "glued"), Lines{"{echo x}"}) << "a glued brace opens no block";
    // When one file defines the same name twice, the lookup returns the earlier definition.
    EXPECT_EQ(body_of(s.c, "dup"), Lines{"echo first"});
    EXPECT_EQ(body_of(s.c, "after"), Lines{"echo after the block"});
}

// Text after the opening brace on the same line becomes the first body line, without its leading
// space. The closing brace stays at the end of the last line, and running the alias still prints
// both lines with $1 bound to "bob".
TEST(AliasFormat, SameLineTextOfABlockRunsFirst) {
    ScriptClient s(false);
    s.load_aliases("greet { echo hello $1\n echo bye $1 }\nnext echo n\n");
    EXPECT_EQ(body_of(s.c, "greet"), (Lines{"echo hello $1", " echo bye $1 }"}));
    s.run("greet bob");
    EXPECT_EQ(s.printed(), (Lines{"hello bob", "bye bob"}));
}

TEST(AliasLookup, FirstLoadedFileWinsAndAFileCanBeNamed) {
    ScriptClient s(false);
    AliasFile& a = s.load_aliases("same echo from a\n", "a.txt");
    AliasFile& b = s.load_aliases("same echo from b\nonly echo only b\n", "b.txt");
    EXPECT_EQ(body_of(s.c, "same"), Lines{"echo from a"});
    std::string name;
    AliasFile* in = &b;
    // The leading space, slash and dot are passed over and "same" is written to name. Because in
    // points at b, only b is searched, so the match comes from b even though a general lookup
    // picks a's definition.
    auto m = findalias(s.c, " /.same x", name, &in);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(name, "same");
    EXPECT_EQ(m->file, &b);
    in = &a;
    EXPECT_FALSE(findalias(s.c, "only", name, &in).has_value()) << "a named file is searched alone";
    in = nullptr;
    // With in set to null every file is searched, and in is set to the file where the name was
    // found.
    ASSERT_TRUE(findalias(s.c, "only", name, &in).has_value());
    EXPECT_EQ(in, &b);
    // A file can be named without regard to case, or by its full path.
    EXPECT_EQ(getaaddr(s.c, "B.TXT"), &b);
    EXPECT_EQ(getaaddr(s.c, b.path), &b);
}

// The remote callback is asked with RunningFile scope before the alias files and with OtherFiles
// scope only after they miss. "mine" is answered at once. "both" misses remotely and is then found
// in the file. "neither" misses both, so the OtherFiles answer is used, giving three RunningFile
// asks and one OtherFiles ask.
TEST(AliasLookup, RemoteFilesAreAskedBeforeAndAfterTheAliasFiles) {
    ScriptClient s(false);
    s.load_aliases("both echo alias file\nmine echo alias file\n");
    std::vector<RemoteAliasScope> asked;
    s.c.aliases.remote = [&](Client&, std::string_view name, RemoteAliasScope scope) -> std::optional<AliasBody> {
        asked.push_back(scope);
        if (scope == RemoteAliasScope::RunningFile && name == "mine") return AliasBody{nullptr, {"echo running"}};
        if (scope == RemoteAliasScope::OtherFiles) return AliasBody{nullptr, {"echo other"}};
        return std::nullopt;
    };
    EXPECT_EQ(body_of(s.c, "mine"), Lines{"echo running"});
    EXPECT_EQ(body_of(s.c, "both"), Lines{"echo alias file"});
    EXPECT_EQ(body_of(s.c, "neither"), Lines{"echo other"});
    EXPECT_EQ(asked, (std::vector<RemoteAliasScope>{RemoteAliasScope::RunningFile, RemoteAliasScope::RunningFile,
                                                    RemoteAliasScope::RunningFile, RemoteAliasScope::OtherFiles}));
}

// Returns the text now stored at path, so a test can check exactly what a save wrote.
std::string read_back(const std::string& path) { return read_text_file(path).content; }

TEST(AliasSave, PlainFileRoundTrip) {
    ScriptClient s(false);
    AliasFile& f = s.load_aliases("a echo a\nb {\n  echo b\n}\n", "plain.txt");
    // Adding through the alias command marks the owning file as modified. The save then appends
    // the new line after the unchanged text and clears the flag.
    s.run("alias c echo c");
    EXPECT_TRUE(f.modified);
    EXPECT_TRUE(savealiases(s.c, true).ok());
    EXPECT_FALSE(f.modified);
    EXPECT_EQ(read_back(f.path), "a echo a\nb {\n  echo b\n}\nc echo c\n");
    freealiases(s.c);
    // After freealiases nothing is loaded, so the file is reloaded from its full path under szPATH
    // to show the saved text parses back the same way.
    ASSERT_NE(loadalias(s.c, s.c.paths.szPATH + "plain.txt"), nullptr);
    EXPECT_EQ(body_of(s.c, "c"), Lines{"echo c"});
    EXPECT_EQ(body_of(s.c, "b"), (Lines{"  echo b", "}"}));
}

TEST(AliasSave, IniFileKeepsItsOtherSections) {
    ScriptClient s(false);
    // Only the [aliases] section belongs to the alias file. The [other] section must survive the
    // save, and the empty n1 value is not counted as a line.
    const std::string path = s.write_file("mine.ini",
                                          "[other]\nkey=value\n\n[aliases]\nn0=hi echo hi $1\nn1=\nn2=bye echo bye\n");
    AliasFile* f = loadalias(s.c, path);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->lines.size(), 2u) << "empty values are skipped";
    s.run("hi there");
    EXPECT_EQ(s.printed(), Lines{"hi there"});
    s.run("/alias hi echo hello $1", nullptr, 0);
    EXPECT_TRUE(savealias(s.c, std::nullopt, *f).ok());
    // The replaced "hi" definition moves after "bye", and the keys are numbered again from n0 with
    // no gap where n1 was empty.
    EXPECT_EQ(read_back(path), "[other]\nkey=value\n\n[aliases]\nn0=bye echo bye\nn1=hi echo hello $1\n");
    freealiases(s.c);
    ASSERT_NE(loadalias(s.c, path), nullptr);
    s.run("hi there");
    EXPECT_EQ(s.printed(), Lines{"hello there"});
}

TEST(AliasSave, ResetDiscardsUnsavedChanges) {
    ScriptClient s(false);
    AliasFile& f = s.load_aliases("keep echo kept\n");
    s.run("alias keep echo changed");
    // Resetting brings the body back to the loaded text and clears the modified flag.
    resetaliases(s.c);
    EXPECT_FALSE(f.modified);
    EXPECT_EQ(body_of(s.c, "keep"), Lines{"echo kept"});
}

TEST(AliasLoad, ListedFilesLoadInOrderAndMissingOnesAreSkipped) {
    ScriptClient s(false);
    s.write_file("first.txt", "x echo first\n");
    s.write_file("third.txt", "x echo third\ny echo third\n");
    s.c.settings.afiles.freelines();
    // Each listed name is added in order, and missing.txt sits between two files that exist.
    for (const char* name : {"first.txt", "missing.txt", "third.txt"}) s.c.settings.afiles.aline(name, false, 0);
    s.c.settings.lastafile = 1;
    loadaliases(s.c);
    // The missing file is skipped, so only two files load. "x" comes from first.txt because files
    // loaded earlier are searched first.
    ASSERT_EQ(s.c.aliases.files.size(), 2u);
    EXPECT_EQ(body_of(s.c, "x"), Lines{"echo first"});
    EXPECT_EQ(body_of(s.c, "y"), Lines{"echo third"});
    // The test expects the last loaded file, third.txt, to be marked for editing and to be what
    // getaediting returns.
    EXPECT_TRUE(s.c.aliases.files.back().editing);
    EXPECT_EQ(getaediting(s.c), &s.c.aliases.files.back());
}

TEST(AliasLoad, WithNoListedFileTheDefaultIsLoaded) {
    ScriptClient s(false);
    s.write_file("aliases.ini", "[aliases]\nn0=d echo default\n");
    s.c.settings.afiles.freelines();
    s.c.settings.afiles.aline("gone.txt", false, 0);
    // gone.txt does not exist, so the loader falls back to aliases.ini under szPATH. It also
    // replaces the file list with that full path.
    loadaliases(s.c);
    ASSERT_EQ(s.c.aliases.files.size(), 1u);
    EXPECT_EQ(body_of(s.c, "d"), Lines{"echo default"});
    ASSERT_EQ(s.c.settings.afiles.size(), 1u);
    EXPECT_EQ(s.c.settings.afiles.front().text, s.c.paths.szPATH + "aliases.ini");
}

TEST(AliasLoad, LoadAndUnloadSwitchesKeepTheFileList) {
    ScriptClient s(false);
    s.c.settings.afiles.freelines();
    s.write_file("extra.txt", "z echo z\n");
    CommandArgs a{s.c, s.status().hwnd, {"load", "-a", "extra.txt"}, 0, false, nullptr};
    // Moves shown_from to the current end of ui.shown, so the next printed() check sees only the
    // messages from these two calls.
    s.shown_from = s.ui.shown.size();
    EXPECT_EQ(load_alias_file(a, "extra.txt"), kRunDone);
    EXPECT_EQ(load_alias_file(a, "none.txt"), kRunError);
    const std::string path = s.c.paths.szPATH + "extra.txt";
    // Success reports the full path, while failure reports the name as it was given.
    EXPECT_EQ(s.printed(), (Lines{"*** Loaded aliases \"" + path + "\"", "* /load: unable to open \"none.txt\""}));
    EXPECT_EQ(body_of(s.c, "z"), Lines{"echo z"});
    ASSERT_EQ(s.c.settings.afiles.size(), 1u);
    EXPECT_EQ(s.c.settings.afiles.front().text, path);

    s.shown_from = s.ui.shown.size();
    // The name matches without regard to case. A second unload then fails because the file is
    // already gone, and both the loaded files and the file list end up empty.
    EXPECT_EQ(unload_alias_file(a, "EXTRA.TXT"), kRunDone);
    EXPECT_EQ(unload_alias_file(a, "extra.txt"), kRunError);
    EXPECT_EQ(s.printed(), (Lines{"*** Unloaded alias file \"" + path + "\"", "* /unload: no such file \"extra.txt\""}));
    EXPECT_TRUE(s.c.aliases.files.empty());
    EXPECT_TRUE(s.c.settings.afiles.empty());
}

} // namespace
} // namespace orlo::test
