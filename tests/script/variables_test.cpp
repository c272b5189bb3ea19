// The variable store: look-up, set and unset with duplicates and
// wildcards, and the variables file's load and save.
#include <gtest/gtest.h>

#include "irc/irc_test_client.h"
#include "remote/remote_file.h"
#include "script/variables.h"

namespace orlo::test {
namespace {

class VariablesTest : public ::testing::Test {
protected:
    // Loads the variables file with the given "[variables]" lines.
    void load_file(const std::vector<std::string>& lines) {
        std::string text = "[variables]\n";
        for (std::size_t i = 0; i < lines.size(); ++i) text += "n" + std::to_string(i) + "=" + lines[i] + "\n";
        ASSERT_TRUE(t.dir.write("remote.ini", text));
        loadremotes(c);
    }
    RemoteFile& file() { return *getrid(c.remote, kRemoteVariables); }
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        for (const auto& l : file().lines) out.push_back(l.text);
        return out;
    }
    std::optional<std::string> get(std::string_view name) { return getvar(c, name); }

    IrcTestClient t;
    Client& c = t.c;
};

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

TEST_F(VariablesTest, NoVariablesFileReadsNothingAndStoresNothing) {
    EXPECT_EQ(getrid(c.remote, kRemoteVariables), nullptr);
    EXPECT_EQ(get("%x"), std::nullopt);
    EXPECT_EQ(setvar(c, c.status_window(), "%x", "1", false, kSetModeSet, false), 0);
}

TEST_F(VariablesTest, MissingFileGivesEmptyStoreThatSavesToIt) {
    loadremotes(c);
    ASSERT_NE(getrid(c.remote, kRemoteVariables), nullptr);
    EXPECT_EQ(setvar(c, c.status_window(), "%x", "1", false, kSetModeSet, false), 1);
    EXPECT_TRUE(file().modified);
    saveremotes(c);
    EXPECT_FALSE(file().modified);
    EXPECT_NE(t.dir.read("remote.ini").find("[variables]\nn0=%x 1\n"), std::string::npos);
}

} // namespace
} // namespace orlo::test
