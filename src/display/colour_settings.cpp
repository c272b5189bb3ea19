/*
 * Moves the palette and the colour classes between the client and the settings file, then
 * refreshes the cached class indexes (setgccvals). Loading and setting both hand the previous
 * class table to recolour_shown_text, which lets the text already on screen follow the new class
 * indexes.
 */
#include "display/colour_settings.h"

#include <charconv>
#include <string>

#include "core/client.h"
#include "display/recolour.h"

namespace orlo {

void loadcolours(Client& c) {
    for (int i = 0; i < numcolors; ++i) {
        const std::string v = c.profile.gpps("rgb", "n" + std::to_string(i), "", c.paths.szINI);
        std::uint32_t packed = 0;
        const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), packed);
        // An entry that is missing, empty, non-numeric or followed by extra text falls back to
        // that slot's default colour.
        c.palette.rgb[static_cast<std::size_t>(i)] =
            ec == std::errc() && end == v.data() + v.size() && !v.empty() ? Palette::unpack(packed)
                                                                           : Palette::defaults()[static_cast<std::size_t>(i)];
    }
    // The old table is kept before it is replaced, because recolouring needs to know which index
    // each class had.
    const ColourClasses before = c.colour_classes;
    // The table is reset to defaults before loading, so classes the stored list leaves out or
    // cannot parse get their default index.
    c.colour_classes = {};
    c.colour_classes.load(c.profile.gpps("colours", "n0", "", c.paths.szINI));
    setgccvals(c.colour_classes, c.colours);
    recolour_shown_text(c, before);
}

void savecolours(Client& c) {
    const auto defaults = Palette::defaults();
    for (int i = 0; i < numcolors; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const std::string key = "n" + std::to_string(i);
        // A colour equal to its default is deleted rather than written. Loading then rebuilds it
        // from the defaults.
        if (c.palette.rgb[k] == defaults[k])
            (void)c.profile.wpps("rgb", key, std::nullopt, c.paths.szINI);
        else
            (void)c.profile.wpps("rgb", key, std::to_string(Palette::pack(c.palette.rgb[k])), c.paths.szINI);
    }
    (void)c.profile.wpps("colours", "n0", c.colour_classes.save(), c.paths.szINI);
    setgccvals(c.colour_classes, c.colours);
    // A failed write is reported in the status window. The client keeps the new colours anyway.
    if (const WriteResult r = c.profile.flush(c.paths.szINI); !r.ok())
        Print(c, c.status_window(), "* Unable to save settings: " + r.error, c.colours.INFO);
}

void set_colours(Client& c, const Palette& palette, const ColourClasses& classes) {
    // The old table is taken before the assignment. savecolours has already refreshed the cached
    // indexes by the time the text is recoloured.
    const ColourClasses before = c.colour_classes;
    c.palette = palette;
    c.colour_classes = classes;
    savecolours(c);
    recolour_shown_text(c, before);
}

} // namespace orlo
