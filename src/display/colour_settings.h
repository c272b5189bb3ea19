#pragma once
// The palette (section `rgb`) and the colour classes (section `colours`,
// key "n0") in the settings file.
#include "display/colours.h"

namespace orlo {

struct Client;

// Reads both into the client and refreshes its class indexes (setgccvals);
// text shown before moves along with its classes.
void loadcolours(Client& c);
// Writes palette entries that differ from the default (deleting the others)
// and the class list, then saves the settings file.
void savecolours(Client& c);
// Takes a new palette and class table (the colour dialog, a scheme), saves
// them, and moves the text already shown along with its classes.
void set_colours(Client& c, const Palette& palette, const ColourClasses& classes);

} // namespace orlo
