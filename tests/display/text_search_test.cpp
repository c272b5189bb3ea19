/*
 * Tests find_text, which finds a needle in a window's stored lines and reports each match as a
 * line pointer, a distance from the newest line and a byte range, and tests scroll_to_show, which
 * returns the scroll position that shows a given line. window_with builds a window from plain
 * strings, scrolled to the bottom. Each table case is checked field by field, and the line pointer
 * must be the stored line at that distance.
 */
#include "display/text_search.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace orlo {
namespace {

// Appends each string as one line and sets scrollmax and scrollpos to the last index, so the view
// sits at the newest line. An empty vector would set both to -1.
WindowRecord window_with(const std::vector<std::string>& lines) {
    WindowRecord w;
    for (const std::string& text : lines) w.lines.aline(text, false, 0);
    w.scrollmax = w.scrollpos = static_cast<int>(lines.size()) - 1;
    return w;
}

struct Expected {
    // from_bottom is 0 for the last line appended. start and end are byte offsets with end
    // exclusive: "bob" in "hello bob" is 6 to 9, which is three bytes.
    int from_bottom, start, end;
};

struct SearchCase {
    const char* name;
    std::vector<std::string> lines;
    const char* needle;
    std::vector<Expected> expected;
};

// Results run from the oldest line to the newest, and left to right within a line. Matches never
// overlap, so "aaaa" gives 0-2 and 2-4. In "bold inside", the range 2-7 takes in both \x02 bytes.
// Digits after \x03 are colour, not text, so "red" starts at byte 4.
TEST(TextSearch, FindsDrawnTextIgnoringCaseAndCodes) {
    const SearchCase cases[] = {
        {"oldest line first", {"hello bob", "nothing", "Bob again"}, "bob", {{2, 6, 9}, {0, 0, 3}}},
        {"several in a line", {"abab ab"}, "ab", {{0, 0, 2}, {0, 2, 4}, {0, 5, 7}}},
        {"no overlap", {"aaaa"}, "aa", {{0, 0, 2}, {0, 2, 4}}},
        // Codes inside the match are skipped; the columns are the stored bytes'.
        {"bold inside", {"x b\x02o\x02" "b y"}, "bob", {{0, 2, 7}}},
        {"colour digits are no text", {"\x03" "4,1red\x03 text"}, "4", {}},
        {"after a colour", {"\x03" "4,1red\x03 text"}, "red", {{0, 4, 7}}},
        {"utf-8", {"caf\xc3\xa9 ol\xc3\xa9"}, "\xc3\xa9", {{0, 3, 5}, {0, 8, 10}}},
        {"empty needle", {"text"}, "", {}},
        {"absent", {"text"}, "nope", {}},
    };
    for (const SearchCase& k : cases) {
        const WindowRecord w = window_with(k.lines);
        const std::vector<TextMatch> got = find_text(w, k.needle);
        EXPECT_EQ(got.size(), k.expected.size()) << k.name;
        // Looping only to the smaller size means a count mismatch, already reported above, cannot
        // index past either vector.
        for (std::size_t i = 0; i < std::min(got.size(), k.expected.size()); ++i)
        {
            const Expected& e = k.expected[i];
            EXPECT_EQ(got[i].from_bottom, e.from_bottom) << k.name << " #" << i;
            EXPECT_EQ(got[i].columns.start, e.start) << k.name << " #" << i;
            EXPECT_EQ(got[i].columns.end, e.end) << k.name << " #" << i;
            // Converts from_bottom back to a front index. With three lines and from_bottom 2 the
            // index is 3 - 1 - 2 = 0, the oldest line, "hello bob".
            EXPECT_EQ(got[i].line, &*std::next(w.lines.begin(), static_cast<long>(w.lines.size()) - 1 - e.from_bottom))
                << k.name;
        }
    }
}

TEST(TextSearch, ScrollsOnlyWhenTheLineIsOutOfView) {
    std::vector<std::string> lines(100, "line");
    WindowRecord w = window_with(lines); // at the bottom: lines 0-9 in a 10-row view
    EXPECT_EQ(scroll_to_show(w, 0, 10), 99);
    EXPECT_EQ(scroll_to_show(w, 9, 10), 99);
    // Out of view: brought near the middle.
    EXPECT_EQ(scroll_to_show(w, 50, 10), 99 - 45);
    w.scrollpos = 99 - 45; // lines 45-54 in view
    EXPECT_EQ(scroll_to_show(w, 54, 10), 54);
    EXPECT_EQ(scroll_to_show(w, 2, 10), 99);
    EXPECT_EQ(scroll_to_show(w, 99, 10), 99 - 94);
}

} // namespace
} // namespace orlo
