#pragma once
// Pieces shared by the channel and user event handlers.
#include <string>
#include <string_view>

namespace orlo {

struct Client;
struct ParsedLine;
struct WindowRecord;

namespace irc {

const std::string& own_nick(const Client& c);
bool is_own(const Client& c, std::string_view nick);

// The open channel window of that name.
WindowRecord* find_channel(Client& c, std::string_view name);

int class_colour(const Client& c, const char* colour_class);

// Prints with the timestamp allowed and no wrap indent; in the status
// window framed by separators.
void show(Client& c, WindowRecord* w, std::string_view text, int colour);

// A reason or text from the line's sender with its codes cleaned: all of
// them for a sender ignored for "codes", else those of `stripmask`.
std::string clean_codes(Client& c, const ParsedLine& line, std::string text);

// " (reason<plain>)" or "" for an empty reason.
std::string reason_suffix(std::string_view reason);

// Internal address list, while it is on.
void ial_add(Client& c, std::string_view nick, std::string_view address);
void ial_drop(Client& c, std::string_view nick, bool clean);

} // namespace irc
} // namespace orlo
