#pragma once
// Channel and user events from the server: JOIN, PART, KICK, QUIT, NICK,
// MODE, TOPIC, INVITE, KILL and WALLOPS, with the automatic reactions they
// start (auto-op, protection, rejoin after a kick) and the timed unban and
// auto-op queues of the main timer.
#include <string>
#include <string_view>
#include <vector>

namespace orlo {

struct Client;
struct ParsedLine;
struct WindowRecord;

namespace irc {

// Server command handlers.
void join(Client& c, const ParsedLine& line);
void part(Client& c, const ParsedLine& line);
void kick(Client& c, const ParsedLine& line);
void quit(Client& c, const ParsedLine& line);
void nick(Client& c, const ParsedLine& line);
void mode(Client& c, const ParsedLine& line);
void topic(Client& c, const ParsedLine& line);
void invite(Client& c, const ParsedLine& line);
void kill(Client& c, const ParsedLine& line);
void wallops(Client& c, const ParsedLine& line);

} // namespace irc

// "+o nick" on the channel, handled as a MODE line from the server.
void fakemode(Client& c, std::string_view channel, std::string_view nick);

// The window's `modes` from the set letters: "[+" the letters in the order
// s p m t i n a q r, then l (with a limit) and k (with a key), then " limit"
// and " key", then "]"; empty without letters.
void makemode(WindowRecord& w, std::string_view letters);

// The whole mode state the server reports for a channel (324): words[0] the
// set letters ("+ntlk"), then their arguments. Replaces the letters, key and
// limit, and rebuilds the mode text and the title.
void store_channel_modes(Client& c, WindowRecord& w, const std::vector<std::string>& words);

// Title: name, " modes" when set, ": topic" (codes removed) when set.
void settitle(Client& c, WindowRecord& w);

// Pending auto-ops (`popln`) and unbans (`unbanln`).
void pop(Client& c, int delay, std::string_view channel, std::string_view nick);
void checkopln(Client& c, std::string_view nick);
void checkunban(Client& c, std::string_view channel, std::string_view mask);

// Main-timer jobs (only while connected): count down and act.
void unban_tick(Client& c);
void auto_op_tick(Client& c);

// Closing a channel window while connected: the user leaves the nick list
// at once and "PART <channel>" is sent.
void part_closed_channel(Client& c, WindowRecord& w);

} // namespace orlo
