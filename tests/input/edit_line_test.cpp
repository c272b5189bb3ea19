/*
 * Checks the edit line of a window: the per-window history that addtolbuf fills, Up/Down recall
 * with its beeps, ProcessEditbox splitting the edit text into lines and handing each to the
 * c.edit.run_line and c.edit.input_event hooks, control codes typed with keys, and copying a
 * selection of display lines. Windows are put straight into c.windows with no UI behind them, and
 * the RecordingUi from TestClient counts beeps and clipboard copies. TakeTest replaces run_line
 * with a recorder, so each taken line is captured with its window and mode instead of being
 * interpreted.
 */
#include "input/edit_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/client.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "support/test_client.h"

namespace orlo {
namespace {

using Texts = std::vector<std::string>;

class EditLineTest : public ::testing::Test {
protected:
    // Each call adds a new record with a fresh handle, so every table case below starts with its
    // own empty history.
    WindowRecord& window(const std::string& name) {
        WindowRecord& w = c.windows.chnew();
        w.hwnd = c.windows.new_handle();
        w.name = name;
        w.kind = WindowKind::Channel;
        return w;
    }
    static Texts history(const WindowRecord& w) {
        Texts out;
        for (const auto& e : w.history) out.push_back(e.text);
        return out;
    }
    // Counts the history entries whose value is 1; RecallSequences expects at most one such entry
    // after every key.
    static int marks(const WindowRecord& w) {
        int n = 0;
        for (const auto& e : w.history) n += e.value == 1;
        return n;
    }

    test::TestClient t;
    ManualClock& clock = t.clock;
    test::RecordingUi& host = t.ui;
    Client& c = t.c;
    EditBuffer edit;
};

TEST_F(EditLineTest, HistoryKeepsThirtyAndMovesDuplicates) {
    WindowRecord& w = window("#h");
    Texts expected;
    for (int i = 0; i < 30; ++i) {
        addtolbuf(w, "line " + std::to_string(i));
        expected.push_back("line " + std::to_string(i));
    }
    ASSERT_EQ(history(w), expected);

    addtolbuf(w, "line 3"); // duplicate: moved to the end, nothing dropped
    expected.erase(expected.begin() + 3);
    expected.push_back("line 3");
    EXPECT_EQ(history(w), expected);

    addtolbuf(w, "line 3"); // already last
    addtolbuf(w, "");
    EXPECT_EQ(history(w), expected);

    addtolbuf(w, "LINE 3"); // case matters: a new entry, the oldest goes
    expected.erase(expected.begin());
    expected.push_back("LINE 3");
    EXPECT_EQ(history(w), expected);
    EXPECT_EQ(w.history.size(), kHistoryMax);
}

// Up (U) and Down (D) from a history and a typed text: the edit line after
// each key, and the beeps.
TEST_F(EditLineTest, RecallSequences) {
    // For each case: the history before, the text already in the edit box, the keys pressed (U or
    // D), the edit text after each key, the total beeps and the history afterwards.
    const struct {
        const char* name;
        Texts start;
        std::string typed;
        std::string keys;
        Texts shown; // edit text after each key
        int beeps;
        Texts history_after;
    } cases[] = {
        {"up on empty history", {}, "", "U", {""}, 1, {}},
        {"up walks back then beeps", {"a", "b", "c"}, "", "UUUU", {"c", "b", "a", "a"}, 1, {"a", "b", "c"}},
        {"down after newest empties", {"a", "b"}, "", "UD", {"b", ""}, 0, {"a", "b"}},
        {"down moves forward", {"a", "b", "c"}, "", "UUUDD", {"c", "b", "a", "b", "c"}, 0, {"a", "b", "c"}},
        {"down keeps typed text", {"a"}, "draft", "DU", {"", "draft"}, 0, {"a", "draft"}},
        {"up keeps typed text for down", {"a", "b"}, "draft", "UD", {"b", "draft"}, 0, {"a", "b", "draft"}},
        {"typed duplicate moves", {"x", "y"}, "x", "UU", {"y", "y"}, 1, {"y", "x"}},
        {"down on nothing beeps", {"a"}, "", "D", {""}, 1, {"a"}},
        {"typed text up to its line break", {}, "one\r\ntwo", "D", {""}, 0, {"one"}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        WindowRecord& w = window(tc.name);
        for (const auto& t : tc.start) addtolbuf(w, t);
        edit.set_text(tc.typed);
        // The host is shared by all cases, so its beep count is reset before each one.
        host.beeps = 0;
        Texts shown;
        for (const char key : tc.keys) {
            if (key == 'U')
                history_up(c, w, edit);
            else
                history_down(c, w, edit);
            shown.push_back(edit.text);
            // After every key the caret is expected at the end of the edit text, with no
            // selection.
            EXPECT_LE(marks(w), 1);
            EXPECT_EQ(edit.sel_start, edit.text.size());
        }
        EXPECT_EQ(shown, tc.shown);
        EXPECT_EQ(host.beeps, tc.beeps);
        EXPECT_EQ(history(w), tc.history_after);
    }
}

struct LineRun {
    std::string window;
    std::string line;
    int mode;
};

class TakeTest : public EditLineTest {
protected:
    TakeTest() {
        // Records the line instead of running it; mode is passed through, so a test can check what
        // the Enter modifiers selected.
        c.edit.run_line = [this](Client&, WindowRecord& w, std::string_view line, int mode) {
            runs.push_back({w.name, std::string(line), mode});
        };
    }
    std::vector<LineRun> runs;
};

// "\r\n" holds no text, so nothing runs; the result is 1 either way, but only the call with true,
// which stands for Enter, beeps.
TEST_F(TakeTest, EmptyLineBeepsOnlyFromEnter) {
    WindowRecord& w = window("#t");
    edit.set_text("\r\n");
    EXPECT_EQ(ProcessEditbox(c, w, edit, true), 1);
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(ProcessEditbox(c, w, edit, false), 1);
    EXPECT_EQ(host.beeps, 1);
    EXPECT_TRUE(runs.empty());
}

// The blank line in the middle is skipped, and both "\n" and "\r\n" end a line. Each line gets its
// own history entry, lastline keeps the last one and lastkp the wall time, which was moved 42
// seconds so it cannot match a start value. The edit box then holds the window's editpreset with
// the caret after its five characters. With Ctrl held the line runs with mode 3.
TEST_F(TakeTest, PasteRunsEachLineAndRestoresThePreset) {
    WindowRecord& w = window("Message Window");
    w.editpreset = "/msg ";
    clock.advance(std::chrono::seconds(42));
    edit.set_text("/msg a one\r\n\r\n/msg b two\nthree\r\n");
    ProcessEditbox(c, w, edit, true);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].line, "/msg a one");
    EXPECT_EQ(runs[1].line, "/msg b two");
    EXPECT_EQ(runs[2].line, "three");
    for (const auto& r : runs) EXPECT_EQ(r.mode, 0);
    EXPECT_EQ(history(w), (Texts{"/msg a one", "/msg b two", "three"}));
    EXPECT_EQ(c.edit.lastline, "three");
    EXPECT_EQ(c.edit.lastkp, clock.wall());
    EXPECT_EQ(edit.text, "/msg ");
    EXPECT_EQ(edit.sel_end, 5u);

    edit.set_text("x");
    ProcessEditbox(c, w, edit, true, KeyModifiers{.ctrl = true});
    EXPECT_EQ(runs.back().mode, 3);
}

// Only the first 699 characters are read: 690 'a', one newline, then 699 - 691 = 8 'b'. The first
// line is cut to 650. In the second case the 649 'x' are followed by a two-byte character, 651
// bytes in all; a cut at 650 would fall inside it, so the line ends after 649.
TEST_F(TakeTest, ReadsAtMost699AndCutsEachLineAt650) {
    WindowRecord& w = window("#long");
    edit.set_text(std::string(690, 'a') + "\n" + std::string(50, 'b'));
    ProcessEditbox(c, w, edit, true);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].line, std::string(650, 'a'));
    EXPECT_EQ(runs[1].line, std::string(699 - 691, 'b'));
    EXPECT_EQ(c.edit.lastline, runs[1].line);

    // A cut never splits a UTF-8 character.
    runs.clear();
    edit.set_text(std::string(649, 'x') + "\xC3\xA9");
    ProcessEditbox(c, w, edit, true);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].line, std::string(649, 'x'));
}

// A true result from input_event halts the take. "one" is offered, stored in history and never
// run, while "two" and "three" are never offered. For "four" and "five" the hook returns false, so
// both run.
TEST_F(TakeTest, HaltedInputEventDropsTheRest) {
    WindowRecord& w = window("#halt");
    Texts offered;
    c.edit.input_event = [&](Client&, WindowRecord&, std::string_view line) {
        offered.emplace_back(line);
        return line == "one";
    };
    edit.set_text("one\ntwo\nthree");
    ProcessEditbox(c, w, edit, true);
    EXPECT_EQ(offered, (Texts{"one"}));
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(history(w), (Texts{"one"}));

    edit.set_text("four\nfive");
    ProcessEditbox(c, w, edit, true);
    EXPECT_EQ(runs.size(), 2u);
}

// The run_line hook frees the window that is taking the lines; the take stops, so "after" never
// runs, and the edit box is left empty.
TEST_F(TakeTest, WindowClosedByALineStopsTheTake) {
    WindowRecord& w = window("#gone");
    c.edit.run_line = [this](Client& cl, WindowRecord& win, std::string_view line, int mode) {
        runs.push_back({win.name, std::string(line), mode});
        cl.windows.chfree(win);
    };
    edit.set_text("/part\nafter");
    ProcessEditbox(c, w, edit, true);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(c.windows.exists("#gone"), nullptr);
    EXPECT_EQ(edit.text, "");
}

// With nothing sent yet, "/!" beeps and clears the box. After "hello" and "world" are sent, "/"
// puts the last line, "world", back into the edit box, and "/!" leaves "world" there too.
TEST_F(TakeTest, SlashRecallsAndSlashBangRepeats) {
    WindowRecord& w = window("#r");
    edit.set_text("/!");
    ProcessEditbox(c, w, edit, true);
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(edit.text, "");

    edit.set_text("hello\nworld");
    ProcessEditbox(c, w, edit, true);
    edit.set_text("/");
    ProcessEditbox(c, w, edit, true);
    EXPECT_EQ(edit.text, "world");
    edit.set_text("/!");
    ProcessEditbox(c, w, edit, true);
    EXPECT_EQ(edit.text, "world");
    EXPECT_EQ(runs.size(), 2u); // neither "/" nor "/!" ran anything
}

// With no run_line hook, the line is printed behind a notice and is still added to history.
TEST_F(EditLineTest, WithoutInterpreterTheLineIsShown) {
    WindowRecord& w = window("#seam");
    c.edit.run_line = nullptr;
    edit.set_text("hello");
    ProcessEditbox(c, w, edit, true);
    EXPECT_EQ(host.texts(), (Texts{"* Command interpreter not available: hello"}));
    EXPECT_EQ(history(w), (Texts{"hello"}));
}

// control_code_for_key maps 'B' and 'b' to 0x02, 'k' to 0x03, 'R' to 0x16, 'U' to 0x1f and 'O' to
// 0x0f. A selection is wrapped in the code on both sides with the caret placed just after the
// opening code; a selection made backwards gives the same result. Without a selection one code
// goes in at the caret, and with Shift a pair goes in with the caret between them: "abc" with the
// caret at 3 becomes two 0x0f codes and the caret moves to 4.
TEST_F(EditLineTest, ControlCodesFromKeys) {
    const struct {
        const char* name;
        std::string text;
        std::size_t sel_start, sel_end;
        char key;
        bool shift;
        std::string expected;
        std::size_t caret;
    } cases[] = {
        {"bold around selection", "abc", 0, 3, 'B', false, "\x02" "abc\x02", 1},
        {"colour around a word", "say abc now", 4, 7, 'k', false, "say \x03" "abc\x03 now", 5},
        {"selection made backwards", "say abc now", 7, 4, 'R', false, "say \x16" "abc\x16 now", 5},
        {"at the caret", "abc", 1, 1, 'U', false, "a\x1f" "bc", 2},
        {"pair with shift", "abc", 3, 3, 'O', true, "abc\x0f\x0f", 4},
        {"empty line", "", 0, 0, 'b', false, "\x02", 1},
    };
    WindowRecord& w = window("#k");
    (void)w;
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        EditBuffer e{tc.text, tc.sel_start, tc.sel_end};
        const auto code = control_code_for_key(tc.key);
        ASSERT_TRUE(code.has_value());
        DoControlChar(c, &e, true, *code, KeyModifiers{.shift = tc.shift});
        EXPECT_EQ(e.text, tc.expected);
        EXPECT_EQ(e.sel_start, tc.caret);
        EXPECT_EQ(e.sel_end, tc.caret);
    }
    EXPECT_FALSE(control_code_for_key('x').has_value());
    EXPECT_EQ(host.beeps, 0);
}

// A null buffer beeps. A field that is not an edit line (false) beeps and stays unchanged until
// c.edit.allowchars is set; after that the code is inserted at its caret.
TEST_F(EditLineTest, ControlCodesOutsideEditLines) {
    DoControlChar(c, nullptr, true, 0x02);
    EXPECT_EQ(host.beeps, 1);

    EditBuffer field{"name", 4, 4};
    DoControlChar(c, &field, false, 0x02); // a dialog field
    EXPECT_EQ(host.beeps, 2);
    EXPECT_EQ(field.text, "name");
    c.edit.allowchars = 1;
    DoControlChar(c, &field, false, 0x02);
    EXPECT_EQ(field.text, "name\x02");
}

class CopyTest : public EditLineTest {
protected:
    // Two printed texts, the first wrapped into two pieces with an indent
    // of 2, then a line not made by a print (group 0).
    CopyTest() : w(window("#copy")) {
        // The first printed text, group 7, contains bold codes and ends with a blank; the next
        // line, also group 7 and indented by 2, continues it.
        add("hello \x02world\x02 ", 7, 0);
        add("  more text", 7, 2);
        add("\x03" "4,12second\x03 text", 8, 0);
        add("plain", 0, 0);
    }
    void add(const std::string& text, std::uint32_t group, std::uint32_t indent) {
        DisplayLine l;
        l.text = text;
        l.group = group;
        l.indent = indent;
        w.lines.push_back(l);
    }
    WindowRecord& w;
};

// Here the rows of a TextSelection count up from the last line, so row 0 is "plain" and row 3 is
// the first piece, and columns count raw bytes, control codes included. In {6, 3, 11, 1}, column 6
// of row 3 starts at "world", and column 11 of row 1 falls just after "second", because "\x03" and
// "4,12" take the first five bytes. Joined pieces drop the indent and the control codes. When
// each_line is set, every display line stays separate, keeping its indent and its trailing blank.
// Rows and columns outside the buffer are clamped.
TEST_F(CopyTest, SelectionJoinsPiecesOfOneText) {
    const struct {
        const char* name;
        TextSelection sel;
        bool each_line;
        std::string expected;
    } cases[] = {
        {"everything", {0, 3, 5, 0}, false, "hello world more text\nsecond text\nplain"},
        {"dragged upwards", {5, 0, 0, 3}, false, "hello world more text\nsecond text\nplain"},
        {"every display line", {0, 3, 5, 0}, true, "hello world \n  more text\nsecond text\nplain"},
        {"columns on first and last", {6, 3, 11, 1}, false, "world more text\nsecond"},
        {"within one line", {2, 2, 6, 2}, false, "more"},
        {"same line backwards", {6, 2, 2, 2}, false, "more"},
        {"beyond the buffer", {0, 99, 99, -5}, false, "hello world more text\nsecond text\nplain"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        EXPECT_EQ(selected_text(w.lines, tc.sel, tc.each_line), tc.expected);
    }
}

// A selection of one character ("p") copies nothing, while two ("pl") do. With Shift held the copy
// keeps each display line separate, as each_line does above.
TEST_F(CopyTest, OnlyMoreThanOneCharacterIsCopied) {
    docopy(c, w, {0, 0, 1, 0});
    EXPECT_EQ(host.copies, 0);
    docopy(c, w, {0, 0, 2, 0});
    EXPECT_EQ(host.copies, 1);
    EXPECT_EQ(host.clip, "pl");
    docopy(c, w, {0, 3, 11, 2}, KeyModifiers{.shift = true});
    EXPECT_EQ(host.clip, "hello world \n  more text");
}

} // namespace
} // namespace orlo
