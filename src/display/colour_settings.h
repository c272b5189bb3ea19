#pragma once
// The palette (section `rgb`) and the colour classes (section `colours`,
// key "n0") in the settings file.
namespace orlo {

struct Client;

// Reads both into the client and refreshes its class indexes (setgccvals).
void loadcolours(Client& c);
// Writes palette entries that differ from the default (deleting the others)
// and the class list, then saves the settings file.
void savecolours(Client& c);

} // namespace orlo
