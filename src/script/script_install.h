#pragma once
// Connects the scripting language to the dispatcher and the start-up.

namespace orlo {

struct Client;

// Installs evaluation, alias look-up, script line places and variable
// values into c.script, and alias loading and saving into the frame's
// start-up and shut-down steps.
void install_script_hooks(Client& c);

} // namespace orlo
