#pragma once
// Shared by the numeric reply handlers (number_*.cpp); not for other code.
#include <string>
#include <string_view>

namespace orlo {

struct Client;
struct LineOutput;
struct ParsedLine;

namespace numerics {

// Where the default output starts: a token index, or the trailing text.
inline constexpr int kText = -2;

// Token i of the line; "" when missing.
const char* tok(const ParsedLine& line, int i);
// The token index `from` names (kText: the trailing text, else token 3).
int first_index(const ParsedLine& line, int from);
// Fires the raw event when raw events are on; true when a script halted it.
bool raw_halted(Client& c, const ParsedLine& line, int numeric);
// The default treatment: raw event, then out.msg and the line's tokens from
// `from` (printinfo).
void show(Client& c, const ParsedLine& line, LineOutput& out, int numeric, int from);
// The same without the raw event (already fired).
void show_quiet(Client& c, const ParsedLine& line, LineOutput& out, int from);
// The own nick in use.
const std::string& own_nick(const Client& c);

// servertype bits of a 004 version token; a server name holding
// "undernet" also sets the u bit.
int servertype_of(std::string_view version, std::string_view server_name);

// A reply a pending dialog request takes instead of printing it (the
// channel dialog's ban list, a user-info look-up); true when taken.
bool claim_info_reply(Client& c, const ParsedLine& line, int numeric);

// Handlers with state; each gets the line, its numeric and the line's output.
void rpl_welcome(Client& c, const ParsedLine& line, int numeric, LineOutput& out);   // 001
void rpl_myinfo(Client& c, const ParsedLine& line, int numeric, LineOutput& out);    // 004
void rpl_bounce(Client& c, const ParsedLine& line, int numeric, LineOutput& out);    // 005
void rpl_umodeis(Client& c, const ParsedLine& line, int numeric, LineOutput& out);   // 221
void rpl_motdstart(Client& c, const ParsedLine& line, int numeric, LineOutput& out); // 375
void rpl_motd(Client& c, const ParsedLine& line, int numeric, LineOutput& out);      // 372, 377
void rpl_endofmotd(Client& c, const ParsedLine& line, int numeric, LineOutput& out); // 376, 422
void err_nickname(Client& c, const ParsedLine& line, int numeric, LineOutput& out);  // 432, 433, 437
void rpl_userhost(Client& c, const ParsedLine& line, int numeric, LineOutput& out);  // 302
void rpl_whois(Client& c, const ParsedLine& line, int numeric, LineOutput& out);     // 301, 303, 311-319, 352, 401
void rpl_channel(Client& c, const ParsedLine& line, int numeric, LineOutput& out);   // 324-333, 341, 353, 366
void err_join(Client& c, const ParsedLine& line, int numeric, LineOutput& out);      // 405, 471, 473-475
void rpl_list(Client& c, const ParsedLine& line, int numeric, LineOutput& out);      // 321-323, 263, 334, 364, 365

} // namespace numerics
} // namespace orlo
