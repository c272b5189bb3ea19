// The script editor's side of aliases and variables: text in, lines,
// marks and the modified flag out; an edited alias runs as edited.
#include <gtest/gtest.h>

#include "script/script_editing.h"
#include "script/variables.h"
#include "script_test_client.h"

namespace orlo::test {
namespace {

TEST(ScriptEditing, AliasTextRoundTripAndRuns) {
    ScriptClient s(false);
    AliasFile& f = s.load_aliases("hi echo hello\n");
    EXPECT_EQ(alias_text(f), "hi echo hello\n");

    set_alias_text(f, "hi echo hello\n\n");
    EXPECT_FALSE(f.modified) << "the same text, trailing blank lines aside";

    // Line ends given as \r\n are stored as \n, and trailing blank lines are dropped.
    set_alias_text(f, "hi echo hello again\r\nbye {\r\n  echo one\r\n  echo two\r\n}\r\n\r\n");
    EXPECT_TRUE(f.modified);
    EXPECT_EQ(alias_text(f), "hi echo hello again\nbye {\n  echo one\n  echo two\n}\n");
    s.run("/bye");
    EXPECT_EQ(s.printed(), (std::vector<std::string>{"one", "two"})) << "the marks are rebuilt";
    s.run("/hi");
    EXPECT_EQ(s.printed(), (std::vector<std::string>{"hello again"}));

    resetaliases(s.c);
    EXPECT_EQ(alias_text(f), "hi echo hello\n") << "reverted from the file";
}

TEST(ScriptEditing, VariablesText) {
    ScriptClient s(false);
    // Before any variables are loaded, there is either no remote file or its text is empty.
    EXPECT_TRUE(s.c.remote.szrem.empty() || variables_text(s.c).empty());
    s.load_variables({"%a 1", "%b two words"});
    EXPECT_EQ(variables_text(s.c), "%a 1\n%b two words\n");

    // The text replaces the whole set of variables and marks the variables file modified.
    ASSERT_TRUE(set_variables_text(s.c, "%a 5\nnot a variable\n%novalue\n  %c  spaced value\n%a 6\n"));
    EXPECT_EQ(getvar(s.c, "%a"), "5") << "a later duplicate is dropped";
    EXPECT_EQ(getvar(s.c, "%b"), std::nullopt) << "lines left out are removed";
    EXPECT_EQ(getvar(s.c, "%c"), "spaced value");
    EXPECT_EQ(getvar(s.c, "%novalue"), std::nullopt);
    // Spacing inside a value is kept, but the gap after the name is cut to one space.
    EXPECT_EQ(variables_text(s.c), "%a 5\n%c spaced value\n");
    EXPECT_TRUE(getrid(s.c.remote, kRemoteVariables)->modified);
}

} // namespace
} // namespace orlo::test
