#pragma once
// Private conversations: query windows, the single Message Window, and the
// sender's address in a query's title.
#include <string>
#include <string_view>

namespace orlo {

struct Client;
struct LineOutput;
struct ParsedLine;
struct WindowRecord;

// Stores the sender's address in the query window (its topic) and sets the
// title "nick (user@host)" when the address is known and differs.
void showqaddr(Client& c, WindowRecord& window, std::string_view address);

// Makes the Message Window the output window (out.currwin), creating it
// when needed (kind 0 a message, 1 a notice: which sound it plays). 0 when
// it cannot be created: the output then goes to the status window, between
// separators.
int dodmw(Client& c, int kind, LineOutput& out);

// Opens a query window for a sender (not yet open) with its address in the
// title, the WHOIS and sound the settings ask for, behind the active window
// (minimised when the options say so); null when it cannot be made.
WindowRecord* open_query(Client& c, const std::string& sender, std::string_view address);

// Shows a private message of the line's sender; `window` is the sender's
// query window or null.
void query(Client& c, const ParsedLine& msg, WindowRecord* window, std::string_view text);

} // namespace orlo
