/*
 * Tests the per-window menu: which item ids each window kind gets, how menu commands change a
 * window and record the choice in the settings file, remembering and restoring positions, clearing
 * and saving the buffer, fonts kept per window kind, parsing font text, and finding an item from a
 * typed word. ids and entry rebuild the menu on every call, so they always reflect the window's
 * current state.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "display/print.h"
#include "display/repaint.h"
#include "display/window_fonts.h"
#include "display/window_menu.h"
#include "display_fixture.h"

namespace orlo::test {
namespace {

class WindowMenuTest : public DisplayTest {
protected:
    std::string stored(std::string_view section, std::string_view key) {
        return c.profile.gpps(section, key, "", c.paths.szINI);
    }
    static std::vector<int> ids(const WindowRecord& w) {
        std::vector<int> out;
        for (const auto& e : window_menu(w)) out.push_back(e.id);
        return out;
    }
    static const WindowMenuEntry* entry(const WindowRecord& w, int id) {
        // Every call overwrites items, so a returned pointer is only good until the next call to
        // entry. Each use below reads it at once.
        static thread_local std::vector<WindowMenuEntry> items;
        items = window_menu(w);
        for (const auto& e : items)
            if (e.id == id) return &e;
        return nullptr;
    }
};

// Id lists are compared in order. A query lacks the channel's first three ids, the status window
// lacks 157, and a custom text window gets only 156. The same clear and save entries carry a
// submenu or a label that depends on the window.
TEST_F(WindowMenuTest, ItemsFollowTheKindAndPlace) {
    struct Case {
        const char* name;
        WindowKind kind;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {"#chan", WindowKind::Channel, {154, 155, 150, 151, 152, 156, 153, 157, 159, 160}},
        {"bob", WindowKind::Query, {151, 152, 156, 153, 157, 159, 160}},
        {"Finger", WindowKind::Finger, {151, 152, 156, 160}},
        {"Links", WindowKind::LinksList, {152, 156, 160}},
        {"@mine", WindowKind::CustomText, {156}},
    };
    for (const Case& k : cases) EXPECT_EQ(ids(open(k.name, k.kind)), k.expected) << k.name;
    EXPECT_EQ(ids(status()), (std::vector<int>{154, 155, 150, 151, 152, 156, 153, 159, 160}));
    EXPECT_EQ(entry(status(), kMenuClear)->submenu, "&Buffer");
    EXPECT_EQ(entry(*c.windows.exists("Links"), kMenuSave)->label, "Save &Buffer");

    // On a desktop window On Top appears, after a separator, and its check
    // follows the window.
    WindowRecord& ch = *c.windows.exists("#chan");
    // kMenuDesktop toggles: the first call takes the channel out of the frame, and the second puts
    // it back. On Top is offered only while the window is out of the frame, and its state is
    // stored under OnTop by window name.
    ASSERT_TRUE(window_menu_command(c, ch, kMenuDesktop));
    EXPECT_FALSE(ch.in_frame);
    ASSERT_NE(entry(ch, kMenuOnTop), nullptr);
    EXPECT_TRUE(entry(ch, kMenuOnTop)->separator_before);
    EXPECT_TRUE(entry(ch, kMenuDesktop)->checked);
    ASSERT_TRUE(window_menu_command(c, ch, kMenuOnTop));
    EXPECT_TRUE(ch.ontop);
    EXPECT_TRUE(entry(ch, kMenuOnTop)->checked);
    EXPECT_EQ(stored("OnTop", "#chan"), "on");
    ASSERT_TRUE(window_menu_command(c, ch, kMenuDesktop));
    EXPECT_TRUE(ch.in_frame);
    EXPECT_EQ(entry(ch, kMenuOnTop), nullptr);
}

// A command for an item the window lacks, or an unknown id such as 999, returns false. The custom
// window stays in the frame, so the refusal changed nothing.
TEST_F(WindowMenuTest, ItemsAWindowLacksAreRefused) {
    WindowRecord& custom = open("@mine", WindowKind::CustomText);
    EXPECT_FALSE(window_menu_command(c, status(), kMenuBeep)) << "no beeping for the status window";
    EXPECT_FALSE(window_menu_command(c, status(), kMenuOnTop)) << "only desktop windows go on top";
    EXPECT_FALSE(window_menu_command(c, custom, kMenuDesktop));
    EXPECT_FALSE(window_menu_command(c, custom, 999));
    EXPECT_TRUE(custom.in_frame);
}

TEST_F(WindowMenuTest, ChecksFollowTheToggles) {
    WindowRecord& q = open("bob", WindowKind::Query);
    // Beep and timestamp each go from unchecked to checked on one command, and each is stored as
    // "on" under the window's name.
    for (int id : {kMenuBeep, kMenuStamp}) {
        EXPECT_FALSE(entry(q, id)->checked);
        ASSERT_TRUE(window_menu_command(c, q, id));
        EXPECT_TRUE(entry(q, id)->checked) << id;
    }
    EXPECT_EQ(stored("beeping", "bob"), "on");
    EXPECT_EQ(stored("timestamp", "bob"), "on");

    // With a file name, logging turns on and logfile ends in that name. The command with no
    // argument turns it off, empties logfile and stores "off".
    ASSERT_TRUE(window_menu_command(c, q, kMenuLogging, "bob.log"));
    EXPECT_TRUE(entry(q, kMenuLogging)->checked);
    EXPECT_EQ(q.logfile.substr(q.logfile.rfind('/') + 1), "bob.log");
    ASSERT_TRUE(window_menu_command(c, q, kMenuLogging));
    EXPECT_FALSE(entry(q, kMenuLogging)->checked);
    EXPECT_TRUE(q.logfile.empty());
    EXPECT_EQ(stored("logging", "bob"), "off");
}

TEST_F(WindowMenuTest, PositionRememberResetForget) {
    WindowRecord& ch = open("#chan", WindowKind::Channel);
    ch.placement = {30, 40, 300, 200};
    ASSERT_TRUE(window_menu_command(c, ch, kMenuRemember));
    // The placement {30, 40, 300, 200} is stored as left, width, top, height, which gives
    // 30,300,40,200, followed by three flag fields.
    EXPECT_EQ(stored("windows", "#chan"), "30,300,40,200,0,1,0");
    EXPECT_TRUE(ch.has_own_position);

    ch.placement = {5, 6, 100, 120};
    // Reset returns the window to the remembered placement, replacing the changed one.
    ASSERT_TRUE(window_menu_command(c, ch, kMenuReset));
    EXPECT_EQ(ch.placement.left, 30) << "back where it was remembered";
    EXPECT_EQ(ch.placement.height, 200);

    ASSERT_TRUE(window_menu_command(c, ch, kMenuForget));
    EXPECT_EQ(stored("windows", "#chan"), "");
    EXPECT_FALSE(ch.has_own_position);
    // With nothing remembered, Reset falls back to the default size, a third plus a half of the
    // frame width and a half plus a quarter of its height, placed inside the frame.
    ASSERT_TRUE(window_menu_command(c, ch, kMenuReset));
    const FrameGeometry g = host.frame_geometry();
    EXPECT_EQ(ch.placement.width, g.frame_width / 3 + g.frame_width / 2) << "nothing remembered: default size";
    EXPECT_EQ(ch.placement.height, g.frame_height / 2 + g.frame_height / 4);
    EXPECT_GE(ch.placement.left, 0);
    EXPECT_LE(ch.placement.left + ch.placement.width, g.frame_width);
}

TEST_F(WindowMenuTest, BufferClearAndSave) {
    WindowRecord& ch = open("#chan", WindowKind::Channel);
    Print(c, &ch, "first line", 1);
    Print(c, &ch, "second line", 1);
    ASSERT_TRUE(window_menu_command(c, ch, kMenuSave, "chan.txt"));
    // The file named in the command lands in the fixture's directory, dir.
    std::ifstream in(dir.path() + "/chan.txt");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("second line"), std::string::npos) << "saved into the log folder (the Orlo directory by default)";

    const int beeps = host.beeps;
    // With no file name the host's dialog is shown and cancelled. The command still returns true
    // and does not beep.
    ASSERT_TRUE(window_menu_command(c, ch, kMenuSave)) << "no file given: the dialog is asked and cancelled";
    EXPECT_EQ(host.beeps, beeps);
    // Clearing empties the lines and sets scrollmax back to 0. Saving an empty buffer writes
    // nothing and beeps once.
    ASSERT_TRUE(window_menu_command(c, ch, kMenuClear));
    EXPECT_TRUE(ch.lines.empty());
    EXPECT_EQ(ch.scrollmax, 0);
    ASSERT_TRUE(window_menu_command(c, ch, kMenuSave, "empty.txt"));
    EXPECT_EQ(host.beeps, beeps + 1) << "an empty buffer only beeps";
}

TEST_F(WindowMenuTest, FontIsStoredPerKindAndReadByNewWindows) {
    WindowRecord& a = open("#a", WindowKind::Channel);
    Print(c, &a, "some text", 1);
    // The text splits into a face and a trailing size, and the choice is stored as "face,size"
    // under fonts/fchannel. Existing lines keep their old fontmetric until RePaint sets it to the
    // new charwidth.
    ASSERT_TRUE(window_menu_command(c, a, kMenuFont, "DejaVu Sans Mono 14"));
    EXPECT_EQ(a.fontname, "DejaVu Sans Mono");
    EXPECT_EQ(a.fontsize, 14);
    EXPECT_EQ(stored("fonts", "fchannel"), "DejaVu Sans Mono,14");
    EXPECT_NE(a.lines.front().fontmetric, static_cast<std::uint32_t>(a.charwidth)) << "re-wraps when drawn";
    RePaint(c, a);
    EXPECT_EQ(a.lines.front().fontmetric, static_cast<std::uint32_t>(a.charwidth));

    // Later windows of the same kind read the stored font, while a query window still starts with
    // the default face.
    EXPECT_EQ(open("#b", WindowKind::Channel).fontname, "DejaVu Sans Mono");
    EXPECT_EQ(open("bob", WindowKind::Query).fontname, "FixedSys") << "another kind keeps the default";

    ASSERT_TRUE(window_menu_command(c, a, kMenuFont)) << "the dialog is cancelled: nothing changes";
    EXPECT_EQ(a.fontsize, 14);

    // set_kind_font changes open windows of that kind at once and keeps a negative size as given.
    // Chat windows read the query setting.
    set_kind_font(c, "fquery", FontChoice{"Mono", -16});
    EXPECT_EQ(c.windows.exists("bob")->fontsize, -16) << "open windows of the kind take it";
    EXPECT_EQ(c.windows.exists("#b")->fontsize, 14);
    EXPECT_EQ(open("Chat ann", WindowKind::Query).fontname, "Mono") << "chats share the query font";
}

// A trailing whole-number word becomes the size, and without one the whole text is the face with
// size -12. Surrounding spaces are dropped. "12x" is not a number, so it stays in the face.
TEST(WindowFontWords, Parsing) {
    struct Case {
        const char* text;
        const char* face;
        int size;
    };
    const Case cases[] = {
        {"Mono 12", "Mono", 12},     {"DejaVu Sans Mono -14", "DejaVu Sans Mono", -14},
        {"Courier", "Courier", -12}, {"  Mono   712 ", "Mono", 712},
        {"12x 9", "12x", 9},
    };
    for (const Case& k : cases) {
        const auto f = parse_font_words(k.text);
        ASSERT_TRUE(f) << k.text;
        EXPECT_EQ(f->face, k.face) << k.text;
        EXPECT_EQ(f->size, k.size) << k.text;
    }
    EXPECT_FALSE(parse_font_words("14")) << "a size alone names no font";
    EXPECT_FALSE(parse_font_words(""));
}

// Lookup ignores case and accepts some prefixes ("TIME", "rem"). "fo", "re", "x" and "" give no
// item.
TEST(WindowMenuNames, WordsAndPrefixes) {
    struct Case {
        const char* word;
        std::optional<int> id;
    };
    const Case cases[] = {
        {"timestamp", kMenuStamp}, {"TIME", kMenuStamp}, {"font", kMenuFont}, {"fo", std::nullopt},
        {"re", std::nullopt},      {"rem", kMenuRemember}, {"desktop", kMenuDesktop}, {"x", std::nullopt},
        {"", std::nullopt},        {"beep", kMenuBeep},
    };
    for (const Case& k : cases) EXPECT_EQ(window_menu_item(k.word), k.id) << k.word;
}

} // namespace
} // namespace orlo::test
