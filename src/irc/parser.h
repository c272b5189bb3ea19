#pragma once
// Entry point for every server line: parse into a line of its own, answer
// PING, dispatch by command word.
#include <string>
#include <string_view>

namespace orlo {

struct Client;
struct LineOutput;
struct ParsedLine;

// Parses and dispatches one line (without its line end). Also fed lines the
// program makes up itself, so handlers never ask where a line came from.
// The parsed line lives for this call only.
void parseline(Client& c, std::string line);

// What parseline does with a cut line.
enum class LineRoute { Error, Ping, Dispatch, Drop };

// Cuts a received line into p: the tokens; a prefix-less NOTICE or PONG
// rewritten as coming from the server; the sender's user@host split off.
// A prefix-less ERROR or PING is left as tokenised; a line without a
// command word is dropped.
LineRoute cut_line(const Client& c, ParsedLine& p, std::string line);

// The first character of name when it starts a channel name ('#', '&', '+'),
// otherwise 0.
char chanprefix(std::string_view name);

// The default output: appends the line's tokens first, first+1, ... joined by
// single blanks to out.msg, up to the first null or empty token (a negative
// first appends nothing), then prints msg in colour out.suc into out.currwin
// in out's style. In the status window BBlank and ABlank put separator lines
// around it, and a NOTICE always gets the separator after.
void printinfo(Client& c, const ParsedLine& line, LineOutput& out, int first);

} // namespace orlo
