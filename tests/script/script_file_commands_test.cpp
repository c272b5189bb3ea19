// load, save and unload typed as commands: alias and variables files, and
// the errors for what they refuse.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/shutdown.h"
#include "script/script_test_client.h"
#include "script/variables.h"

namespace orlo::test {
namespace {

// Binary mode keeps the bytes as written, so saved files are compared without newline conversion.
std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// /load -a makes the file's aliases available at once, so /hello runs right after it.
TEST(ScriptFileCommands, AliasFileLoadsRunsAndUnloads) {
    ScriptClient s(false);
    s.write_file("greet.txt", "/hello /echo hello $1\n");
    EXPECT_EQ(s.run("/load -a greet.txt", nullptr, 0), kRunDone);
    // The message shows the file name joined to szPATH.
    EXPECT_EQ(s.printed(), std::vector<std::string>{"*** Loaded aliases \"" + s.c.paths.szPATH + "greet.txt\""});
    s.run("/hello world", nullptr, 0);
    EXPECT_EQ(s.printed(), std::vector<std::string>{"hello world"});
    EXPECT_EQ(s.run("/unload -a greet.txt", nullptr, 0), kRunDone);
    EXPECT_EQ(s.printed(), std::vector<std::string>{"*** Unloaded alias file \"" + s.c.paths.szPATH + "greet.txt\""});
    // Unloading also removes the file's aliases.
    EXPECT_FALSE(s.c.script.find_alias(s.c, "hello").has_value());
}

TEST(ScriptFileCommands, VariablesLoadAndSaveToAnotherFile) {
    ScriptClient s(false);
    // The variables file uses a [variables] section with numbered n0= entries, each holding "%name
    // value".
    s.write_file("vars.ini", "[variables]\nn0=%colour blue\n");
    EXPECT_EQ(s.run("/load -rv vars.ini", nullptr, 0), kRunDone);
    EXPECT_EQ(getvar(s.c, "%colour").value_or("unset"), "blue");
    s.run("/set %size 12", nullptr, 0);
    EXPECT_EQ(s.run("/save -rv copy.ini", nullptr, 0), kRunDone);
    EXPECT_EQ(s.printed(), std::vector<std::string>{"*** Saved variables to \"" + s.c.paths.szPATH + "copy.ini\""});
    const std::string saved = read_all(s.c.paths.szPATH + "copy.ini");
    EXPECT_NE(saved.find("%colour blue"), std::string::npos) << saved;
    EXPECT_NE(saved.find("%size 12"), std::string::npos) << saved;
    // The variables now live in the new file; the old one is untouched.
    EXPECT_EQ(read_all(s.c.paths.szPATH + "vars.ini"), "[variables]\nn0=%colour blue\n");
}

// Each case gets a fresh client, so no file named in the table exists. A failed command returns
// kRunError and prints only its message, which names the file as typed, without szPATH.
TEST(ScriptFileCommands, ErrorsStopTheRunWithTheirMessage) {
    struct Case {
        const char* command;
        const char* message;
    };
    const Case cases[] = {
        {"/load", "* /load: insufficient parameters"},
        {"/load greet.txt", "* /load: invalid parameters"},
        {"/load -x greet.txt", "* /load: invalid switch"},
        {"/load -a", "* /load: insufficient parameters"},
        {"/load -a missing.txt", "* /load: unable to open \"missing.txt\""},
        {"/load -rv missing.ini", "* /load: unable to open \"missing.ini\""},
        {"/load -ps popups.ini", "* /load: popup files are not available in this version"},
        {"/save -a x.txt", "* /save: invalid switch"},
        {"/save -rv", "* /save: invalid parameters"},
        {"/unload -a missing.txt", "* /unload: no such file \"missing.txt\""},
        {"/unload -rv x.ini", "* /unload: invalid switch"},
        {"/unload", "* /unload: invalid parameters"},
    };
    for (const Case& k : cases) {
        ScriptClient s(false);
        EXPECT_EQ(s.run(k.command, nullptr, 0), kRunError) << k.command;
        EXPECT_EQ(s.printed(), std::vector<std::string>{k.message}) << k.command;
    }
}

// cleanup writes the variables to remote.ini and the aliases to aliases.txt. The alias added by
// /alias follows the loaded one and is written without a leading "/", while the loaded "/x" keeps
// its own.
TEST(ScriptFileCommands, ShutDownWritesAliasesAndVariablesBoth) {
    ScriptClient s(false);
    s.load_variables({"%a 1"});
    s.load_aliases("/x /echo x\n");
    s.run("/set %a 2", nullptr, 0);
    s.run("/alias y /echo y", nullptr, 0);
    cleanup(s.c);
    EXPECT_NE(read_all(s.c.paths.szPATH + "remote.ini").find("%a 2"), std::string::npos);
    EXPECT_EQ(read_all(s.c.paths.szPATH + "aliases.txt"), "/x /echo x\ny /echo y\n");
}

} // namespace
} // namespace orlo::test
