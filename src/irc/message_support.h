#pragma once
// Pieces shared by the PRIVMSG and NOTICE handlers.
#include <string>
#include <string_view>

#include "irc/nick_list.h"

namespace orlo {

struct Client;
struct ParsedLine;
struct PrintStyle;
struct WindowRecord;

// Nicks this long or longer never name a window or list entry.
inline constexpr std::size_t kMaxNickLength = kNickLimit;

// The message text with the control codes removed that the user asked to
// strip (all of them for the line's sender ignored for codes).
std::string clean_text(Client& c, const ParsedLine& line, std::string_view text);

// The open channel window of that name, or the query-family window.
WindowRecord* channel_window(Client& c, std::string_view name);
WindowRecord* query_window(Client& c, std::string_view nick);
WindowRecord* active_window(Client& c);

// Whether the sender of the line is ignored for the message type
// ("private", "channel", "notice", "ctcp", "codes"); false while ignoring
// is off.
bool sender_ignored(Client& c, const ParsedLine& line, std::string_view type);

// A message to the members of a channel holding one status: "@#chan", or
// any of the server's STATUSMSG prefixes before a channel name ("%#chan",
// "+#chan"). Takes the prefix off the target and returns it (`targisop`),
// "" for a target without one.
std::string take_status_target(const Client& c, std::string& target);

// Whether nick is a member of the channel window's nick list.
bool on_channel(Client& c, WindowRecord& w, std::string_view nick);

// The sender of the line seen on a channel: remembered in the internal
// address list when that is on.
void feed_ial(Client& c, const ParsedLine& line);
// nick!user@host (or nick and user@host) into the internal address list
// when it is on and the nick shares a channel with the user.
void ial_learn(Client& c, std::string_view nick, std::string_view userhost);

// Marks `style` as that of a message from `sender` whose text starts at
// `body` in the printed line: tested against the highlight words and, unless
// the user sent it, for the user's nick in the text.
void highlight_message(const Client& c, PrintStyle& style, std::string_view sender, std::size_t body);

// An event sound: `setting` 1 beeps `times` times, 2 plays the wave file;
// nothing while event beeps are off.
void event_sound(Client& c, int setting, const std::string& wave);

} // namespace orlo
