/*
 * Tests how names typed by the user or stored in settings resolve against one configuration
 * directory. make_config_paths gives that directory with a trailing slash and the settings file
 * inside it, and the other helpers join, shorten, pick or check paths relative to it. Cases that
 * depend on what exists first create real files and directories in a TempDir. Each table row
 * streams its input on failure, so a failing case names itself.
 */
#include "config/file_paths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "config/profile.h"
#include "support/temp_dir.h"

using namespace orlo;
using orlo::test::TempDir;

// relpath strips the directory prefix only on an exact byte match, trailing slash included. A
// sibling directory whose name merely starts with the same text comes back unchanged, and so does
// a prefix that differs only in letter case. An empty path round-trips to empty.
TEST(FilePaths, FullAndRelativePaths) {
    const auto p = make_config_paths("/home/ann/.config/orlo");
    EXPECT_EQ(p.szPATH, "/home/ann/.config/orlo/");
    EXPECT_EQ(p.szINI, "/home/ann/.config/orlo/orlo.ini");
    struct Case {
        const char* path;
        const char* full;
        const char* rel;
    };
    const Case cases[] = {
        {"", "/home/ann/.config/orlo/", ""},
        {"logs/", "/home/ann/.config/orlo/logs/", "logs/"},
        {"/home/ann/.config/orlo/Logs/x", "/home/ann/.config/orlo/Logs/x", "Logs/x"},
        {"/home/ann/.config/orlo2/x", "/home/ann/.config/orlo2/x", "/home/ann/.config/orlo2/x"},
        {"/HOME/ann/.config/orlo/x", "/HOME/ann/.config/orlo/x", "/HOME/ann/.config/orlo/x"},  // case kept
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fullpath(p, c.path), c.full) << c.path;
        // relpath is applied to fullpath's output, so each row checks the pair as a round trip
        // rather than relpath on raw input.
        EXPECT_EQ(relpath(p, fullpath(p, c.path)), c.rel) << c.path;
    }
}

// An empty name, or a path ending in a separator, falls back to the default settings file name in
// the directory. A bare name is placed in the directory, and an absolute file path is used as
// given.
TEST(FilePaths, SettingsFileFromTheCommandLine) {
    const auto p = make_config_paths("/o");
    EXPECT_EQ(makeszini(p, ""), "/o/orlo.ini");
    EXPECT_EQ(makeszini(p, "Other.INI"), "/o/Other.INI");
    EXPECT_EQ(makeszini(p, "/etc/x/"), "/o/orlo.ini");
    EXPECT_EQ(makeszini(p, "/srv/bot.ini"), "/srv/bot.ini");
}

// makeininame gives no value for an empty name, for a name with no file in the directory (matching
// is case-sensitive) and for a drive-letter path with backslashes. An absolute path is returned
// even though no file exists there.
TEST(FilePaths, ListFileNames) {
    TempDir dir;
    const auto p = make_config_paths(dir.path());
    ASSERT_TRUE(dir.write("aliases.ini", ""));
    EXPECT_EQ(makeininame(p, "aliases.ini"), p.szPATH + "aliases.ini");
    EXPECT_FALSE(makeininame(p, "ALIASES.INI").has_value());  // names are not case-folded
    EXPECT_FALSE(makeininame(p, "nosuch.ini").has_value());
    EXPECT_EQ(makeininame(p, "/elsewhere/new.ini"), "/elsewhere/new.ini");
    EXPECT_FALSE(makeininame(p, "").has_value());
    EXPECT_FALSE(makeininame(p, "c:\\orlo\\aliases.ini").has_value());
}

// When not strict, the settings file is chosen whenever its named section has entries. When
// strict, or when that section is empty, the given path is used if it exists, otherwise the
// default name in the directory. A drive-letter path counts as not found.
TEST(FilePaths, CheckfileChoosesTheListFile) {
    TempDir dir;
    const auto p = make_config_paths(dir.path());
    std::filesystem::create_directory(dir.file("sub"));
    ASSERT_TRUE(dir.write("sub/urls.ini", ""));
    ASSERT_TRUE(dir.write("servers.ini", ""));
    // The settings file holds a [servers] section with one entry and an [empty] section with none,
    // so the non-strict cases can tell the two apart.
    ASSERT_TRUE(dir.write("orlo.ini", "[servers]\nn0=x SERVER:y\n[empty]\n"));
    ProfileStore store;
    struct Case {
        const char* path;
        const char* def;
        const char* section;
        bool strict;
        std::string expected;
    };
    const Case cases[] = {
        {"", "servers.ini", "servers", false, p.szINI},          // the settings file holds it
        {"", "servers.ini", "servers", true, p.szPATH + "servers.ini"},
        {"sub/urls.ini", "urls.ini", "urls", true, p.szPATH + "sub/urls.ini"},
        {"gone/urls.ini", "urls.ini", "urls", true, p.szPATH + "urls.ini"},  // strict: in the Orlo directory
        {"gone/x.ini", "x.ini", "servers", false, p.szINI},      // not found: the settings file has it
        {"gone/x.ini", "x.ini", "empty", false, p.szPATH + "x.ini"},
        {"d:\\old\\servers.ini", "servers.ini", "", true, p.szPATH + "servers.ini"},  // foreign value
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkfile(p, store, c.path, c.def, c.section, c.strict), c.expected) << c.path;
}

// checkdir adds a trailing slash to an existing directory and keeps "/" as it is. An empty,
// missing or drive-letter path falls back to the configuration directory itself.
TEST(FilePaths, CheckdirFallsBackToTheOrloDirectory) {
    TempDir dir;
    const auto p = make_config_paths(dir.path());
    std::filesystem::create_directory(dir.file("logs"));
    struct Case {
        const char* path;
        std::string expected;
    };
    const Case cases[] = {
        {"", p.szPATH},
        {"logs", p.szPATH + "logs/"},
        {"logs/", p.szPATH + "logs/"},
        {"missing", p.szPATH},
        {"/", "/"},
        {"c:\\orlo\\logs", p.szPATH},
    };
    for (const auto& c : cases) EXPECT_EQ(checkdir(p, c.path), c.expected) << c.path;
}
