#pragma once
// The colours of a view's parts from the palette and the colour classes:
// the edit line ("Editbox", "Editbox text"), the list and its member count
// (LBOX, LBOXTEXT), a channel's topic line and the text area, drawn again.
namespace orlo {
struct Client;
}

namespace orlo::qt {

class ChildWindow;

void apply_colours(Client& c, ChildWindow& view);

} // namespace orlo::qt
