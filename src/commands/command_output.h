#pragma once
// Small helpers the command handlers share: the own nick, error lines,
// echoes of own text and the connection check.
#include <string>
#include <string_view>

#include "commands/command_args.h"

namespace orlo {

struct Client;
struct WindowRecord;

// The nick in use (main or alternate slot).
const std::string& own_nick(const Client& c);

// "<nick> text" with the own-nick prefix option, else "> text".
std::string own_message_text(const Client& c, std::string_view text);

// Colour of echoed actions: OWN, or ACTION when OWN equals NORMAL.
int action_colour(const Client& c);

// Prints an error in the command's window in the INFO colour; returns 0.
int command_error(CommandArgs& a, std::string_view text);
// The same in the status window.
int status_error(CommandArgs& a, std::string_view text);

// Print of own text: pixel wrapping and a continuation indent of `tab`.
void print_own(Client& c, WindowRecord* w, std::string_view text, int colour, int tab);
// Pp of own text, likewise.
void pp_own(Client& c, WindowRecord* w, std::string_view text, int colour, int tab);

// True when connected; otherwise "*** Not connected to server" in the
// status window and false.
bool require_connection(Client& c);

// Status, channel, query-family and custom text windows: the ones that
// print text, log and clear.
bool is_text_window(const WindowRecord& w);

// Whether the name is a channel name ("#", "&", "+").
bool is_channel_name(std::string_view name);

// Sends one line (the caller adds the line end) with the run's flood flag.
void send_line(CommandArgs& a, std::string_view line);

} // namespace orlo
