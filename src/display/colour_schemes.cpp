/*
 * Builds ready-made palettes and class tables and applies them through set_colours, which saves
 * them and recolours the text already shown. It also holds two tests that tell dark from light:
 * one for an RGB colour and one for a terminal's COLORFGBG value.
 */
#include "display/colour_schemes.h"

#include <charconv>

#include "core/client.h"
#include "display/colour_settings.h"

namespace orlo {

namespace {

Palette dark_palette() {
    Palette p;
    p.rgb = {{{232, 232, 232}, {30, 30, 30},    {110, 150, 255}, {80, 200, 80},
              {255, 90, 90},   {210, 110, 80},  {210, 120, 230}, {255, 165, 60},
              {255, 240, 90},  {130, 255, 130}, {70, 200, 200},  {130, 255, 255},
              {120, 170, 255}, {255, 130, 255}, {150, 150, 150}, {190, 190, 190}}};
    return p;
}

// Class indexes of the dark scheme, by class name.
constexpr ColourClass kDarkClasses[] = {
    {"Background", 1},   {"Normal text", 0}, {"Own text", 0},     {"Editbox", 1},
    {"Editbox text", 0}, {"Listbox", 1},     {"Listbox text", 0},
};

} // namespace

void scheme_colours(ColourScheme scheme, Palette& palette, ColourClasses& classes) {
    // Both outputs are reset to the defaults first. The Default scheme is just that reset, and
    // Dark overrides only what it lists.
    palette = Palette{};
    classes = ColourClasses{};
    if (scheme == ColourScheme::Default) return;
    palette = dark_palette();
    // Classes are matched by exact name. Any class not in kDarkClasses keeps its default index.
    for (const ColourClass& dark : kDarkClasses)
        for (ColourClass& entry : classes.table)
            if (std::string_view(entry.name) == dark.name) entry.index = dark.index;
}

void use_colour_scheme(Client& c, ColourScheme scheme) {
    Palette palette;
    ColourClasses classes;
    scheme_colours(scheme, palette, classes);
    set_colours(c, palette, classes);
}

bool is_dark_colour(Rgb colour) {
    // Rec. 601 luma, 0-255.
    return (299 * colour.r + 587 * colour.g + 114 * colour.b) / 1000 < 128;
}

bool dark_terminal_background(std::string_view colorfgbg) {
    // The background is the last field. "15;0" gives 0, which is dark. A field that is not all
    // digits, such as "default", gives false, and so do 7 and 9 and above.
    const std::size_t semicolon = colorfgbg.rfind(';');
    if (semicolon == std::string_view::npos) return false;
    const std::string_view bg = colorfgbg.substr(semicolon + 1);
    int n = -1;
    const auto [end, ec] = std::from_chars(bg.data(), bg.data() + bg.size(), n);
    if (ec != std::errc() || end != bg.data() + bg.size()) return false;
    return (n >= 0 && n <= 6) || n == 8;
}

} // namespace orlo
