// The program's own arguments.
#include <gtest/gtest.h>

#include "core/command_line.h"
#include "support/test_client.h"

namespace orlo {
namespace {

// One command line with the fields it should set; empty strings mean the field stays empty and
// is_server is the expected IsServer flag.
struct ArgsCase {
    const char* name;
    const char* line;
    const char* ini;  // file name inside the Orlo directory, or a full path ("" = orlo.ini)
    const char* nick;
    const char* alt;
    const char* server;
    const char* joinstr;
    bool is_server;
};

class CommandLine : public ::testing::TestWithParam<ArgsCase> {};

// Each case starts from a new TestClient, so only the given command line sets anything.
TEST_P(CommandLine, SetsWhatEachArgumentNames) {
    const auto& tc = GetParam();
    test::TestClient t;
    Client& c = t.c;
    ProcessCmdLine(c, split_command_line(tc.line));
    // The expected settings path is ini as given when it starts with '/', otherwise szPATH joined
    // with ini, or with orlo.ini when ini is empty.
    const std::string ini = tc.ini[0] == '/' ? std::string(tc.ini) : c.paths.szPATH + (tc.ini[0] ? tc.ini : "orlo.ini");
    EXPECT_EQ(c.paths.szINI, ini);
    EXPECT_EQ(c.settings.szNickName[0], tc.nick);
    EXPECT_EQ(c.settings.szNickName[1], tc.alt);
    EXPECT_EQ(c.server.szCHN, tc.server);
    EXPECT_EQ(c.server.joinstr, tc.joinstr);
    EXPECT_EQ(c.server.IsServer, tc.is_server);
}

// From the cases: -n splits at the comma into nick and alternate, -s sets the server and IsServer,
// -j and -p join into "#a,#b sesame", -p alone sets IsServer but no join string, a bare word
// naming a file is taken as the settings file, quotes keep blanks in a name, and a trailing -d or
// an option missing its value leaves earlier values in place. The last argument makes each case's
// name its test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    ::testing::Values(ArgsCase{"Nothing", "", "", "", "", "", "", false},
                      ArgsCase{"NickAndAlternate", "-n joe,joe_", "", "joe", "joe_", "", "", false},
                      ArgsCase{"NickOnly", "-n joe", "", "joe", "", "", "", false},
                      ArgsCase{"Server", "-s irc.example.net:6668", "", "", "", "irc.example.net:6668", "", true},
                      ArgsCase{"ChannelWord", "&local", "", "", "", "", "&local", true},
                      ArgsCase{"ChannelsAndKey", "-j #a,#b -p sesame", "", "", "", "", "#a,#b sesame", true},
                      ArgsCase{"KeyWithoutChannels", "-p sesame", "", "", "", "", "", true},
                      ArgsCase{"SettingsFileOption", "-i other.ini", "other.ini", "", "", "", "", false},
                      ArgsCase{"SettingsFileWord", "/tmp/x/my.ini -n a", "/tmp/x/my.ini", "a", "", "", "", false},
                      ArgsCase{"QuotedFileWithBlanks", "-i \"my settings.ini\" -n a", "my settings.ini", "a", "", "", "",
                               false},
                      ArgsCase{"TrailingDebugSwitch", "-n a -d", "", "a", "", "", "", false},
                      ArgsCase{"MissingValueEnds", "-n a -s", "", "a", "", "", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace orlo
