#pragma once
// Entry point for numeric replies.
#include <vector>

namespace orlo {

struct Client;

// A numeric reply: numeric is the positive value of the command word,
// trailing the index of the trailing parameter in c.parsed.tk (0 = none).
void number(Client& c, int numeric, int trailing);

// Every numeric given its own treatment (a handler, a print rule or a
// statistics line), in ascending order; any other is printed as it came.
std::vector<int> handled_numerics();

} // namespace orlo
