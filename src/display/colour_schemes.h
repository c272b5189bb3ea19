#pragma once
// Ready-made colour schemes: a palette with the class indexes that go with
// it. Default is the standard palette and classes; Dark draws light text on
// a dark background, with palette entries bright enough to read there.
#include <string_view>

#include "display/colours.h"

namespace orlo {

struct Client;

enum class ColourScheme { Default, Dark };

void scheme_colours(ColourScheme scheme, Palette& palette, ColourClasses& classes);

// Takes the scheme into the client and saves it to the settings file.
void use_colour_scheme(Client& c, ColourScheme scheme);

// Whether a colour reads as dark (its perceived lightness below the middle).
bool is_dark_colour(Rgb colour);

// A terminal's "foreground;background" colour numbers (the COLORFGBG
// convention): true when the background is one of the dark ones (0-6, 8).
bool dark_terminal_background(std::string_view colorfgbg);

} // namespace orlo
