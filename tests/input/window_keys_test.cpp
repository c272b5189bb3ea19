// Window keys: function keys pick their alias by the modifiers held and run
// it in the window, with help and beeps when there is none; Ctrl+Space steps
// through the channel windows; the multi-line edit box decides what Enter
// and Up/Down do.
#include "input/window_keys.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/client.h"
#include "display/window_events.h"
#include "display/window_maker.h"
#include "irc/nick_list.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "script/alias_files.h"
#include "support/temp_dir.h"
#include "support/test_client.h"

namespace orlo::test {
namespace {

class WindowKeysTest : public ::testing::Test {
protected:
    // The alias text is written in binary mode, so its "\n" line ends reach loadalias unchanged; a
    // null result from loadalias fails the test at once.
    void load_aliases(std::string_view text) {
        const std::string path = c.paths.szPATH + "keys.txt";
        std::ofstream(path, std::ios::binary) << text;
        ASSERT_NE(loadalias(c, path), nullptr);
    }
    WindowRecord& open(std::string_view name, WindowKind kind) { return t.open(name, kind); }
    // What was printed in `window` since the last call.
    std::vector<std::string> printed_in(std::string_view window) {
        std::vector<std::string> out;
        // seen moves past every shown entry, including those of other windows, so each call
        // reports only output that is new and drops what went elsewhere.
        for (; seen < ui.shown.size(); ++seen)
            if (ui.shown[seen].window == window) out.push_back(ui.shown[seen].text);
        return out;
    }
    std::string active_name() {
        const WindowRecord* w = c.windows.findhwnd(c.windows.CActive);
        return w != nullptr ? w->name : std::string{};
    }

    TestClient t;
    RecordingUi& ui = t.ui;
    Client& c = t.c;
    std::size_t seen = 0;
};

using Lines = std::vector<std::string>;

struct FunctionKeyCase {
    const char* description;
    int n;
    bool shift, ctrl;
    const char* printed; // nullptr: the key beeps
};

// An alias is named F, sF for Shift or cF for Ctrl plus the key number, and Ctrl wins when both
// are held. Names ignore case ("f5"). An alias with no body, a block of blank lines and an empty
// one-line block all count as missing, so the key beeps and returns false, as it does for keys
// outside 1 to 12. Nothing goes to the status window and no document is opened.
TEST_F(WindowKeysTest, FunctionKeysRunTheAliasTheirModifiersName) {
    load_aliases("F1 echo plain F1\n"
                 "sF1 echo shift F1\n"
                 "cF1 echo ctrl F1\n"
                 "f5 echo five\n"
                 "F7\n"
                 "F8 {\n"
                 "  \n"
                 "}\n"
                 "F9 { }\n"
                 "F12 echo twelve\n");
    WindowRecord& chan = open("#orlo", WindowKind::Channel);
    const FunctionKeyCase cases[] = {
        {"F1", 1, false, false, "plain F1"},
        {"Shift+F1", 1, true, false, "shift F1"},
        {"Ctrl+F1", 1, false, true, "ctrl F1"},
        {"Ctrl wins over Shift", 1, true, true, "ctrl F1"},
        {"names ignore case", 5, false, false, "five"},
        {"F12", 12, false, false, "twelve"},
        {"Shift+F5 without sF5", 5, true, false, nullptr},
        {"F2 without an alias", 2, false, false, nullptr},
        {"an alias without a body", 7, false, false, nullptr},
        {"a block of blank lines", 8, false, false, nullptr},
        {"an empty one-line block", 9, false, false, nullptr},
        {"no F13", 13, false, false, nullptr},
        {"no F0", 0, false, false, nullptr},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.description);
        const int beeps = ui.beeps;
        const bool used = DoFunctionKey(c, chan, k.n, k.shift, k.ctrl);
        EXPECT_EQ(used, k.printed != nullptr);
        EXPECT_EQ(ui.beeps - beeps, k.printed != nullptr ? 0 : 1);
        // The alias runs in the window the key was pressed in.
        EXPECT_EQ(printed_in("#orlo"), k.printed != nullptr ? Lines{k.printed} : Lines{});
        EXPECT_EQ(printed_in(kStatus), Lines{});
        EXPECT_TRUE(ui.opened.empty());
    }
}

// In the channel, $1- expands to the selected nicks with their status prefix removed ("+carol"
// becomes carol), and bob is left out because he is not selected. In the query, $1 is its partner
// and $2 is empty; the status window supplies no nicks.
TEST_F(WindowKeysTest, FunctionKeyAliasesGetTheWindowsNicks) {
    load_aliases("F2 echo nicks $1- second $2 end\n");
    WindowRecord& chan = open("#orlo", WindowKind::Channel);
    chan.items.aline("alice", false, kOperator)->flag = kRowSelected;
    chan.items.aline("bob", false, kMember);
    chan.items.aline("+carol", false, kVoiced)->flag = kRowSelected;
    WindowRecord& query = open("dave", WindowKind::Query);
    query.subkind = kSubQuery;
    WindowRecord& status = *c.status_window();

    struct Case {
        WindowRecord* w;
        const char* printed;
    };
    for (const Case& k : {Case{&chan, "nicks alice carol second carol end"}, Case{&query, "nicks dave second end"},
                          Case{&status, "nicks second end"}}) {
        SCOPED_TRACE(k.w->name);
        EXPECT_TRUE(DoFunctionKey(c, *k.w, 2, false, false));
        EXPECT_EQ(printed_in(k.w->name), Lines{k.printed});
    }
}

// F1 or Shift+F1 with no alias opens help_document, which is orlo.html under szPATH, but only once
// that file exists; before that the key beeps. Ctrl+F1 and Shift+F3 beep even then. A loaded sF1
// alias takes Shift+F1 over, and no further document is opened.
TEST_F(WindowKeysTest, F1WithoutAnAliasOpensTheHelpWhenItIsThere) {
    WindowRecord& status = *c.status_window();
    // No documentation installed: the key beeps.
    EXPECT_FALSE(DoFunctionKey(c, status, 1, true, false));
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_TRUE(ui.opened.empty());

    std::ofstream(help_document(c)) << "<html></html>\n";
    EXPECT_TRUE(DoFunctionKey(c, status, 1, true, false));
    EXPECT_TRUE(DoFunctionKey(c, status, 1, false, false));
    EXPECT_EQ(ui.opened, (Lines{help_document(c), help_document(c)}));
    EXPECT_EQ(help_document(c), c.paths.szPATH + "orlo.html");
    // Ctrl+F1 and the other keys only beep.
    EXPECT_FALSE(DoFunctionKey(c, status, 1, false, true));
    EXPECT_FALSE(DoFunctionKey(c, status, 3, true, false));
    EXPECT_EQ(ui.beeps, 3);
    EXPECT_EQ(ui.opened.size(), 2u);

    // An sF1 alias takes the key from the help.
    load_aliases("sF1 echo own help\n");
    EXPECT_TRUE(DoFunctionKey(c, status, 1, true, false));
    EXPECT_EQ(printed_in(kStatus), Lines{"own help"});
    EXPECT_EQ(ui.opened.size(), 2u);
}

// next_channel_window moves to the next channel in list order, skips the query and wraps from #c
// back to #a. A minimised target is restored, which shows up as one activation with the Normal
// state. From the status window or the query it moves to the next channel after that window.
TEST_F(WindowKeysTest, CtrlSpaceActivatesTheNextChannelInListOrder) {
    WindowRecord& a = open("#a", WindowKind::Channel);
    open("bob", WindowKind::Query);
    WindowRecord& b = open("#b", WindowKind::Channel);
    WindowRecord& cc = open("#c", WindowKind::Channel);
    b.show = ShowState::Minimised;

    struct Step {
        WindowRecord* from;
        const char* to;
        bool restored;
    };
    const Step steps[] = {
        {&a, "#b", true},                           // passes the query; #b was minimised
        {&b, "#c", false},
        {&cc, "#a", false},                         // wraps
        {c.status_window(), "#a", false},           // from a window that is no channel
        {c.windows.exists("bob"), "#b", true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.from->name) + " to " + s.to);
        // window_activated sets the window the step starts from; the records are cleared
        // afterwards, so each step sees only its own raise and restore.
        window_activated(c, *s.from);
        ui.activations.clear();
        ui.raised.clear();
        EXPECT_TRUE(next_channel_window(c));
        EXPECT_EQ(active_name(), s.to);
        EXPECT_EQ(ui.raised, Lines{s.to});
        ASSERT_EQ(ui.activations.size(), s.restored ? 1u : 0u);
        if (s.restored) {
            EXPECT_EQ(ui.activations[0].state, ShowState::Normal);
        }
    }
    EXPECT_EQ(ui.beeps, 0);
}

// With no channel at all, or with only the channel that is already active, the key beeps and
// returns false, and nothing is raised. From another window that one channel counts as the next
// one.
TEST_F(WindowKeysTest, CtrlSpaceBeepsWithoutAnotherChannel) {
    // No channel at all.
    EXPECT_FALSE(next_channel_window(c));
    EXPECT_EQ(ui.beeps, 1);

    WindowRecord& only = open("#only", WindowKind::Channel);
    open("bob", WindowKind::Query);
    window_activated(c, only);
    ui.raised.clear();
    EXPECT_FALSE(next_channel_window(c));
    EXPECT_EQ(ui.beeps, 2);
    EXPECT_EQ(active_name(), "#only");
    EXPECT_TRUE(ui.raised.empty());

    // From elsewhere the one channel is the other one.
    window_activated(c, *c.status_window());
    EXPECT_TRUE(next_channel_window(c));
    EXPECT_EQ(active_name(), "#only");
}

// In the Finger window each key moves scrollpos by one, clamped to the range 0 to scrollmax (2
// here). A custom text window does not take the keys: the call returns false and its position
// stays the same.
TEST_F(WindowKeysTest, UpAndDownScrollTheFingerWindowOnly) {
    WindowRecord& finger = open("Finger Window", WindowKind::Finger);
    WindowRecord& custom = open("@text", WindowKind::CustomText);
    for (WindowRecord* w : {&finger, &custom}) {
        w->scrollmax = 2;
        w->scrollpos = 2;
    }
    struct Step {
        bool up;
        int pos;
    };
    // Clamped at both ends.
    for (const Step s : {Step{true, 1}, Step{true, 0}, Step{true, 0}, Step{false, 1}, Step{false, 2}, Step{false, 2}}) {
        EXPECT_TRUE(scroll_key(c, finger, s.up));
        EXPECT_EQ(finger.scrollpos, s.pos);
    }
    EXPECT_FALSE(scroll_key(c, custom, true));
    EXPECT_EQ(custom.scrollpos, 2);
}

// bob and carol are both selected, yet the output is "clicked bob end": only the first selected
// nick is passed as $1, and $2 stays empty. Each later call beeps: once with no nick selected,
// once with the command cleared, and once for a custom list, which has no action.
TEST_F(WindowKeysTest, EnterOnANickListRunsItsClickCommandWithTheSelectedNick) {
    c.settings.clicks.nicklist = "/echo clicked $1 $2 end";
    WindowRecord& chan = open("#orlo", WindowKind::Channel);
    chan.items.aline("alice", false, kOperator);
    chan.items.aline("bob", false, kMember)->flag = kRowSelected;
    chan.items.aline("carol", false, kMember)->flag = kRowSelected;
    EXPECT_TRUE(list_action(c, chan));
    EXPECT_EQ(printed_in("#orlo"), Lines{"clicked bob end"});
    EXPECT_EQ(ui.beeps, 0);

    // Beeps: no nick selected, no command, a list window without an action.
    for (auto& row : chan.items) row.flag = 0;
    EXPECT_FALSE(list_action(c, chan));
    chan.items.front().flag = kRowSelected;
    c.settings.clicks.nicklist.clear();
    EXPECT_FALSE(list_action(c, chan));
    c.settings.clicks.nicklist = "/echo clicked";
    WindowRecord& list = open("@list", WindowKind::CustomList);
    list.items.aline("an item", false, 0)->flag = kRowSelected;
    EXPECT_FALSE(list_action(c, list));
    EXPECT_EQ(ui.beeps, 3);
    EXPECT_EQ(printed_in("#orlo"), Lines{});
    EXPECT_EQ(printed_in("@list"), Lines{});
}

// Only channel and query windows with mleb set use a multi-line edit box; history_keys is its
// exact inverse. Enter fails to take the line only in a multi-line box with the caret in the
// middle of the text. With the caret at the end, or with a selection that reaches the end, Enter
// always takes it.
TEST_F(WindowKeysTest, MultiLineEditBoxDecidesEnterAndHistoryKeys) {
    struct Case {
        WindowKind kind;
        int mleb;
        bool multi_line;
    };
    const Case cases[] = {
        {WindowKind::Channel, 1, true},     {WindowKind::Query, 1, true},
        {WindowKind::Status, 1, false},     {WindowKind::CustomText, 1, false},
        {WindowKind::CustomList, 1, false}, {WindowKind::Channel, 0, false},
        {WindowKind::Query, 0, false},      {WindowKind::Status, 0, false},
    };
    EditBuffer middle;
    middle.set_text("ab");
    middle.sel_start = middle.sel_end = 1;
    EditBuffer end;
    end.set_text("ab");
    EditBuffer selected_to_end = end;
    selected_to_end.sel_start = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(k.kind)) + " mleb " + std::to_string(k.mleb));
        // A bare record outside the window list; only its kind matters to these calls.
        WindowRecord w;
        w.kind = k.kind;
        c.settings.mleb = k.mleb;
        EXPECT_EQ(multi_line_edit(c, w), k.multi_line);
        EXPECT_EQ(history_keys(c, w), !k.multi_line);
        // Enter in the middle of a multi-line edit only breaks the line.
        EXPECT_EQ(enter_takes_line(c, w, middle), !k.multi_line);
        EXPECT_TRUE(enter_takes_line(c, w, end));
        EXPECT_TRUE(enter_takes_line(c, w, selected_to_end));
    }
}

} // namespace
} // namespace orlo::test
