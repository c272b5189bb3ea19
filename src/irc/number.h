#pragma once
// Entry point for numeric replies.
#include <vector>

namespace orlo {

struct Client;
struct ParsedLine;

// A numeric reply: numeric is the positive value of the line's command word.
void number(Client& c, const ParsedLine& line, int numeric);

// Every numeric given its own treatment (a handler, a print rule or a
// statistics line), in ascending order; any other is printed as it came.
std::vector<int> handled_numerics();

} // namespace orlo
