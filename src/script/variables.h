#pragma once
// Global script variables ("%name"), kept as lines of the variables file.
#include <optional>
#include <string>
#include <string_view>

namespace orlo {

struct Client;

// The value of a variable (name with its "%"), or nothing when it is not set.
// A stored "\"\"" reads as the empty value.
std::optional<std::string> getvar(const Client& c, std::string_view name);

} // namespace orlo
