// Window and display commands.
#include <cstdio>
#include <string>
#include <vector>

#include "commands/command_fixture.h"
#include "core/client.h"
#include "display/control_codes.h"

namespace orlo::test {
namespace {

// One /echo line and the window, text and colour it must show.
struct EchoCase {
    std::string line;
    Shown expected;
};

class Echo : public OfflineCommandTest, public ::testing::WithParamInterface<EchoCase> {};

// Every case is typed in #orlo while offline.
TEST_P(Echo, ChoosesColourAndWindow) {
    WindowRecord& ch = open("#orlo", WindowKind::Channel);
    run(GetParam().line, &ch);
    EXPECT_EQ(shown(), (std::vector<Shown>{GetParam().expected}));
}

// -s sends the text to status; 20 shows in colour 4 and -3 in colour 0; no number means colour 1;
// a window name after the colour routes the text there; a lone number and a =nick are refused in
// colour 2.
INSTANTIATE_TEST_SUITE_P(Commands, Echo,
                         ::testing::Values(EchoCase{"/echo 4 -s hello", {kStatus, "hello", 4}},
                                           EchoCase{"/echo 20 hello", {"#orlo", "hello", 4}},
                                           EchoCase{"/echo -3 low", {"#orlo", "low", 0}},
                                           EchoCase{"/echo plain words", {"#orlo", "plain words", 1}},
                                           EchoCase{"/echo 5 #orlo into the channel", {"#orlo", "into the channel", 5}},
                                           EchoCase{"/echo 3", {"#orlo", "* /echo: insufficient parameters", 2}},
                                           EchoCase{"/echo =bob hi", {"#orlo", "* /echo: no such nick", 2}}),
                         [](const auto& info) { return case_name(info.param.line); });

// Nicks after -m are matched without case, so only bob and CAROL's queries close. A bare /close is
// refused, and -m alone closes the remaining query.
TEST_F(OfflineCommandTest, CloseWithTwoNicksClosesOnlyThoseQueries) {
    for (const char* nick : {"bob", "carol", "dave"}) open(nick, WindowKind::Query);
    open("#orlo", WindowKind::Channel);
    run("/close -m bob CAROL");
    EXPECT_EQ(c.windows.exists("bob"), nullptr);
    EXPECT_EQ(c.windows.exists("carol"), nullptr);
    EXPECT_NE(c.windows.exists("dave"), nullptr);
    EXPECT_NE(c.windows.exists("#orlo"), nullptr);

    run("/close");
    EXPECT_EQ(shown(), (std::vector<Shown>{{kStatus, "* /close: insufficient parameters", c.colours.INFO}}));
    run("/close -m");
    EXPECT_EQ(c.windows.exists("dave"), nullptr);
}

// +letters add kinds and -letters remove them, and the report lists what is left or says OFF.
// Letters with no sign replace the whole mask, and the leading dot hides the report.
TEST_F(OfflineCommandTest, StripAddsAndRemovesKinds) {
    run("/strip +burc");
    EXPECT_EQ(c.settings.stripmask, kStripAll);
    run("/strip -c");
    EXPECT_EQ(c.settings.stripmask, kStripBold | kStripUnderline | kStripReverse);
    EXPECT_EQ(shown(), (std::vector<Shown>{{kStatus, "*** Stripping Bold, Underline, Reverse", c.colours.INFO}}));
    run("/strip -bur");
    EXPECT_EQ(shown(), (std::vector<Shown>{{kStatus, "*** Stripping is OFF", c.colours.INFO}}));
    run("/.strip u");
    EXPECT_EQ(c.settings.stripmask, kStripUnderline);
    EXPECT_EQ(shown(), (std::vector<Shown>{}));
}

// A bare on sets the global flag. With a channel, the window's stamp is set and "on" is saved in
// the timestamp section; a channel with no window is saved too, and a later on overwrites its off.
// -s applies to the status window.
TEST_F(OfflineCommandTest, TimestampGlobalAndPerWindow) {
    WindowRecord& ch = open("#orlo", WindowKind::Channel);
    run("/timestamp on");
    EXPECT_EQ(c.settings.tse, 1);
    EXPECT_EQ(shown(), (std::vector<Shown>{{kStatus, "* Global timestamp is ON", c.colours.INFO}}));
    run("/timestamp on #orlo");
    EXPECT_EQ(ch.stamp, 1u);
    EXPECT_EQ(c.profile.gpps("timestamp", "#orlo", "", c.paths.szINI), "on");
    run("/timestamp off #later");
    run("/timestamp on #later");
    EXPECT_EQ(c.profile.gpps("timestamp", "#later", "", c.paths.szINI), "on");
    run("/timestamp -s on");
    EXPECT_EQ(status().stamp, 1u);
}

// /clear empties only the given window, while /clearall empties the channel and status windows
// alike.
TEST_F(OfflineCommandTest, ClearAndClearall) {
    WindowRecord& ch = open("#orlo", WindowKind::Channel);
    run("/echo one", &ch);
    run("/echo two -s");
    run("/clear", &ch);
    EXPECT_TRUE(ch.lines.empty());
    EXPECT_FALSE(status().lines.empty());
    run("/echo three", &ch);
    run("/clearall");
    EXPECT_TRUE(ch.lines.empty());
    EXPECT_TRUE(status().lines.empty());
}

// A file is created inside szPATH. Paths that climb out, the parent itself and an absolute path
// are each refused; deleting the file twice reports it missing the second time.
TEST_F(OfflineCommandTest, RemoveStaysInsideTheOrloDirectory) {
    const std::string file = c.paths.szPATH + "old.txt";
    FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    for (const char* line : {"/remove ../old.txt", "/remove ..", "/remove /etc/passwd"}) {
        run(line);
        ASSERT_EQ(shown().size(), 1u) << line;
        EXPECT_EQ(shown()[0].text.rfind("*** /remove: unable to delete ", 0), 0u) << line;
    }
    run("/remove old.txt");
    EXPECT_EQ(shown(), (std::vector<Shown>{{kStatus, "*** Removed old.txt", c.colours.INFO}}));
    run("/remove old.txt");
    EXPECT_EQ(shown(), (std::vector<Shown>{{kStatus, "*** /remove: no such file old.txt", c.colours.INFO}}));
}

// The first beep is immediate and the rest come 500 ms apart on the test clock. At 499 ms the next
// beep has not yet fired, and exactly 500 ms lets it fire.
TEST(BeepCommand, BeepsCountTimesDelayApart) {
    TestClient t;
    t.run("/beep 3 500");
    EXPECT_EQ(t.ui.beeps, 1);
    t.clock.advance(std::chrono::milliseconds(499));
    t.loop.dispatch(0);
    EXPECT_EQ(t.ui.beeps, 1);
    t.clock.advance(std::chrono::milliseconds(1));
    t.loop.dispatch(0);
    EXPECT_EQ(t.ui.beeps, 2);
    t.clock.advance(std::chrono::milliseconds(500));
    t.loop.dispatch(0);
    t.clock.advance(std::chrono::milliseconds(500));
    t.loop.dispatch(0);
    EXPECT_EQ(t.ui.beeps, 3);
}

} // namespace
} // namespace orlo::test
