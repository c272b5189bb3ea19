// Placements brought inside the frame's area, and the nick-list width the
// user chose, kept in the settings file.
#include <gtest/gtest.h>

#include "display/window_choices.h"
#include "display/window_geometry.h"
#include "display_fixture.h"

namespace orlo::test {
namespace {

// Worked cases. A left of 700 with width 300 in an 800 area moves to 800 - 300 = 500, and a top of
// 500 moves to 400 in the same way. A placement larger than the area takes the area's size at 0,0.
// Negative positions become 0. kUnsetPos fields stay unset, and a zero area returns the input
// unchanged.
TEST(WindowLayout, PlacementIsFittedIntoTheArea) {
    struct Case {
        const char* name;
        WindowPlacement in;
        int area_w, area_h;
        WindowPlacement out;
    };
    const Case cases[] = {
        {"inside stays", {10, 20, 300, 200}, 800, 600, {10, 20, 300, 200}},
        {"past the right edge moves left", {700, 20, 300, 200}, 800, 600, {500, 20, 300, 200}},
        {"past the bottom moves up", {10, 500, 300, 200}, 800, 600, {10, 400, 300, 200}},
        // Stored at scale 1, restored where the area is half as large.
        {"too big shrinks", {100, 50, 1200, 900}, 600, 400, {0, 0, 600, 400}},
        {"negative comes in", {-50, -10, 300, 200}, 800, 600, {0, 0, 300, 200}},
        {"unset kept", {kUnsetPos, kUnsetPos, kUnsetPos, kUnsetPos}, 800, 600,
         {kUnsetPos, kUnsetPos, kUnsetPos, kUnsetPos}},
        {"no area yet", {700, 500, 300, 200}, 0, 0, {700, 500, 300, 200}},
    };
    for (const Case& k : cases) {
        const WindowPlacement got = fit_placement(k.in, k.area_w, k.area_h);
        EXPECT_EQ(got.left, k.out.left) << k.name;
        EXPECT_EQ(got.top, k.out.top) << k.name;
        EXPECT_EQ(got.width, k.out.width) << k.name;
        EXPECT_EQ(got.height, k.out.height) << k.name;
    }
}

class NickListWidthTest : public DisplayTest {};

// Nothing stored reads as 0. A saved width is kept as text under layout/nicklist. Saving 0 leaves
// the old value in place, while a stored value that is not a number reads back as 0.
TEST_F(NickListWidthTest, SavedAndReadBack) {
    EXPECT_EQ(saved_nick_list_width(c), 0);
    save_nick_list_width(c, 143);
    EXPECT_EQ(saved_nick_list_width(c), 143);
    EXPECT_EQ(c.profile.gpps("layout", "nicklist", "", c.paths.szINI), "143");
    save_nick_list_width(c, 0); // nothing to keep
    EXPECT_EQ(saved_nick_list_width(c), 143);
    ASSERT_TRUE(c.profile.wpps("layout", "nicklist", "wide", c.paths.szINI));
    EXPECT_EQ(saved_nick_list_width(c), 0);
}

} // namespace
} // namespace orlo::test
