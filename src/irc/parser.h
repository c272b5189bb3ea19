#pragma once
// Entry point for every server line: parse into c.parsed, reset the per-line
// output state, answer PING, dispatch by command word.
#include <string>
#include <string_view>

namespace orlo {

struct Client;

// Parses and dispatches one line (without its line end). Also fed lines the
// program makes up itself, so handlers never ask where a line came from.
void parseline(Client& c, std::string line);

// The first character of name when it starts a channel name ('#', '&', '+'),
// otherwise 0.
char chanprefix(std::string_view name);

// The default output: appends tokens first, first+1, ... joined by single
// blanks to c.out.msg, up to the first null or empty token (a negative first
// appends nothing), then prints msg in colour c.out.suc into c.out.currwin.
// In the status window BBlank and ABlank put separator lines around it, and a
// NOTICE always gets the separator after.
void printinfo(Client& c, int first);

} // namespace orlo
