#include "display/colour_schemes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/client.h"
#include "display/colour_settings.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "support/test_client.h"

namespace orlo {
namespace {

int luma(Rgb c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; }

TEST(ColourSchemes, DarkDrawsEveryTextClassReadablyOnItsArea) {
    Palette p;
    ColourClasses classes;
    scheme_colours(ColourScheme::Dark, p, classes);
    const Rgb background = p.rgb[static_cast<std::size_t>(gcc(classes, "Background"))];
    EXPECT_TRUE(is_dark_colour(background));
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
        if (name == "Background" || name.rfind("Editbox", 0) == 0 || name.rfind("Listbox", 0) == 0) continue;
        EXPECT_GT(luma(p.rgb[static_cast<std::size_t>(entry.index)]) - luma(background), 60) << name;
    }
    for (int i = 0; i < numcolors; ++i) {
        if (i == 1) continue;
        EXPECT_GT(luma(p.rgb[static_cast<std::size_t>(i)]) - luma(background), 60) << i;
    }
    // Default is the standard set again.
    scheme_colours(ColourScheme::Default, p, classes);
    EXPECT_EQ(p.rgb, Palette::defaults());
    EXPECT_EQ(classes.save(), ColourClasses{}.save());
}

TEST(ColourSchemes, ChosenSchemeIsSavedAndReadBack) {
    test::TestClient t;
    Client& c = t.c;
    c.paths = make_config_paths(t.dir.path());
    use_colour_scheme(c, ColourScheme::Dark);
    EXPECT_EQ(c.colours.BACKGROUND, 1);
    Client again(t.loop, t.ui, t.dir.path());
    again.paths = make_config_paths(t.dir.path());
    loadcolours(again);
    EXPECT_EQ(again.palette.rgb, c.palette.rgb);
    EXPECT_EQ(again.colour_classes.save(), c.colour_classes.save());
    EXPECT_TRUE(is_dark_colour(again.palette.rgb[static_cast<std::size_t>(again.colours.BACKGROUND)]));
}

TEST(ColourSchemes, TerminalBackgroundFromColorfgbg) {
    const std::pair<const char*, bool> cases[] = {
        {"15;0", true}, {"7;8", true},  {"0;15", false}, {"0;7", false},
        {"15;default;0", true}, {"", false}, {"15", false}, {"15;x", false},
    };
    for (const auto& [text, dark] : cases) EXPECT_EQ(dark_terminal_background(text), dark) << text;
}

} // namespace
} // namespace orlo
