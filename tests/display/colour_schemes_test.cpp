/*
 * Tests colour schemes and what changes when one is chosen. scheme_colours fills a palette and a
 * class table for a scheme. use_colour_scheme applies the scheme to a client, stores it so that
 * loadcolours on a fresh client reads the same colours back, and recolours text already shown
 * according to the index map from class_moves. dark_terminal_background decides from
 * semicolon-separated colour text whether a terminal's background is dark. luma is the brightness
 * measure behind every readability check.
 */
#include "display/colour_schemes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/client.h"
#include "display/colour_settings.h"
#include "display/print.h"
#include "display/recolour.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "support/test_client.h"

namespace orlo {
namespace {

// Integer brightness from 0 to 255 using the 299/587/114 weights. For example, white (255,255,255)
// gives 255 and pure green (0,255,0) gives 587*255/1000 = 149.
int luma(Rgb c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; }

TEST(ColourSchemes, DarkDrawsEveryTextClassReadablyOnItsArea) {
    Palette p;
    ColourClasses classes;
    scheme_colours(ColourScheme::Dark, p, classes);
    // gcc returns the palette index a named class uses, and that index then picks the class's RGB
    // value from the palette.
    const Rgb background = p.rgb[static_cast<std::size_t>(gcc(classes, "Background"))];
    EXPECT_TRUE(is_dark_colour(background));
    // The edit box and the list box have their own dark areas, and each area's text must be
    // brighter than its area by more than 120.
    for (const auto& [area, text] : {std::pair{"Editbox", "Editbox text"}, std::pair{"Listbox", "Listbox text"}}) {
        EXPECT_TRUE(is_dark_colour(p.rgb[static_cast<std::size_t>(gcc(classes, area))])) << area;
        EXPECT_GT(luma(p.rgb[static_cast<std::size_t>(gcc(classes, text))]) -
                      luma(p.rgb[static_cast<std::size_t>(gcc(classes, area))]), 120)
            << text;
    }
    // Each class printed on the text area, and every palette entry a colour
    // code can ask for except the one meant as black, stands out from it.
    for (const ColourClass& entry : classes.table) {
        const std::string name = entry.name;
        // The background, edit box and list box classes are drawn on other areas, so they are
        // skipped here. rfind(prefix, 0) == 0 is a starts-with test.
        if (name == "Background" || name.rfind("Editbox", 0) == 0 || name.rfind("Listbox", 0) == 0) continue;
        EXPECT_GT(luma(p.rgb[static_cast<std::size_t>(entry.index)]) - luma(background), 60) << name;
    }
    for (int i = 0; i < numcolors; ++i) {
        // Index 1 is the black entry that the comment above exempts.
        if (i == 1) continue;
        EXPECT_GT(luma(p.rgb[static_cast<std::size_t>(i)]) - luma(background), 60) << i;
    }
    // Default is the standard set again.
    scheme_colours(ColourScheme::Default, p, classes);
    // Switching back to Default must restore the exact default palette and class table. The
    // classes are compared through their saved text form.
    EXPECT_EQ(p.rgb, Palette::defaults());
    EXPECT_EQ(classes.save(), ColourClasses{}.save());
}

TEST(ColourSchemes, ChosenSchemeIsSavedAndReadBack) {
    test::TestClient t;
    Client& c = t.c;
    c.paths = make_config_paths(t.dir.path());
    use_colour_scheme(c, ColourScheme::Dark);
    // In the Dark scheme, the Background class points at palette index 1.
    EXPECT_EQ(c.colours.BACKGROUND, 1);
    // A second client on the same directory has only what use_colour_scheme wrote to disk, so this
    // checks that the scheme was saved.
    Client again(t.loop, t.ui, t.dir.path());
    again.paths = make_config_paths(t.dir.path());
    loadcolours(again);
    EXPECT_EQ(again.palette.rgb, c.palette.rgb);
    EXPECT_EQ(again.colour_classes.save(), c.colour_classes.save());
    EXPECT_TRUE(is_dark_colour(again.palette.rgb[static_cast<std::size_t>(again.colours.BACKGROUND)]));
}

// What was shown before a scheme change moves with its classes: lines in
// the normal text colour and the rows of the lists take the new scheme's
// indexes, and back again; lines of classes that keep their index, and a
// colour given outright, stay.
TEST(ColourSchemes, ShownTextMovesWithItsClasses) {
    test::IrcTestClient t;
    Client& c = t.c;
    c.paths = make_config_paths(t.dir.path());
    WindowRecord& status = t.status();
    // The three lines cover a class whose index changes, a class that keeps its index, and a
    // literal colour 4 that must never move.
    Print(c, &status, "normal", c.colours.NORMAL);
    Print(c, &status, "info", c.colours.INFO);
    Print(c, &status, "red", 4);
    // The JOIN and NAMES replies fill the nick rows of #a, and the 322 reply puts a row in the
    // channels list window.
    t.feed(":me!me@h JOIN :#a");
    t.feed(":srv 353 me = #a :me @ann");
    t.feed(":srv 366 me #a :End of NAMES list");
    t.feed(":srv 322 me #x 3 :a topic");
    // The custom list gets one item in the default colour and one given colour 4 outright.
    t.run("/window -l @l");
    t.run("/aline @l item");
    t.run("/aline 4 @l red item");
    const WindowRecord& chan = *c.windows.exists("#a");
    const WindowRecord& channels = *c.windows.findhwnd(c.windows.listwin);
    const WindowRecord& custom = *c.windows.exists("@l");
    // colour_of returns the stored colour of the first line with that text, or -1 when no line has
    // it.
    const auto colour_of = [](const LineList& lines, std::string_view text) {
        for (const DisplayLine& line : lines)
            if (line.text == text) return static_cast<int>(line.value);
        return -1;
    };
    // Dark is applied first and then Default, so the second pass checks that everything moves
    // back.
    for (const ColourScheme scheme : {ColourScheme::Dark, ColourScheme::Default}) {
        const int invalidations = t.ui.invalidations;
        use_colour_scheme(c, scheme);
        const int normal = c.colours.NORMAL;
        EXPECT_EQ(normal, scheme == ColourScheme::Dark ? 0 : 1);
        EXPECT_EQ(colour_of(status.lines, "normal"), normal);
        EXPECT_EQ(colour_of(status.lines, "info"), c.colours.INFO);
        EXPECT_EQ(colour_of(status.lines, "red"), 4);
        // Nick rows keep their colour in reserved[0], while channel list rows keep it in value.
        for (const DisplayLine& row : chan.items) EXPECT_EQ(static_cast<int>(row.reserved[0]), c.colours.LBOXTEXT);
        for (const DisplayLine& row : channels.items) EXPECT_EQ(static_cast<int>(row.value), c.colours.LBOXTEXT);
        EXPECT_EQ(colour_of(custom.items, "item"), normal);
        EXPECT_EQ(colour_of(custom.items, "red item"), 4);
        EXPECT_GT(t.ui.invalidations, invalidations) << "the changed windows are drawn again";
    }
}

// Which index each index moves to when the classes change: a class's lines
// follow it when every class of that use that shared its index went the
// same way.
TEST(ColourSchemes, ClassMovesFollowClassesThatMoveTogether) {
    // with starts from the default classes and sets the named classes to new indexes.
    const auto with = [](std::initializer_list<std::pair<const char*, int>> changes) {
        ColourClasses classes;
        for (const auto& [name, index] : changes)
            for (ColourClass& entry : classes.table)
                if (std::string_view(entry.name) == name) entry.index = index;
        return classes;
    };
    const ColourClasses plain;
    const ColourClasses normal_and_own = with({{"Normal text", 12}, {"Own text", 12}});
    const struct {
        const char* what;
        ColourClasses after;
        ColourUse use;
        int from, to;
    } cases[] = {
        {"Normal and Own text move together", normal_and_own, ColourUse::TextArea, 1, 12},
        {"Normal text alone leaves Own text behind", with({{"Normal text", 12}}), ColourUse::TextArea, 1, 1},
        {"the list's text colour is not the text area's", with({{"Listbox text", 4}}), ColourUse::TextArea, 1, 1},
        {"list rows follow the list's text colour", with({{"Listbox text", 4}}), ColourUse::ListRows, 1, 4},
        {"the background alone", with({{"Background", 1}}), ColourUse::TextArea, 0, 1},
        {"an index no class holds stays", normal_and_own, ColourUse::TextArea, 7, 7},
        {"a class that stays keeps its lines", normal_and_own, ColourUse::TextArea, 3, 3},
    };
    // class_moves maps each old index to a new one. For example, when Normal text alone moves to
    // 12, Own text still holds index 1, so index 1 maps to 1.
    for (const auto& k : cases)
        EXPECT_EQ(class_moves(plain, k.after, k.use)[static_cast<std::size_t>(k.from)], k.to) << k.what;
}

// The text is foreground;background, and the last field is the background. "7;8" counts as dark
// and "0;7" as light. An empty text, a single field or a background that is not a number all count
// as not dark.
TEST(ColourSchemes, TerminalBackgroundFromColorfgbg) {
    const std::pair<const char*, bool> cases[] = {
        {"15;0", true}, {"7;8", true},  {"0;15", false}, {"0;7", false},
        {"15;default;0", true}, {"", false}, {"15", false}, {"15;x", false},
    };
    for (const auto& [text, dark] : cases) EXPECT_EQ(dark_terminal_background(text), dark) << text;
}

} // namespace
} // namespace orlo
