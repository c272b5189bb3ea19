// File identifiers on a real directory: relative names, what counts as a
// file, refusing FIFOs and directories, and the bounded directory walk.
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "identifier_test_fixture.h"
#include "remote/remote_file.h"
#include "script/alias_files.h"

namespace orlo::test {
namespace {

// Makes a directory inside the test directory and fails the test if that does not work.
class FileIdentifiers : public IdentifierTest {
protected:
    void mkdir_in(const std::string& name) { ASSERT_EQ(::mkdir(dir.file(name).c_str(), 0755), 0) << name; }
};

// $orlodir is the test directory with a trailing slash. $orloini gives the bare name until szINI
// holds a path.
TEST_F(FileIdentifiers, ProgramDirectoryAndSettingsFile) {
    EXPECT_EQ(value("orlodir"), dir.path() + "/");
    EXPECT_EQ(value("orloini"), "orlo.ini");
    c.paths.szINI = "/elsewhere/other.ini";
    EXPECT_EQ(value("orloini"), "/elsewhere/other.ini");
}

// Relative names resolve inside the test directory. "a\nbb\nccc" is 8 bytes and 3 lines, while
// "a\n\n" counts 2. A directory, a FIFO or a missing file gives an empty value.
TEST_F(FileIdentifiers, ExistsLengthAndLines) {
    ASSERT_TRUE(dir.write("three.txt", "a\nbb\nccc"));
    ASSERT_TRUE(dir.write("two.txt", "a\n\n"));
    ASSERT_TRUE(dir.write("empty.txt", ""));
    mkdir_in("sub");
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    const IdCase cases[] = {
        {"exists(", {"three.txt"}, "$true"},
        {"exists(", {dir.file("three.txt")}, "$true"},
        {"exists(", {"missing.txt"}, "$false"},
        {"lof(", {"three.txt"}, "8"},
        {"lof(", {"sub"}, ""},
        {"lof(", {"missing.txt"}, ""},
        {"lines(", {"three.txt"}, "3"},
        {"lines(", {"two.txt"}, "2"},
        {"lines(", {"empty.txt"}, "0"},
        {"lines(", {"sub"}, ""},
        {"lines(", {"fifo"}, ""}, // refused at once, no waiting for a writer
        {"lines(", {"missing.txt"}, ""},
    };
    for (const IdCase& k : cases) EXPECT_EQ(value(k), k.expected) << k;
}

// Names are walked in order at each level, so "sub" comes before "x.txt" and y.TXT is item 1.
// Masks ignore case. The link to "outside" is not followed, so w.txt is never counted and the
// total is 2.
TEST_F(FileIdentifiers, FindFileWalksInNameOrderWithoutDirectoryLinks) {
    mkdir_in("tree");
    mkdir_in("tree/sub");
    mkdir_in("outside");
    ASSERT_TRUE(dir.write("tree/x.txt", ""));
    ASSERT_TRUE(dir.write("tree/sub/y.TXT", ""));
    ASSERT_TRUE(dir.write("tree/sub/z.log", ""));
    ASSERT_TRUE(dir.write("outside/w.txt", ""));
    ASSERT_EQ(::symlink(dir.file("outside").c_str(), dir.file("tree/a-link").c_str()), 0);
    const IdCase cases[] = {
        {"findfile(", {"tree", "*.txt", "0"}, "2"},
        {"findfile(", {"tree", "*.txt", "1"}, dir.file("tree/sub/y.TXT")},
        {"findfile(", {"tree", "*.txt", "2"}, dir.file("tree/x.txt")},
        {"findfile(", {"tree", "*.txt", "3"}, ""},
        {"findfile(", {dir.file("tree"), "?.log", "1"}, dir.file("tree/sub/z.log")},
        {"findfile(", {"nowhere", "*", "0"}, "0"},
    };
    for (const IdCase& k : cases) EXPECT_EQ(value(k), k.expected) << k;
}

// The loop puts one f.txt in "deep" and in each of the next 39 levels, 40 files in all. Only the
// start directory and the 32 levels below it are searched, so 33 are found.
TEST_F(FileIdentifiers, FindFileStopsAtDepth32) {
    std::string path = "deep";
    mkdir_in(path);
    for (int level = 0; level < 40; ++level) {
        ASSERT_TRUE(dir.write(path + "/f.txt", ""));
        path += "/d";
        mkdir_in(path);
    }
    // The start directory and 32 levels below it.
    EXPECT_EQ(value("findfile(", {"deep", "f.txt", "0"}), "33");
}

// Three files are loaded, but only the two event scripts are numbered.
TEST_F(FileIdentifiers, LoadedScriptFiles) {
    loadremote(c, "vars.ini", kRemoteVariables);
    loadremote(c, "first.ini", kRemoteScript);
    loadremote(c, "/elsewhere/second.ini", kRemoteScript);
    const IdCase cases[] = {
        {"script(", {"0"}, "2"}, // the variables file is no event script
        {"script(", {"1"}, "first.ini"},
        {"script(", {"2"}, "/elsewhere/second.ini"},
        {"script(", {"3"}, ""},
    };
    for (const IdCase& k : cases) EXPECT_EQ(value(k), k.expected) << k;
}

// Items are given without their directory, in load order. A name instead of a number finds a
// loaded file, ignoring case.
TEST_F(FileIdentifiers, LoadedAliasFiles) {
    ASSERT_TRUE(dir.write("one.txt", "a return 1\n"));
    ASSERT_TRUE(dir.write("two.txt", "b return 2\n"));
    ASSERT_NE(loadalias(c, dir.file("one.txt")), nullptr);
    ASSERT_NE(loadalias(c, dir.file("two.txt")), nullptr);
    const IdCase cases[] = {
        {"alias(", {"0"}, "2"},
        {"alias(", {"1"}, "one.txt"},
        {"alias(", {"2"}, "two.txt"},
        {"alias(", {"3"}, ""},
        {"alias(", {"TWO.TXT"}, "two.txt"}, // by name, case ignored
        {"alias(", {"three.txt"}, ""},
    };
    for (const IdCase& k : cases) EXPECT_EQ(value(k), k.expected) << k;
}

// $nofile keeps the trailing slash and is empty when there is no directory; $nopath keeps the
// name's case.
TEST_F(FileIdentifiers, PathParts) {
    const IdCase cases[] = {
        {"nofile(", {"/a/b/C.txt"}, "/a/b/"},
        {"nofile(", {"C.txt"}, ""},
        {"nopath(", {"/a/b/C.txt"}, "C.txt"}, // case is kept
        {"nopath(", {"C.txt"}, "C.txt"},
    };
    for (const IdCase& k : cases) EXPECT_EQ(value(k), k.expected) << k;
}

} // namespace
} // namespace orlo::test
