#pragma once
// Pieces shared by the channel and user event handlers.
#include <string>
#include <string_view>
#include <vector>

namespace orlo {

struct Client;
struct WindowRecord;

namespace irc {

// The line's tokens, copied: events may run scripts that parse other lines.
struct EventLine {
    std::string sender;  // token 0
    std::string address; // user@host, empty when the sender has none
    std::vector<std::string> params; // tokens 2 and on
    bool has_address = false;

    // Parameter i (0 = token 2); "" past the end.
    const std::string& param(std::size_t i) const;
    std::size_t count() const { return params.size(); }
};

EventLine take_line(const Client& c);

const std::string& own_nick(const Client& c);
bool is_own(const Client& c, std::string_view nick);

// The open channel window of that name.
WindowRecord* find_channel(Client& c, std::string_view name);

int class_colour(const Client& c, const char* colour_class);

// Prints with the timestamp allowed and no wrap indent; in the status
// window framed by separators.
void show(Client& c, WindowRecord* w, std::string_view text, int colour);

// A reason or text from another user with its codes cleaned: all of them
// for a sender ignored for "codes", else those of `stripmask`.
std::string clean_codes(Client& c, std::string text);

// " (reason<plain>)" or "" for an empty reason.
std::string reason_suffix(std::string_view reason);

// Internal address list, while it is on.
void ial_add(Client& c, std::string_view nick, std::string_view address);
void ial_drop(Client& c, std::string_view nick, bool clean);

} // namespace irc
} // namespace orlo
