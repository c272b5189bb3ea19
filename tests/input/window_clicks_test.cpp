/*
 * Checks double-clicking the text of a window. text_double_click runs the click command configured
 * for the window's kind, with $1 set to the window's name, or to the nick after "Chat " in a chat
 * window. The result is printed in the window that was clicked. When a window has no command, the
 * click returns false, beeps and prints nothing.
 */
#include <gtest/gtest.h>

#include "display/display_fixture.h"
#include "input/window_clicks.h"

namespace orlo::test {
namespace {

class WindowClicksTest : public DisplayTest {
protected:
    void SetUp() override {
        c.settings.clicks.status = "/echo status clicked";
        c.settings.clicks.channel = "/echo channel $1";
        c.settings.clicks.query = "/echo query $1";
    }
    // Returns an empty string when nothing has been shown yet, so the comparisons after it cannot
    // index an empty vector.
    std::string last_printed() const { return host.shown.empty() ? "" : host.shown.back().text; }
};

TEST_F(WindowClicksTest, EachWindowRunsItsCommand) {
    struct Case {
        const char* name;
        WindowKind kind;
        const char* printed;
    };
    const Case cases[] = {
        {"#orlo", WindowKind::Channel, "channel #orlo"},
        {"bob", WindowKind::Query, "query bob"},
        {"Chat ann", WindowKind::Query, "query ann"},
    };
    for (const Case& k : cases) {
        WindowRecord& w = open(k.name, k.kind);
        EXPECT_TRUE(text_double_click(c, w)) << k.name;
        EXPECT_EQ(last_printed(), k.printed);
        EXPECT_EQ(host.shown.back().window, k.name) << "printed where it was clicked";
    }
    EXPECT_TRUE(text_double_click(c, status()));
    EXPECT_EQ(last_printed(), "status clicked");
    EXPECT_EQ(host.beeps, 0);
}

// Finger windows have no command, "Message Window" gets none although it is a query, and a channel
// with its command cleared gets none either. That makes three beeps and no new output.
TEST_F(WindowClicksTest, NoCommandBeeps) {
    const std::size_t printed = host.shown.size();
    EXPECT_FALSE(text_double_click(c, open("Finger", WindowKind::Finger)));
    EXPECT_FALSE(text_double_click(c, open("Message Window", WindowKind::Query)));
    c.settings.clicks.channel.clear();
    EXPECT_FALSE(text_double_click(c, open("#quiet", WindowKind::Channel)));
    EXPECT_EQ(host.beeps, 3);
    EXPECT_EQ(host.shown.size(), printed);
}

} // namespace
} // namespace orlo::test
