#pragma once
// Entry point for numeric replies.

namespace orlo {

struct Client;

// A numeric reply: numeric is the positive value of the command word,
// trailing the index of the trailing parameter in c.parsed.tk (0 = none).
void number(Client& c, int numeric, int trailing);

} // namespace orlo
