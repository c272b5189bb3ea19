#pragma once
// The alias file a first start writes: short forms of everyday commands,
// in the program's own alias language.
#include <string>
#include <string_view>
#include <vector>

namespace orlo {

struct Client;

// The lines of the default alias file.
const std::vector<std::string_view>& default_alias_lines();

// Writes the default lines to aliases.ini in the Orlo directory unless
// something is there already. Returns why it could not be written, or "".
std::string write_default_aliases(Client& c);

} // namespace orlo
