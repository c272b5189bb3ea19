#pragma once
// Long messages leave as several lines. The server relays a message with
// the sender's ":nick!user@host " in front and cuts the relayed line at 512
// bytes, so every piece is sized for the line as the others receive it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orlo {

struct Client;

inline constexpr std::size_t kIrcLineMax = 512; // bytes of one line, CR LF included
// What a server may put into our address while we do not know it yet: a
// user name of ten characters after the "~" of a user without ident, and
// the longest host name.
inline constexpr std::size_t kWorstUserLength = 11;
inline constexpr std::size_t kWorstHostLength = 63;
// "\x01ACTION " before an action's text and "\x01" after it.
inline constexpr std::size_t kActionFraming = 9;

// Bytes of ":nick!user@host " that the server puts before a line of ours
// when it relays it: the own address as last seen, else the worst case.
std::size_t relay_prefix_size(const Client& c);

// Bytes of text that fit into "VERB target :text" (with `framing` bytes
// around the text) relayed to `target`. At least 1.
std::size_t message_room(const Client& c, std::string_view verb, std::string_view target, std::size_t framing = 0);

// Cuts text into pieces of at most `room` bytes, in order. A piece ends at
// the last space of its second half (the space is dropped), else as late as
// fits; never inside a character of valid UTF-8 text nor inside a colour
// code with its numbers. A text that fits is one piece (an empty text too).
std::vector<std::string> split_message(std::string_view text, std::size_t room);

} // namespace orlo
