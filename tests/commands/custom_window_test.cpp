// Custom windows: the window command and the line commands on list and
// text windows.
#include <string>
#include <vector>

#include "commands/command_fixture.h"
#include "core/client.h"

namespace orlo::test {
namespace {

class CustomWindows : public OfflineCommandTest {
protected:
    // Looks up the window through c.windows.exists, which gives null for an unknown name; the
    // EXPECT_NE failure message names the missing window.
    WindowRecord& window(const std::string& name) {
        WindowRecord* w = c.windows.exists(name);
        EXPECT_NE(w, nullptr) << name;
        return *w;
    }
    // Copies the text of each entry in a list window's items, in stored order, so a comparison
    // also checks sorted position.
    std::vector<std::string> items(const std::string& name) {
        std::vector<std::string> out;
        for (const DisplayLine& d : window(name).items) out.push_back(d.text);
        return out;
    }
    // Same as items() but for a text window's lines, which hold wrapped pieces, so one printed
    // text can give more than one entry.
    std::vector<std::string> lines(const std::string& name) {
        std::vector<std::string> out;
        for (const DisplayLine& d : window(name).lines) out.push_back(d.text);
        return out;
    }
};

TEST_F(CustomWindows, WindowCreatesWithSwitchesPlaceAndFont) {
    // The switches give a list window that is sorted and on top; the four numbers become left,
    // top, width and height.
    run("/window -lso @names 10 20 300 200");
    WindowRecord& list = window("@names");
    EXPECT_EQ(list.kind, WindowKind::CustomList);
    EXPECT_EQ(list.sorted, 1u);
    EXPECT_TRUE(list.ontop);
    EXPECT_EQ(list.placement.left, 10);
    EXPECT_EQ(list.placement.top, 20);
    EXPECT_EQ(list.placement.width, 300);
    EXPECT_EQ(list.placement.height, 200);

    // -e gives a text window with an edit line; the font name keeps its space ("Courier New") and
    // the last number is its size.
    run("/window -e @talk /talk.ini Courier New 14");
    WindowRecord& text = window("@talk");
    EXPECT_EQ(text.kind, WindowKind::CustomText);
    EXPECT_TRUE(text.has_edit);
    EXPECT_EQ(text.sorted, 0u);
    EXPECT_EQ(text.fontname, "Courier New");
    EXPECT_EQ(text.fontsize, 14);
    // The font is also written to the profile as "name,size" under fonts/fuser.
    EXPECT_EQ(c.profile.gpps("fonts", "fuser", "", c.paths.szINI), "Courier New,14");
    EXPECT_TRUE(texts().empty());

    // An open window moves; it stays the kind it was made.
    run("/window -ol @TALK 5 6");
    // "@TALK" finds the same record, so names match ignoring case; only left and top are given,
    // and -l does not turn the text window into a list.
    EXPECT_EQ(&window("@talk"), &text);
    EXPECT_EQ(text.kind, WindowKind::CustomText);
    EXPECT_EQ(text.placement.left, 5);
    EXPECT_EQ(text.placement.top, 6);
    EXPECT_TRUE(text.ontop);
}

// One command line and the single line it must print.
struct ErrorCase {
    std::string line;
    std::string error;
};

class CustomWindowErrors : public CustomWindows, public ::testing::WithParamInterface<ErrorCase> {};

// Both windows get one line first so each failing command can be checked to leave them unchanged.
TEST_P(CustomWindowErrors, AreReported) {
    run("/window @list");
    run("/window @text");
    run("/aline @list one");
    run("/aline @text one");
    const std::vector<std::string> before_list = items("@list");
    const std::vector<std::string> before_text = lines("@text");
    run(GetParam().line);
    EXPECT_EQ(texts(), std::vector<std::string>{GetParam().error});
    EXPECT_EQ(items("@list"), before_list);
    EXPECT_EQ(lines("@text"), before_text);
}

// Examples: three numbers after the name are too few for a place, and a fifth number without a
// font name is rejected; "list" lacks the @; "/dline @list 2" is past the only line; "/iline @text
// 0 two" uses position 0.
INSTANTIATE_TEST_SUITE_P(
    Commands, CustomWindowErrors,
    ::testing::Values(ErrorCase{"/window", "* /window: insufficient parameters"},
                      ErrorCase{"/window -e", "* /window: insufficient parameters"},
                      ErrorCase{"/window plain", "* /window: invalid parameters"},
                      ErrorCase{"/window -q @x", "* /window: invalid parameters"},
                      ErrorCase{"/window @x 10", "* /window: invalid parameters"},
                      ErrorCase{"/window @x 1 2 3", "* /window: invalid parameters"},
                      ErrorCase{"/window @x 1 2 3 4 12", "* /window: invalid parameters"},
                      ErrorCase{"/aline", "* /aline: insufficient parameters"},
                      ErrorCase{"/aline @list", "* /aline: insufficient parameters"},
                      ErrorCase{"/aline list two", "* /aline: invalid parameters"},
                      ErrorCase{"/aline @nowhere two", "* /aline: window \"@nowhere\" doesn't exist"},
                      ErrorCase{"/dline @list 2", "* /dline: invalid parameters"},
                      ErrorCase{"/dline @text two", "* /dline: invalid parameters"},
                      ErrorCase{"/rline @list 2 two", "* /rline: invalid parameters"},
                      ErrorCase{"/rline @text 1", "* /rline: insufficient parameters"},
                      ErrorCase{"/iline @list x two", "* /iline: invalid parameters"},
                      ErrorCase{"/iline @text 0 two", "* /iline: invalid parameters"},
                      ErrorCase{"/cline @list 1", "* /cline: invalid parameters"},
                      ErrorCase{"/sline @text", "* /sline: insufficient parameters"}),
    [](const auto& info) { return case_name(info.param.line); });

TEST_F(CustomWindows, ListLinesSortedAndUnsorted) {
    run("/window -ls @sorted");
    run("/window -l @plain");
    // The same words go to both windows in the same order, so only sorting tells them apart.
    for (const char* word : {"bob", "Carol", "alice", "Dave"}) {
        run(std::string("/aline @sorted ") + word);
        run(std::string("/aline @plain ") + word);
    }
    // Sorting is by case: upper-case words ("Carol", "Dave") come before lower-case ones.
    EXPECT_EQ(items("@sorted"), (std::vector<std::string>{"Carol", "Dave", "alice", "bob"}));
    EXPECT_EQ(items("@plain"), (std::vector<std::string>{"bob", "Carol", "alice", "Dave"}));

    // The number is a 1-based position, so erin becomes second; 99 is past the end and appends;
    // the rest of the line, spaces included, is one item.
    run("/iline @plain 2 erin");
    run("/iline @plain 99 last one");
    EXPECT_EQ(items("@plain"), (std::vector<std::string>{"bob", "erin", "Carol", "alice", "Dave", "last one"}));
    // A line is found by text ignoring case, or by number; then the leading 4 of /rline is a
    // colour kept in the item's value while Carol becomes carl.
    run("/dline @plain ALICE");
    run("/dline @plain 1");
    run("/rline 4 @plain 2 carl");
    EXPECT_EQ(items("@plain"), (std::vector<std::string>{"erin", "carl", "Dave", "last one"}));
    EXPECT_EQ(std::next(window("@plain").items.begin())->value, 4u);

    // /sline finds "Dave" ignoring case and sets only its flag; /cline 20 on "last one" leaves the
    // value 4 checked at 132.
    run("/sline @plain dave");
    run("/cline 20 @plain last one");
    std::vector<std::uint32_t> flags, colours;
    for (const DisplayLine& d : window("@plain").items) {
        flags.push_back(d.flag);
        colours.push_back(d.value);
    }
    EXPECT_EQ(flags, (std::vector<std::uint32_t>{0, 0, 1, 0}));
    EXPECT_EQ(colours.back(), 4u);

    // A replaced line of a sorted window goes to its sorted place.
    run("/rline @sorted 1 zed");
    EXPECT_EQ(items("@sorted"), (std::vector<std::string>{"Dave", "alice", "bob", "zed"}));
    EXPECT_TRUE(texts().empty());
}

TEST_F(CustomWindows, TextLinesCountPrintedTextsNotWrappedPieces) {
    run("/window @text");
    WindowRecord& w = window("@text");
    // A width of ten cells makes "two two two two" (15 characters) wrap into two pieces, while the
    // short texts stay one piece each.
    w.restorewidth = 10; // ten cells: longer texts wrap
    run("/aline @text one");
    // The leading 5 is a colour, not a position.
    run("/aline 5 @text two two two two");
    run("/aline @text three");
    ASSERT_EQ(w.lines.size(), 4u) << "the second text wraps into two pieces";

    // Position 2 counts printed texts, so both pieces of the second text go.
    run("/dline @text 2");
    EXPECT_EQ(lines("@text"), (std::vector<std::string>{"one", "three"}));
    // numlines follows the number of pieces held in lines.
    EXPECT_EQ(w.numlines, 2);

    // Colour 6, inserted before the second text; "four four four" (14 characters) wraps to two
    // pieces, so lines grows to four and "three" stays last.
    run("/iline 6 @text 2 four four four");
    EXPECT_EQ(w.lines.size(), 4u);
    EXPECT_EQ(w.numlines, 4);
    EXPECT_EQ(w.lines.back().text, "three");
    run("/rline @text 1 uno");
    EXPECT_EQ(w.lines.front().text, "uno");
    // Matching the whole text recolours both of its pieces; the other lines keep c.colours.NORMAL.
    run("/cline 7 @text four four four");
    std::vector<std::uint32_t> colours;
    for (const DisplayLine& d : w.lines) colours.push_back(d.value);
    EXPECT_EQ(colours, (std::vector<std::uint32_t>{static_cast<std::uint32_t>(c.colours.NORMAL), 7, 7,
                                                   static_cast<std::uint32_t>(c.colours.NORMAL)}));

    // The text found by its words is the whole printed text.
    run("/dline @text four four four");
    EXPECT_EQ(lines("@text"), (std::vector<std::string>{"uno", "three"}));

    run("/sline @text 1");
    EXPECT_EQ(w.scrollpos, 0);
    EXPECT_TRUE(texts().empty());
}

} // namespace
} // namespace orlo::test
