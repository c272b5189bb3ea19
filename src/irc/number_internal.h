#pragma once
// Shared by the numeric reply handlers (number_*.cpp); not for other code.
#include <string>
#include <string_view>

namespace orlo {

struct Client;

namespace numerics {

// Where the default output starts: a token index, or the trailing text.
inline constexpr int kText = -2;

// Token i of the current line; "" when missing.
const char* tok(const Client& c, int i);
// The token index `from` names (kText: the trailing text, else token 3).
int first_index(const Client& c, int trailing, int from);
// Fires the raw event when raw events are on; true when a script halted it.
bool raw_halted(Client& c, int numeric);
// The default treatment: raw event, then msg and the tokens from `from`.
void show(Client& c, int numeric, int trailing, int from);
// The same without the raw event (already fired).
void show_quiet(Client& c, int trailing, int from);
// The own nick in use.
const std::string& own_nick(const Client& c);

// servertype bits of a 004 version token; a server name holding
// "undernet" also sets the u bit.
int servertype_of(std::string_view version, std::string_view server_name);

// A reply a pending dialog request takes instead of printing it (the
// channel dialog's ban list, a user-info look-up); true when taken.
bool claim_info_reply(Client& c, int numeric, int trailing);

// Handlers with state; each gets the numeric and the trailing index.
void rpl_welcome(Client& c, int numeric, int trailing);       // 001
void rpl_myinfo(Client& c, int numeric, int trailing);        // 004
void rpl_bounce(Client& c, int numeric, int trailing);        // 005
void rpl_umodeis(Client& c, int numeric, int trailing);       // 221
void rpl_motdstart(Client& c, int numeric, int trailing);     // 375
void rpl_motd(Client& c, int numeric, int trailing);          // 372, 377
void rpl_endofmotd(Client& c, int numeric, int trailing);     // 376, 422
void err_nickname(Client& c, int numeric, int trailing);      // 432, 433, 437
void rpl_userhost(Client& c, int numeric, int trailing);      // 302
void rpl_whois(Client& c, int numeric, int trailing);         // 301, 303, 311-319, 352, 401
void rpl_channel(Client& c, int numeric, int trailing);       // 324-333, 341, 353, 366
void err_join(Client& c, int numeric, int trailing);          // 405, 471, 473-475
void rpl_list(Client& c, int numeric, int trailing);          // 321-323, 263, 334, 364, 365

} // namespace numerics
} // namespace orlo
