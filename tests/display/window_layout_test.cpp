// Placements brought inside the frame's area, and the nick-list width the
// user chose, kept in the settings file.
#include <gtest/gtest.h>

#include "display/window_choices.h"
#include "display/window_geometry.h"
#include "display_fixture.h"

namespace orlo::test {
namespace {

class NickListWidthTest : public DisplayTest {};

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
