/*
 * Tests Print, PrintSP and Pp on windows from the DisplayTest fixture, whose fake host records
 * shown text, paints, beeps, invalidations and glyph widths. Each test opens or resizes a window,
 * prints, then compares the stored pieces from lines(w) and the counters numlines, scrollpos and
 * scrollmax with the expected values. Wrapping is checked by character count, by measured width
 * (mw 0) and by rewrapping through RePaint after a resize. The other tests cover separators,
 * scrollback trimming, timestamps, highlighting, activity marks, beeps, logging and paint
 * throttling.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "display/print.h"
#include "display/repaint.h"
#include "display/window_events.h"
#include "display_fixture.h"

namespace orlo::test {
namespace {

using Lines = std::vector<std::string>;

// One row of the wrap table: the window to open, the mw and tab handed to Print, the input text
// and the pieces it must become.
struct WrapCase {
    const char* name;
    int mw;
    int tab;
    std::string text;
    Lines expect;
};

class PrintTest : public DisplayTest {};

TEST_F(PrintTest, WrapsByCharacters) {
    const std::string a16(16, 'a'), a20(20, 'a');
    // Traced with mw 20: 25 letters with no blank are cut at 20, leaving 5. A blank at position 17
    // or 14 ends the first piece with the blank kept on it. A blank right after 20 letters still
    // joins that piece, giving 21 characters. With tab 4 the continuation pieces are 4 blanks plus
    // 16, then 4 plus 14.
    const WrapCase cases[] = {
        {"long word cut hard", 20, 0, std::string(25, 'a'), {a20, "aaaaa"}},
        {"blank in last quarter", 20, 0, a16 + " " + std::string(10, 'b'), {a16 + " ", std::string(10, 'b')}},
        {"blank early in the line", 20, 0, std::string(13, 'a') + " " + std::string(13, 'b'),
         {std::string(13, 'a') + " ", std::string(13, 'b')}},
        {"blank just past the limit", 20, 0, a20 + " bbbbb", {a20 + " ", "bbbbb"}},
        {"continuation indent", 20, 4, a16 + " " + std::string(30, 'b'),
         {a16 + " ", "    " + std::string(16, 'b'), "    " + std::string(14, 'b')}},
        {"indent at most 25", 40, 30, std::string(45, 'c'), {std::string(40, 'c'), std::string(25, ' ') + "ccccc"}},
        {"utf-8 counts characters", 5, 0, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9"}},
        {"other bytes count one each", 5, 0, "\xE9\xE9\xE9\xE9\xE9\xE9\xE9", {"\xE9\xE9\xE9\xE9\xE9", "\xE9\xE9"}},
        {"indent longer than the limit", 3, 10, "abcdefgh", {"abc", std::string(10, ' ') + "d", std::string(10, ' ') + "e",
                                                            std::string(10, ' ') + "f", std::string(10, ' ') + "g",
                                                            std::string(10, ' ') + "h"}},
    };
    // Each case gets its own window, so pieces from earlier cases cannot leak in, and numlines
    // must equal the number of pieces.
    for (const auto& k : cases) {
        WindowRecord& w = open(k.name, WindowKind::Channel);
        Print(c, &w, k.text, 1, {.tab = k.tab, .mw = k.mw});
        EXPECT_EQ(lines(w), k.expect) << k.name;
        EXPECT_EQ(w.numlines, static_cast<int>(k.expect.size())) << k.name;
    }
}

// With no options Print cuts 100 characters into 85 and 15, even on a 1000-wide window. The host
// still receives the whole text once, unwrapped.
TEST_F(PrintTest, DefaultWrapIs85WhateverTheWidth) {
    WindowRecord& w = status();
    window_sized(c, w, ShowState::Normal, 1000, 20);
    Print(c, &w, std::string(100, 'x'), 1);
    EXPECT_EQ(lines(w), (Lines{std::string(85, 'x'), std::string(15, 'x')}));
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].text, std::string(100, 'x'));
}

// The window width wins over the 85-character limit here, which gives three pieces. The first
// piece still records wrapchars 85.
TEST_F(PrintTest, CharacterWrapStillFitsANarrowWindow) {
    WindowRecord& w = status();
    window_sized(c, w, ShowState::Normal, 42, 20); // 39 characters fit from x = 2
    Print(c, &w, std::string(100, 'x'), 1);
    EXPECT_EQ(lines(w), (Lines{std::string(38, 'x'), std::string(38, 'x'), std::string(24, 'x')}));
    EXPECT_EQ(w.lines.front().wrapchars, 85u);
}

TEST_F(PrintTest, WrapsByMeasuredWidth) {
    WindowRecord& w = status();
    // Characters are measured from x = 2: with a width of 22 the 20th
    // character reaches it, so 18 fit.
    window_sized(c, w, ShowState::Normal, 22, 20);
    // Each case is printed with mw 0, so pieces break where the host's measured width runs out.
    const struct {
        const char* name;
        std::string text;
        Lines expect;
    } cases[] = {
        {"plain", std::string(30, 'a'), {std::string(18, 'a'), std::string(12, 'a')}},
        // The colour code and digits count as characters but take no width.
        {"codes take no width", "\x03" "4,12" + std::string(30, 'a'),
         {"\x03" "4,12" + std::string(18, 'a'), std::string(12, 'a')}},
        {"wide characters", std::string(30, 'W'), {std::string(10, 'W'), std::string(10, 'W'), std::string(10, 'W')}},
    };
    // Set after the table and before the loop: the fake host measures 'W' at 3, so far fewer of
    // them fit on a piece than plain letters.
    host.widths['W'] = 3;
    for (const auto& k : cases) {
        // The buffer and its counters are cleared between cases, so each case is checked alone on
        // the same 22-wide window.
        w.lines.freelines();
        w.numlines = w.scrollpos = w.scrollmax = 0;
        Print(c, &w, k.text, 1, {.mw = 0});
        EXPECT_EQ(lines(w), k.expect) << k.name;
        // Every piece of a measured wrap stores wrapchars 0, where a character wrap stores its
        // limit, as in the 85 above.
        for (const auto& l : w.lines) EXPECT_EQ(l.wrapchars, 0u) << k.name;
    }
}

TEST_F(PrintTest, BoldMeasuresWider) {
    WindowRecord& w = status();
    window_sized(c, w, ShowState::Normal, 42, 20);
    // Makes bold text measure wider on the fake host.
    host.bold_extra = 1;
    // 20 bold characters reach x = 42 at the 20th: 18 fit, plus the code.
    Print(c, &w, "\x02" + std::string(30, 'b'), 1, {.mw = 0});
    EXPECT_EQ(w.lines.front().text, "\x02" + std::string(18, 'b'));
    // The later pieces are drawn bold as well, so they are measured bold.
    w.lines.freelines();
    w.numlines = w.scrollpos = w.scrollmax = 0;
    // Every continuation piece of the 60 bold letters is measured bold: 18 + 18 + 18 leaves 6. The
    // second \x02 ends the bold, so the 20 plain 'p's fit beside those 6 on the last piece.
    Print(c, &w, "\x02" + std::string(60, 'b') + "\x02" + std::string(20, 'p'), 1, {.mw = 0});
    EXPECT_EQ(lines(w), (Lines{"\x02" + std::string(18, 'b'), std::string(18, 'b'), std::string(18, 'b'),
                               std::string(6, 'b') + "\x02" + std::string(20, 'p')}));
}

TEST_F(PrintTest, RewrapRemovesContinuationIndent) {
    WindowRecord& w = status();
    window_sized(c, w, ShowState::Normal, 22, 20);
    // Colour 2 and tab 3 at width 22 give continuation pieces that each begin with three blanks.
    Print(c, &w, "one two three four five six seven eight", 2, {.tab = 3, .mw = 0});
    const Lines narrow = lines(w);
    ASSERT_GT(narrow.size(), 2u);
    for (std::size_t i = 1; i < narrow.size(); ++i) EXPECT_EQ(narrow[i].substr(0, 3), "   ");

    // After widening, RePaint joins the pieces into one line. That line keeps indent 3 and value
    // 2, so narrowing the window again rebuilds exactly the earlier pieces.
    window_sized(c, w, ShowState::Normal, 200, 20);
    (void)RePaint(c, w);
    EXPECT_EQ(lines(w), Lines{"one two three four five six seven eight"});
    EXPECT_EQ(w.numlines, 1);
    EXPECT_EQ(w.scrollmax, 0);
    EXPECT_EQ(w.lines.front().indent, 3u);
    EXPECT_EQ(w.lines.front().value, 2u);

    window_sized(c, w, ShowState::Normal, 22, 20);
    (void)RePaint(c, w);
    EXPECT_EQ(lines(w), narrow) << "the indent comes back on narrower wrapping";
}

TEST_F(PrintTest, SeparatorNeverTwiceInARow) {
    // The separator text is compared against plain prints as well, so neither PrintSP nor Print of
    // "-=-" adds a second separator in a row.
    c.settings.linesep = "-=-";
    WindowRecord& s = status();
    PrintSP(c, &s, 2);
    PrintSP(c, &s, 2);
    Print(c, &s, "-=-", 2);
    Print(c, &s, "-=-", 2); // also through Print, ignoring case
    EXPECT_EQ(lines(s), Lines{"-=-"});

    // Pp puts a separator before and after its text, but shares one with the line before, so "one"
    // and "two" have a single separator between them.
    Pp(c, &s, "one", 1);
    Pp(c, &s, "two", 1);
    EXPECT_EQ(lines(s), (Lines{"-=-", "one", "-=-", "two", "-=-"}));

    WindowRecord& ch = open("#a", WindowKind::Channel);
    // In a channel window Pp adds no separators at all.
    Pp(c, &ch, "three", 1);
    EXPECT_EQ(lines(ch), Lines{"three"});

    // With an empty separator text, PrintSP adds nothing.
    c.settings.linesep.clear();
    PrintSP(c, &ch, 2);
    EXPECT_EQ(lines(ch), Lines{"three"});
}

// The separators framing a text in the status window are plain lines: the
// text's style (indent, wrap, timestamp, beep) is the text's alone.
TEST_F(PrintTest, FramedTextKeepsItsStyleAndTheSeparatorsStayPlain) {
    c.settings.tse = 1;
    WindowRecord& s = status();
    s.beep = 1;
    c.windows.Active = false; // the program is in the background: arrivals beep
    window_sized(c, s, ShowState::Normal, 22, 20);
    const int beeps = host.beeps;
    Pp(c, &s, "one two three four five six", 1, {.tab = 2, .mw = 0, .beep = 1, .stamp = true});
    // Expected order: a separator, the stamped text wrapped over at least two pieces at width 22,
    // and a closing separator.
    ASSERT_GE(s.lines.size(), 4u);
    const DisplayLine& before = s.lines.front();
    const DisplayLine& after = s.lines.back();
    for (const DisplayLine* sep : {&before, &after}) {
        EXPECT_EQ(sep->text, "-");
        EXPECT_EQ(sep->indent, 0u);
        EXPECT_EQ(sep->wrapchars, static_cast<std::uint32_t>(kDefaultWrapChars));
    }
    const DisplayLine& text = *std::next(s.lines.begin());
    EXPECT_EQ(text.text.front(), '[') << "the text carries the timestamp";
    EXPECT_EQ(text.indent, 2u);
    EXPECT_EQ(text.wrapchars, 0u);
    // Three or more lines are added, but the host beeps only once.
    EXPECT_EQ(host.beeps, beeps + 1) << "one arrival beep, for the text";
}

TEST_F(PrintTest, ScrolledBackWindowKeepsItsView) {
    WindowRecord& w = open("#a", WindowKind::Channel);
    for (int i = 0; i < 50; ++i) Print(c, &w, "line " + std::to_string(i), 1);
    // After 50 lines both the scroll position and its maximum are 49, so the window sits at its
    // newest line.
    EXPECT_EQ(w.scrollmax, 49);
    EXPECT_EQ(w.scrollpos, 49);
    window_scrolled(c, w, ScrollRequest::Thumb, 10);
    const int paints = host.paints;
    const int beeps = host.beeps;

    // While the window is scrolled back, a new line leaves the view at 10 and triggers no paint.
    // It beeps only while bmwb is set.
    c.settings.bmwb = 1;
    Print(c, &w, "new", 1);
    EXPECT_EQ(w.scrollpos, 10);
    EXPECT_EQ(w.scrollmax, 50);
    EXPECT_EQ(host.paints, paints) << "no paint while scrolled back";
    EXPECT_EQ(host.beeps, beeps + 1) << "scrolled-back beep";

    c.settings.bmwb = 0;
    Print(c, &w, "newer", 1);
    EXPECT_EQ(host.beeps, beeps + 1) << "window beeping is off";
    EXPECT_EQ(w.scrollpos, 10);

    // Once back at the bottom, the view follows new lines again and paints once for each.
    window_scrolled(c, w, ScrollRequest::Bottom);
    Print(c, &w, "at bottom", 1);
    EXPECT_EQ(w.scrollpos, w.scrollmax);
    EXPECT_EQ(host.paints, paints + 1);
}

TEST_F(PrintTest, ScrollBackTrimsOnlyAtTheBottom) {
    const struct {
        int sbbs;
        int kept;
    } cases[] = {{200, 200}, {50, 200}, {300, 250}};
    for (const auto& k : cases) {
        c.settings.sbbs = k.sbbs;
        WindowRecord& w = open("#sbbs" + std::to_string(k.sbbs), WindowKind::Channel);
        for (int i = 0; i < 250; ++i) Print(c, &w, "l" + std::to_string(i), 1);
        EXPECT_EQ(w.numlines, k.kept) << k.sbbs;
        EXPECT_EQ(static_cast<int>(w.lines.size()), k.kept);
        EXPECT_EQ(w.lines.back().text, "l249");
    }

    c.settings.sbbs = 200;
    WindowRecord& w = open("#back", WindowKind::Channel);
    Print(c, &w, "first", 1);
    Print(c, &w, "second", 1);
    // While scrolled to the top, none of the 252 lines are trimmed and the view stays at 0.
    window_scrolled(c, w, ScrollRequest::Top);
    for (int i = 0; i < 250; ++i) Print(c, &w, "l" + std::to_string(i), 1);
    EXPECT_EQ(w.numlines, 252) << "scrolled back: nothing trimmed";
    EXPECT_EQ(w.lines.front().text, "first");
    EXPECT_EQ(w.scrollpos, 0);

    window_scrolled(c, w, ScrollRequest::Bottom);
    // The first print at the bottom trims the buffer to 200 lines, the newest last, with the
    // position at 199.
    Print(c, &w, "last", 1);
    EXPECT_EQ(w.numlines, 200);
    EXPECT_EQ(w.lines.back().text, "last");
    EXPECT_EQ(w.scrollpos, 199);

    // A selection in progress stops trimming, so the count grows to 201.
    w.selecting = true;
    Print(c, &w, "while selecting", 1);
    EXPECT_EQ(w.numlines, 201) << "a selection in progress keeps lines";
}

TEST_F(PrintTest, TimestampLeadsTheFirstPieceOnly) {
    clock.set_wall(1'700'000'000);
    const std::tm t = local_time(clock.wall());
    char expect[16];
    // The expected stamp is the local hour and two-digit minute in brackets, then a blank.
    std::snprintf(expect, sizeof expect, "[%d:%02d] ", t.tm_hour, t.tm_min);

    WindowRecord& w = open("#a", WindowKind::Channel);
    // A stamp appears only when both the option and the window's stamp flag are set. This line and
    // the last print each lack one.
    Print(c, &w, "no stamp flag", 1, {.stamp = true});
    EXPECT_EQ(w.lines.back().text, "no stamp flag");

    w.stamp = 1;
    Print(c, &w, std::string(30, 'z'), 1, {.mw = 20, .stamp = true});
    const Lines got = lines(w);
    ASSERT_EQ(got.size(), 3u);
    // The stamp counts toward the 20 characters of the first piece, and the next piece has none.
    // The host gets the stamp plus the whole text.
    EXPECT_EQ(got[1], std::string(expect) + std::string(20 - std::strlen(expect), 'z'));
    EXPECT_EQ(got[2].find('['), std::string::npos);
    EXPECT_EQ(host.shown.back().text, std::string(expect) + std::string(30, 'z'));

    Print(c, &w, "stamp not asked for", 1);
    EXPECT_EQ(w.lines.back().text, "stamp not asked for");
}

TEST_F(PrintTest, HighlightWordsActivityAndBeep) {
    c.settings.highlight = 1;
    c.settings.highlight_words = "Bob, ali ce";
    WindowRecord& w = open("#a", WindowKind::Channel);
    w.show = ShowState::Minimised;
    const struct {
        const char* text;
        bool DoHL;
        int colour;
        int activity;
    } cases[] = {
        {"not for anyone", true, 1, 1},
        {"hello BOB", false, 1, 1},   // not a message: no test
        {"hello BOB", true, 5, 2},
        {"hi ALICE", true, 5, 2},
    };
    // Per the cases, a listed word matches only when DoHL is set, whatever its case. A match
    // replaces colour 1 with 5, both on the host and in the stored line's value, and marks this
    // minimised window 2 instead of 1.
    for (const auto& k : cases) {
        w.activity = 0;
        Print(c, &w, k.text, 1, {.DoHL = k.DoHL});
        EXPECT_EQ(host.shown.back().colour, k.colour) << k.text;
        EXPECT_EQ(static_cast<int>(w.lines.back().value), k.colour) << k.text;
        EXPECT_EQ(w.activity, k.activity) << k.text;
    }
    // Highlighted text raises activity 1 to 2; plain text does not lower 2.
    w.activity = 1;
    Print(c, &w, "bob again", 1, {.DoHL = true});
    EXPECT_EQ(w.activity, 2);
    Print(c, &w, "plain", 1);
    EXPECT_EQ(w.activity, 2);

    c.settings.bohw = 1;
    const int beeps = host.beeps;
    w.beep = 1;
    // With bohw set, a highlighted text that also asks for the arrival beep makes just one beep.
    Print(c, &w, "bob", 1, {.beep = 1, .DoHL = true});
    EXPECT_EQ(host.beeps, beeps + 1) << "the highlight beep replaces the arrival beep";

}

// Which windows count text as unseen: a minimised one always; one in view
// that is not the active child when the switch bar shows activity.
TEST_F(PrintTest, ActivityOfWindowsNotWatched) {
    // Per the cases, a minimised window is always marked 1. A window in view that is not active is
    // marked only when both showtabs and tabah are set, and the active window in view is never
    // marked.
    EXPECT_EQ(c.settings.tabah, 1) << "the switch bar marks every window not watched by default";
    const struct {
        const char* name;
        bool minimised, active;
        int showtabs, tabah;
        int activity;
    } cases[] = {
        {"inactive window in view", false, false, 1, 1, 1},
        {"active window", false, true, 1, 1, 0},
        {"minimised window", true, false, 1, 0, 1},
        {"minimised active window", true, true, 0, 0, 1},
        {"in view without always-highlight", false, false, 1, 0, 0},
        {"in view without a switch bar", false, false, 0, 1, 0},
    };
    for (const auto& k : cases) {
        WindowRecord& w = open(k.name, WindowKind::Channel);
        WindowRecord& other = open("other", WindowKind::Channel);
        // CActive is set after both windows are opened, because opening a window makes it the
        // active one.
        c.windows.CActive = k.active ? w.hwnd : other.hwnd;
        w.show = k.minimised ? ShowState::Minimised : ShowState::Normal;
        c.settings.showtabs = k.showtabs;
        c.settings.tabah = k.tabah;
        Print(c, &w, "news", 1);
        EXPECT_EQ(w.activity, k.activity) << k.name;
    }
}

TEST_F(PrintTest, ArrivalBeepFollowsTheWindowChoice) {
    WindowRecord& a = open("#a", WindowKind::Channel);
    WindowRecord& b = open("#b", WindowKind::Channel); // now the active window
    ASSERT_EQ(c.windows.CActive, b.hwnd);
    const struct {
        WindowRecord* w;
        std::uint32_t window_beep;
        std::uint32_t background;
        int beeps;
    } cases[] = {
        {&a, 1, 0, 1},
        {&a, 0, 0, 0},
        {&a, 1, 1, 0}, // background windows stay quiet
        {&b, 1, 0, 0}, // the active window
    };
    // Per the cases, a beep needs the window's beep flag, is never given for a background window,
    // and is not given for the active window while the program is active.
    for (const auto& k : cases) {
        const int before = host.beeps;
        k.w->beep = k.window_beep;
        k.w->background = k.background;
        Print(c, k.w, "text", 1, {.beep = 1});
        EXPECT_EQ(host.beeps - before, k.beeps) << k.w->name << " " << k.window_beep << k.background;
    }
    // Once the program is no longer active, the active window beeps too.
    c.windows.Active = false;
    b.beep = 1;
    const int before = host.beeps;
    Print(c, &b, "app inactive", 1, {.beep = 1});
    EXPECT_EQ(host.beeps, before + 1);
}

TEST_F(PrintTest, NothingForEmptyTextOrNoWindow) {
    // Neither a null window, even with both blank options, nor empty text stores or shows
    // anything.
    Print(c, nullptr, "text", 1, {.BBlank = true, .ABlank = true});
    Print(c, &status(), "", 1);
    EXPECT_TRUE(status().lines.empty());
    EXPECT_TRUE(host.shown.empty());
}

TEST_F(PrintTest, LogGetsTheWholeTextOnce) {
    WindowRecord& w = open("#a", WindowKind::Channel);
    w.logfile = dir.path() + "/a.log";
    c.settings.lsc = 1;
    // The log receives the whole text once, without the \x02 code, even though mw 10 splits it
    // into several pieces.
    Print(c, &w, "\x02" "bold text that wraps around", 1, {.mw = 10});
    EXPECT_EQ(dir.read("a.log"), "bold text that wraps around\n");
}

TEST_F(PrintTest, FastUpdatePaintsEverySixthPrint) {
    c.settings.fupdate = 1;
    WindowRecord& w = open("#a", WindowKind::Channel);
    const int paints = host.paints;
    // With fupdate set, 12 prints give exactly two paints, one every sixth, while each print still
    // invalidates the window.
    for (int i = 0; i < 12; ++i) Print(c, &w, "x", 1);
    EXPECT_EQ(host.paints - paints, 2);
    EXPECT_GE(host.invalidations, 12);
}

} // namespace
} // namespace orlo::test
