#include <gtest/gtest.h>

#include "display/print.h"
#include "display/repaint.h"
#include "display/window_events.h"
#include "display_fixture.h"

namespace orlo::test {
namespace {

struct Span {
    std::string text;
    int fg, bg;
    bool bold = false, underline = false, reverse = false;
    bool operator==(const Span&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Span& r) {
    return os << "{" << r.text << " " << r.fg << "/" << r.bg << (r.bold ? " b" : "") << (r.underline ? " u" : "")
              << (r.reverse ? " r" : "") << "}";
}

std::vector<Span> runs_of(const PaintedLine& line) {
    std::vector<Span> out;
    for (const auto& r : line.runs) out.push_back({r.text, r.fg, r.bg, r.bold, r.underline, r.reverse});
    return out;
}

class RepaintTest : public DisplayTest {
protected:
    void SetUp() override { window_sized(c, status(), ShowState::Normal, 500, 10); }

    std::vector<Span> paint_one(std::string_view text, int colour = 1) {
        WindowRecord& w = status();
        w.lines.freelines();
        w.numlines = w.scrollpos = w.scrollmax = 0;
        Print(c, &w, text, colour);
        const PaintResult r = RePaint(c, w);
        return r.lines.empty() ? std::vector<Span>{} : runs_of(r.lines.back());
    }
};

TEST_F(RepaintTest, ColourCodesGiveStyledRuns) {
    const struct {
        const char* name;
        std::string text;
        std::vector<Span> expect;
    } cases[] = {
        {"pair", "a\x03" "4,12word", {{"a", 6, 0}, {"word", 4, 12}}},
        {"comma without digit", "\x03" "4,word", {{",word", 4, 0}}},
        {"letter resets to line colour", "\x03" "4,12x\x03word", {{"x", 4, 12}, {"word", 6, 0}}},
        {"two digits at most", "\x03" "123", {{"3", 12, 0}}},
        {"foreground keeps background", "\x03" "4,12a\x03" "9b", {{"a", 4, 12}, {"b", 9, 12}}},
        {"reverse", "\x16r\x16n", {{"r", 0, 1, false, false, true}, {"n", 6, 0}}},
        {"bold and underline", "\x02" "b\x1Fu\x0Fp", {{"b", 6, 0, true}, {"u", 6, 0, true, true}, {"p", 6, 0}}},
        {"windows-1252 bytes", "caf\xE9 \x80", {{"caf\xC3\xA9 \xE2\x82\xAC", 6, 0}}},
        {"uninterpreted controls vanish", "a\x1D" "b\x1E\x11" "c\x04" "ff\x7F", {{"a", 6, 0}, {"b", 6, 0}, {"c", 6, 0}, {"ff", 6, 0}}},
    };
    for (const auto& k : cases) EXPECT_EQ(paint_one(k.text, 6), k.expect) << k.name;
}

// A link wrapped over several pieces (hard cut inside it, or broken at a
// blank after it) is drawn as a link on each piece, and only the link.
TEST_F(RepaintTest, WrappedLinkIsDrawnOnEveryPiece) {
    window_sized(c, status(), ShowState::Normal, 500, 100);
    const struct {
        const char* name;
        int tab;
        std::string text;
        std::string link;
    } cases[] = {
        {"cut inside the link", 2, "see http://example.org/a/very/long/path/to/a/page/here ok",
         "http://example.org/a/very/long/path/to/a/page/here"},
        {"link starting before a cut", 3, "words before the link www.example.net/x", "www.example.net/x"},
        {"not a link after a wrap", 0, "plain words and more words to wrap example.org/no", ""},
    };
    for (const auto& k : cases) {
        WindowRecord& w = status();
        w.lines.freelines();
        w.numlines = w.scrollpos = w.scrollmax = 0;
        Print(c, &w, k.text, 1, {.tab = k.tab, .mw = 16});
        const PaintResult r = RePaint(c, w);
        ASSERT_GE(r.lines.size(), 3u) << k.name;
        std::string drawn;
        int lines_with_link = 0;
        for (const PaintedLine& line : r.lines) {
            bool has = false;
            for (const StyledRun& run : line.runs) {
                if (!run.link) continue;
                EXPECT_TRUE(run.underline) << k.name;
                drawn += run.text;
                has = true;
            }
            lines_with_link += has ? 1 : 0;
        }
        EXPECT_EQ(drawn, k.link) << k.name;
        if (!k.link.empty()) {
            EXPECT_GE(lines_with_link, 2) << k.name;
        }
    }
}

TEST_F(RepaintTest, RunsAdvanceByMeasuredWidth) {
    host.widths['w'] = 3;
    WindowRecord& w = status();
    Print(c, &w, "ww\x02" "a", 1);
    const PaintResult r = RePaint(c, w);
    ASSERT_EQ(r.lines.size(), 1u);
    ASSERT_EQ(r.lines[0].runs.size(), 2u);
    EXPECT_EQ(r.lines[0].runs[0].x, 2);
    EXPECT_EQ(r.lines[0].runs[1].x, 8);
    EXPECT_EQ(r.lines[0].end_x, 9);
}

TEST_F(RepaintTest, AttributesCarryAcrossPiecesOfOneText) {
    WindowRecord& w = status();
    Print(c, &w, "\x02\x03" "4aaaaaaa", 1, {.mw = 5});
    Print(c, &w, "next", 2);
    const PaintResult r = RePaint(c, w);
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(runs_of(r.lines[1]), (std::vector<Span>{{"aaaaa", 4, 0, true}}));
    EXPECT_EQ(runs_of(r.lines[2]), (std::vector<Span>{{"next", 2, 0}})) << "a new text starts plain";
}

// The indent before a continuation is drawn plain; the text after it goes
// on in the colours, underline and reverse carried across the wrap.
TEST_F(RepaintTest, ContinuationIndentCarriesNoAttributes) {
    WindowRecord& w = status();
    Print(c, &w, "\x03" "8,1\x1f" "yellow on black", 3, {.tab = 2, .mw = 14});
    Print(c, &w, "\x16reversed across", 3, {.tab = 3, .mw = 10});
    const PaintResult r = RePaint(c, w);
    ASSERT_EQ(r.lines.size(), 4u);
    ASSERT_EQ(runs_of(r.lines[1]), (std::vector<Span>{{"  ", 3, 0}, {"black", 8, 1, false, true}}));
    EXPECT_EQ(runs_of(r.lines[3]), (std::vector<Span>{{"   ", 3, 0}, {"across", 0, 1, false, false, true}}));
    EXPECT_EQ(r.lines[1].runs[1].x, 4);
    EXPECT_EQ(r.lines[1].runs[1].begin, 2u);
}

TEST_F(RepaintTest, ScrolledBackShowsItsLinesWithCarriedAttributes) {
    WindowRecord& w = status();
    window_sized(c, w, ShowState::Normal, 500, 3);
    for (int i = 0; i < 20; ++i) Print(c, &w, "l" + std::to_string(i), 1);
    Print(c, &w, "\x16" "abcdefghijkl", 1, {.mw = 4}); // four pieces, reverse
    Print(c, &w, "end", 1);
    window_scrolled(c, w, ScrollRequest::LineUp);
    const PaintResult r = RePaint(c, w);
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(runs_of(r.lines[0]), (std::vector<Span>{{"defg", 0, 1, false, false, true}}));
    EXPECT_EQ(runs_of(r.lines[2]), (std::vector<Span>{{"l", 0, 1, false, false, true}}));
    EXPECT_EQ(r.lines[0].y, 0);
    EXPECT_EQ(r.lines[2].y, 2);

    w.selecting = true;
    const PaintResult plain = RePaint(c, w);
    EXPECT_EQ(runs_of(plain.lines[2]), (std::vector<Span>{{"l", 1, 0}})) << "selection draws plain text";
}

TEST_F(RepaintTest, ShortBufferLeavesSpaceAbove) {
    WindowRecord& w = status();
    window_sized(c, w, ShowState::Normal, 500, 10);
    Print(c, &w, "one", 1);
    Print(c, &w, "two", 1);
    const PaintResult r = RePaint(c, w);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.clear_above, 8);
    EXPECT_EQ(r.lines[0].y, 8);
}

TEST_F(RepaintTest, TopOfLongScrollbackFillsFromTheTop) {
    WindowRecord& w = status();
    window_sized(c, w, ShowState::Normal, 500, 5);
    for (int i = 0; i < 20; ++i) Print(c, &w, "l" + std::to_string(i), 1);
    for (const int pos : {0, 2, 4}) {
        window_scrolled(c, w, ScrollRequest::Thumb, pos);
        const PaintResult r = RePaint(c, w);
        ASSERT_EQ(r.lines.size(), 5u) << pos;
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(runs_of(r.lines[i]), (std::vector<Span>{{"l" + std::to_string(i), 1, 0}})) << pos;
            EXPECT_EQ(r.lines[i].y, i);
            EXPECT_EQ(r.lines[i].from_bottom, 19 - i);
        }
    }
    window_scrolled(c, w, ScrollRequest::Thumb, 5); // one line further down
    EXPECT_EQ(runs_of(RePaint(c, w).lines.front()), (std::vector<Span>{{"l1", 1, 0}}));
}

// Scrolling back stops where the oldest line is at the top: a text that
// fits the area has nowhere to scroll to, so what arrives after a Page Up
// shows at once; a longer one scrolls until its oldest line is at the top,
// also when the last row is only partly inside the area.
TEST_F(RepaintTest, ScrollingBackStopsWithTheOldestLineOnTop) {
    const ScrollRequest back[] = {ScrollRequest::PageUp, ScrollRequest::LineUp, ScrollRequest::Top};
    const struct {
        int height, lineheight, lines;
        int lowest;  // scroll position after scrolling back as far as it goes
        int top_y;   // where the oldest line is drawn then
    } cases[] = {
        {10, 1, 4, 3, 6},   // fits: stays at the newest line, space above
        {10, 1, 10, 9, 0},  // fills the area exactly
        {5, 1, 20, 4, 0},   // longer: five rows from the oldest
        {10, 3, 4, 2, 0},   // four rows of three pixels in ten: the last cut
        {10, 3, 9, 3, 0},
    };
    for (const auto& k : cases) {
        WindowRecord& w = status();
        w.lines.freelines();
        w.numlines = w.scrollpos = w.scrollmax = 0;
        window_sized(c, w, ShowState::Normal, 500, k.height);
        w.lineheight = k.lineheight;
        for (int i = 0; i < k.lines; ++i) Print(c, &w, "l" + std::to_string(i), 1);
        const PaintResult newest = RePaint(c, w);
        EXPECT_EQ(newest.lines.back().y + k.lineheight, k.height) << k.lines << " lines: the newest at the bottom";
        for (const ScrollRequest request : back) {
            window_scrolled(c, w, ScrollRequest::Bottom);
            for (int i = 0; i < 30; ++i) window_scrolled(c, w, request);
            EXPECT_EQ(w.scrollpos, k.lowest) << k.lines << " lines, height " << k.height;
            const PaintResult r = RePaint(c, w);
            EXPECT_EQ(runs_of(r.lines.front()).front().text, "l0") << k.lines;
            EXPECT_EQ(r.lines.front().y, k.top_y) << k.lines;
        }
        window_scrolled(c, w, ScrollRequest::Thumb, 0);
        EXPECT_EQ(w.scrollpos, k.lowest);
    }

    // A line arriving after a Page Up in a window whose text fits is painted
    // at the bottom.
    WindowRecord& w = status();
    window_sized(c, w, ShowState::Normal, 500, 10);
    w.lineheight = 1;
    w.lines.freelines();
    w.numlines = w.scrollpos = w.scrollmax = 0;
    for (int i = 0; i < 3; ++i) Print(c, &w, "l" + std::to_string(i), 1);
    window_scrolled(c, w, ScrollRequest::PageUp);
    const int paints = host.paints;
    Print(c, &w, "new", 1);
    EXPECT_EQ(host.paints, paints + 1);
    EXPECT_EQ(runs_of(RePaint(c, w).lines.back()).front().text, "new");

    // Scrolled to the top of a longer text, then made tall enough for all of
    // it: the window is at its newest line again and follows what arrives.
    for (int i = 3; i < 8; ++i) Print(c, &w, "l" + std::to_string(i), 1);
    window_sized(c, w, ShowState::Normal, 500, 4);
    window_scrolled(c, w, ScrollRequest::Top);
    EXPECT_LT(w.scrollpos, w.scrollmax);
    window_sized(c, w, ShowState::Normal, 500, 20);
    EXPECT_EQ(w.scrollpos, w.scrollmax);
    Print(c, &w, "newer", 1);
    EXPECT_EQ(runs_of(RePaint(c, w).lines.back()).front().text, "newer");
}

TEST_F(RepaintTest, NothingForListAndEmptyWindows) {
    EXPECT_TRUE(RePaint(c, status()).lines.empty());
    c.windows.custom.list = true;
    WindowRecord& list = open("@list", WindowKind::CustomList);
    Print(c, &list, "item", 1);
    EXPECT_TRUE(RePaint(c, list).lines.empty());
    int transfer_paints = 0;
    c.hooks.paint_transfer = [&](Client&, WindowRecord&) { ++transfer_paints; };
    WindowRecord& send = open("Send bob file", WindowKind::Transfer);
    (void)RePaint(c, send);
    EXPECT_EQ(transfer_paints, 1);
}

} // namespace
} // namespace orlo::test
