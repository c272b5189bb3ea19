#pragma once
// Text already shown when the colour classes change. Lines and list rows
// keep the palette index they were printed in; when a class moves to
// another index (the Dark scheme swaps the text and background indexes),
// what was printed in that class moves with it, so that nothing printed
// before the change is drawn in the new background colour.
#include <array>

#include "display/colours.h"

namespace orlo {

struct Client;

// Which classes decide: those of the text area (all but the edit line's
// and the list's), or the list's text colour for list rows.
enum class ColourUse { TextArea, ListRows };

// For each palette index, the index it becomes. An index takes the new
// index of the classes of that use that had it, when they all moved to
// the same one; an index shared by classes that now go apart, or held by
// none, stays.
std::array<int, numcolors> class_moves(const ColourClasses& before, const ColourClasses& after, ColourUse use);

// Takes every window's lines and list rows from the classes `before` to the
// client's present ones, and has the changed windows drawn again.
void recolour_shown_text(Client& c, const ColourClasses& before);

} // namespace orlo
