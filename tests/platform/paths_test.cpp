/*
 * Tests the path helpers: choosing the program's directory from environment variables in
 * precedence order, creating it with owner-only permissions and any missing parents, joining
 * paths, and telling absolute paths from drive-letter or backslash paths. Environment reads go
 * through an injected lookup, so no real variable is read or changed.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>

using namespace orlo;

namespace {

// Builds an EnvLookup that owns its copy of the map, so each returned c_str() pointer stays valid
// while the lambda lives; a name not in the map gives nullptr, as an unset variable would.
EnvLookup fake_env(std::map<std::string, std::string> vars) {
    return [vars = std::move(vars)](const char* name) -> const char* {
        auto it = vars.find(name);
        return it == vars.end() ? nullptr : it->second.c_str();
    };
}

} // namespace

TEST(OrloDirectory, ChosenFromTheEnvironmentInOrder) {
    struct Case {
        std::map<std::string, std::string> env;
        std::string expected;
    };
    // A non-empty ORLO_HOME wins outright. An empty one is skipped, and XDG_CONFIG_HOME gets
    // "/orlo" appended without doubling its trailing slash. A relative XDG_CONFIG_HOME is passed
    // over for HOME plus "/.config/orlo".
    const Case cases[] = {
        {{{"ORLO_HOME", "/srv/bot"}, {"XDG_CONFIG_HOME", "/x"}, {"HOME", "/h"}}, "/srv/bot"},
        {{{"ORLO_HOME", ""}, {"XDG_CONFIG_HOME", "/x/"}, {"HOME", "/h"}}, "/x/orlo"},
        {{{"XDG_CONFIG_HOME", "relative"}, {"HOME", "/home/ann"}}, "/home/ann/.config/orlo"},
        {{{"HOME", "/home/ann"}}, "/home/ann/.config/orlo"},
    };
    for (const auto& c : cases) EXPECT_EQ(orlo_directory(fake_env(c.env)), c.expected);
}

TEST(OrloDirectory, CreatedPrivateWithParents) {
    char tmpl[] = "/tmp/orlo-paths-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string root = tmpl;
    const std::string dir = root + "/a/b/orlo";
    EXPECT_EQ(ensure_directory(dir), "");
    struct stat st{};
    ASSERT_EQ(stat(dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(ensure_directory(dir), "") << "an existing directory is fine";

    const std::string file = root + "/plain";
    FILE* f = fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fclose(f);
    // ensure_directory reports failure as a non-empty message, so a plain file at the path, or a
    // path beneath that file, must not count as success.
    EXPECT_NE(ensure_directory(file), "") << "a file in the way is reported";
    EXPECT_NE(ensure_directory(file + "/sub"), "");

    std::string cmd = "rm -rf '" + root + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
}

TEST(PathRules, JoinAbsoluteAndForeign) {
    EXPECT_EQ(join_path("/a", "b.ini"), "/a/b.ini");
    EXPECT_EQ(join_path("/a/", "b.ini"), "/a/b.ini");
    EXPECT_EQ(join_path("/a", "/etc/x"), "/etc/x");
    EXPECT_TRUE(is_absolute_path("/x"));
    EXPECT_FALSE(is_absolute_path("x/y"));
    EXPECT_TRUE(is_foreign_path("c:\\orlo\\orlo.ini"));
    EXPECT_TRUE(is_foreign_path("D:logs"));
    EXPECT_TRUE(is_foreign_path("logs\\a.log"));
    EXPECT_FALSE(is_foreign_path("/home/ann/logs"));
    EXPECT_FALSE(is_foreign_path("logs/a:b.log"));
}
