/*
 * Routes each numeric reply down one path. First, a pending dialog request may claim the line, and
 * then nothing is printed. Next comes a table of handlers kept in other files, then the
 * statistics-line numerics, then a table of print rules that only set blank lines, wrapping and
 * the starting token. Any other numeric is printed from token 3 after its raw event. Both tables
 * are searched with lower_bound, so each must stay sorted ascending by numeric. State that spans
 * several lines, such as InStats, InInfo and away, lives in c.numerics and c.server and is updated
 * before printing.
 */
#include "irc/number.h"

#include <algorithm>
#include <string>

#include "core/client.h"
#include "irc/line_output.h"
#include "irc/number_internal.h"
#include "irc/parser.h"
#include "remote/events.h"

namespace orlo {

namespace numerics {

// A negative index gives "", so handlers can pass -1 or a computed index below 0.
const char* tok(const ParsedLine& line, int i) { return i < 0 ? "" : line.token(static_cast<std::size_t>(i)); }

int first_index(const ParsedLine& line, int from) {
    // kText maps to the trailing text's token index, or to token 3 when the line has no trailing
    // text (trailing 0). Any other value, -1 included, passes through unchanged.
    if (from != kText) return from;
    return line.trailing != 0 ? line.trailing : 3;
}

bool raw_halted(Client& c, const ParsedLine& line, int numeric) {
    // With raw events off nothing fires, and the caller goes on to print.
    if (!c.settings.lfr) return false;
    return performevent(c, line, std::to_string(numeric), kEventRaw) == kEventHalted;
}

void show_quiet(Client& c, const ParsedLine& line, LineOutput& out, int from) {
    // Entries past the line's last token are left over from earlier lines:
    // a start beyond the end prints msg alone.
    int first = first_index(line, from);
    // Only the tokens below `first` are checked. Example: from 5 with tk[4] null gives first = -1.
    // With from = -1 the loop does not run.
    for (int i = 0; i < first; ++i)
        if (line.tk[static_cast<std::size_t>(i)] == nullptr) {
            first = -1;
            break;
        }
    printinfo(c, line, out, first);
}

void show(Client& c, const ParsedLine& line, LineOutput& out, int numeric, int from) {
    if (raw_halted(c, line, numeric)) return;
    show_quiet(c, line, out, from);
}

// A nonzero wnick selects the second configured nick, otherwise the first.
const std::string& own_nick(const Client& c) { return c.settings.szNickName[c.server.wnick != 0 ? 1 : 0]; }

} // namespace numerics

namespace {

using namespace numerics;

using Handler = void (*)(Client&, const ParsedLine& line, int numeric, LineOutput& out);

// Replies that only choose separators, wrapping and where the text starts.
struct PrintRule {
    int numeric;
    // Sets BBlank, a blank line before the output.
    bool before;
    // Sets ABlank, a blank line after the output.
    bool after;
    bool no_wrap; // mw 0: wrap by width, not by characters
    // -1 (used by 436) skips the tokens and prints out.msg alone.
    int from;     // 3 params, 4, or kText
};

// Must stay sorted by numeric: number() finds entries with lower_bound, and an entry out of order
// can be missed.
constexpr PrintRule kPrintRules[] = {
    {200, false, false, true, 3}, {201, false, false, true, 3}, {202, false, false, true, 3},
    {203, false, false, true, 3}, {204, false, false, true, 3}, {205, false, false, true, 3},
    {206, false, false, true, 3}, {208, false, false, true, 3}, {219, false, true, false, 4},
    {247, false, false, false, 3}, {250, true, true, false, kText}, {251, true, false, false, kText},
    {255, false, true, false, kText}, {256, true, false, false, kText}, {257, false, false, false, kText},
    {258, false, false, false, kText}, {259, false, true, false, kText}, {261, false, false, true, 3},
    {265, true, false, false, kText}, {266, false, true, false, kText}, {305, true, true, false, kText},
    {306, true, true, false, kText}, {310, false, false, false, 3}, {313, false, false, false, 3},
    {351, true, true, false, 3}, {367, false, false, false, 3}, {368, false, true, false, 3},
    {369, false, true, false, kText}, {371, false, false, false, kText}, {374, false, true, false, kText},
    {381, true, true, false, kText}, {391, true, true, false, kText}, {392, true, false, false, kText},
    {394, false, true, false, kText}, {403, true, true, false, 3}, {404, true, true, false, 3},
    {412, false, false, false, kText}, {421, true, true, false, 3}, {431, false, false, false, kText},
    {436, true, true, false, -1}, {443, true, true, false, 3}, {464, true, true, false, kText},
};

bool is_stats_line(int n) {
    // The statistics lines are 211–216, 218, 241–244 and 249. Each is printed from token 3 with mw
    // 0.
    return (n >= 211 && n <= 216) || n == 218 || (n >= 241 && n <= 244) || n == 249;
}

void stats_line(Client& c, const ParsedLine& line, int numeric, LineOutput& out) {
    // Only the first statistics line of a run gets a blank line before it. 219 clears InStats in
    // before_print, so the next run gets one again.
    if (!c.numerics.InStats) {
        c.numerics.InStats = true;
        out.style.BBlank = true;
    }
    out.style.mw = 0;
    show(c, line, out, numeric, 3);
}

// State that goes with some of the plain replies.
void before_print(Client& c, LineOutput& out, int numeric) {
    NumericState& s = c.numerics;
    switch (numeric) {
    case 219: s.InStats = false; break;
    case 305: c.server.away = false; break;
    case 306: c.server.away = true; break;
    case 371:
        // The INFO block (371) gets a blank line only at its start. 374 ends the block.
        if (!s.InInfo) out.style.BBlank = true;
        s.InInfo = true;
        break;
    case 374: s.InInfo = false; break;
    case 436: out.suc = c.colours.CTCP; break;
    default: break;
    }
}

struct Special {
    int numeric;
    Handler handler;
};

// Must stay sorted for lower_bound. Several numerics share one handler, which switches on the
// numeric it is given.
constexpr Special kSpecial[] = {
    {1, rpl_welcome},    {4, rpl_myinfo},     {5, rpl_bounce},     {221, rpl_umodeis},  {263, rpl_list},
    {301, rpl_whois},    {302, rpl_userhost}, {303, rpl_whois},    {311, rpl_whois},    {312, rpl_whois},
    {314, rpl_whois},    {315, rpl_whois},    {317, rpl_whois},    {318, rpl_whois},    {319, rpl_whois},
    {321, rpl_list},     {322, rpl_list},     {323, rpl_list},     {324, rpl_channel},  {328, rpl_channel},
    {329, rpl_channel},  {332, rpl_channel},  {333, rpl_channel},  {334, rpl_list},     {341, rpl_channel},
    {352, rpl_whois},    {353, rpl_channel},  {364, rpl_list},     {365, rpl_list},     {366, rpl_channel},
    {372, rpl_motd},     {375, rpl_motdstart}, {376, rpl_endofmotd}, {377, rpl_motd},   {401, rpl_whois},
    {405, err_join},     {422, rpl_endofmotd}, {432, err_nickname}, {433, err_nickname}, {437, err_nickname},
    {471, err_join},     {473, err_join},     {474, err_join},     {475, err_join},
};

} // namespace

std::vector<int> handled_numerics() {
    std::vector<int> all;
    for (const Special& s : kSpecial) all.push_back(s.numeric);
    for (const PrintRule& r : kPrintRules) all.push_back(r.numeric);
    // Scanning 200–299 gathers every statistics numeric. Sorting and unique then drop any numeric
    // listed in more than one source.
    for (int n = 200; n < 300; ++n)
        if (is_stats_line(n)) all.push_back(n);
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
}

void number(Client& c, const ParsedLine& line, int numeric) {
    // A claimed reply is neither printed nor given a raw event.
    if (claim_info_reply(c, line, numeric)) return;
    LineOutput out(c);
    const auto special = std::lower_bound(std::begin(kSpecial), std::end(kSpecial), numeric,
                                          [](const Special& s, int n) { return s.numeric < n; });
    // Handlers are checked first, so a numeric in both a handler entry and a print rule goes to
    // its handler.
    if (special != std::end(kSpecial) && special->numeric == numeric) {
        special->handler(c, line, numeric, out);
        return;
    }
    if (is_stats_line(numeric)) {
        stats_line(c, line, numeric, out);
        return;
    }
    const auto rule = std::lower_bound(std::begin(kPrintRules), std::end(kPrintRules), numeric,
                                       [](const PrintRule& r, int n) { return r.numeric < n; });
    // An unknown numeric gets the default treatment: raw event, then the tokens from 3.
    if (rule == std::end(kPrintRules) || rule->numeric != numeric) {
        show(c, line, out, numeric, 3);
        return;
    }
    // before_print runs first. The rule's flags then add their blank lines and wrap setting on top
    // of what it set.
    before_print(c, out, numeric);
    if (rule->before) out.style.BBlank = true;
    if (rule->after) out.style.ABlank = true;
    if (rule->no_wrap) out.style.mw = 0;
    show(c, line, out, numeric, rule->from);
}

} // namespace orlo
