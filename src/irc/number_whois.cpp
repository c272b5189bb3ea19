// Numeric replies about users: away, ISON, WHOIS, WHOWAS, WHO, no such nick.
#include <string>

#include "core/client.h"
#include "display/print.h"
#include "irc/line_output.h"
#include "irc/message_support.h"
#include "irc/number_internal.h"
#include "irc/time_text.h"

namespace orlo::numerics {

namespace {

// "nick is user@host * Full Name" from token 4 on.
std::string user_entry(const ParsedLine& line) {
    // Tokens "u", "h", "*", "Full Name" give "u@h * Full Name". Tokens from 6 on stop at the first
    // empty one.
    std::string text = tok(line, 4);
    text += '@';
    text += tok(line, 5);
    for (int i = 6; *tok(line, i) != '\0'; ++i) {
        text += ' ';
        text += tok(line, i);
    }
    return text;
}

void print_status(Client& c, const std::string& text) {
    Print(c, c.status_window(), text, c.colours.NORMAL, {.mw = 0});
}

// Only the first character is tested, so "12x" counts as a number.
bool has_number(const char* text) { return *text >= '0' && *text <= '9'; }

} // namespace

// InWhois is set by 311 and cleared by 318; an away line (301) gets blank lines around it only
// outside a whois. InWho is set by the first 352 and cleared by 315. Unlisted numerics fall to the
// default branch and are shown from token 3.
void rpl_whois(Client& c, const ParsedLine& line, int numeric, LineOutput& out) {
    NumericState& s = c.numerics;
    const std::string nick = tok(line, 3);
    switch (numeric) {
    case 301:
        if (nick.empty() || raw_halted(c, line, numeric)) return;
        if (!s.InWhois) out.style.BBlank = out.style.ABlank = true;
        out.style.mw = 0;
        out.msg = nick + " is away: ";
        // The text is shown from the trailing parameter, or from token 4 when the trailing index
        // is 3 or less.
        show_quiet(c, line, out, nick.empty() || line.trailing <= 3 ? 4 : line.trailing);
        return;
    case 303:
        if (raw_halted(c, line, numeric)) return;
        out.style.BBlank = out.style.ABlank = true;
        out.msg = "ison: ";
        if (*tok(line, first_index(line, kText)) == '\0') {
            out.msg += "no such user";
            show_quiet(c, line, out, -1);
        } else {
            show_quiet(c, line, out, kText);
        }
        return;
    case 311:
    case 314:
        // Only 311 learns the address, and it does so before raw_halted, so the address is learned
        // even when the output is halted.
        if (numeric == 311) {
            s.InWhois = true;
            ial_learn(c, nick, std::string(tok(line, 4)) + "@" + tok(line, 5));
        }
        // A line missing token 5 is not shown, though a 311 has already set InWhois and learned
        // the address.
        if (*tok(line, 5) == '\0' || raw_halted(c, line, numeric)) return;
        out.style.BBlank = true;
        out.style.mw = 0;
        out.msg = nick + (numeric == 311 ? " is " : " was ") + user_entry(line);
        show_quiet(c, line, out, -1);
        return;
    case 312: {
        if (*tok(line, 4) == '\0' || raw_halted(c, line, numeric)) return;
        std::string text = nick + " using " + tok(line, 4);
        for (int i = 5; *tok(line, i) != '\0'; ++i) text += std::string(" ") + tok(line, i);
        print_status(c, text);
        return;
    }
    case 315:
        s.szwhoaddr.clear();
        s.InWho = false;
        out.style.ABlank = true;
        show(c, line, out, numeric, 3);
        return;
    case 317: {
        // The idle time needs a digit-led token 4; the sign-on time is added only when token 5 is
        // digit-led too.
        if (!has_number(tok(line, 4)) || raw_halted(c, line, numeric)) return;
        std::string text = nick + " has been idle " + convertseconds(tok(line, 4), false);
        if (has_number(tok(line, 5))) text += ", signed on " + extracttime(tok(line, 5));
        print_status(c, text);
        return;
    }
    case 318:
        s.InWhois = false;
        out.style.ABlank = true;
        show(c, line, out, numeric, kText);
        return;
    case 319:
        // A trailing index below 4 leaves no channel list to show.
        if (line.trailing < 4 || raw_halted(c, line, numeric)) return;
        print_status(c, nick + " on " + tok(line, line.trailing));
        return;
    case 352: {
        if (!s.InWho) out.style.BBlank = true;
        s.InWho = true;
        // A 352 shorter than nine tokens still sets InWho, so the following entries get no blank
        // line before them.
        if (*tok(line, 8) == '\0') return;
        ial_learn(c, tok(line, 7), std::string(tok(line, 4)) + "@" + tok(line, 5));
        if (raw_halted(c, line, numeric)) return;
        // The output order is token 3, token 7, token 8, then user@host from tokens 4 and 5, then
        // the trailing text after " :" when it comes after token 8.
        std::string text = nick + " " + tok(line, 7) + " " + tok(line, 8) + " " + tok(line, 4) + "@" + tok(line, 5);
        if (line.trailing > 8) text += std::string(" :") + tok(line, line.trailing);
        out.style.mw = 0;
        out.msg = text;
        show_quiet(c, line, out, -1);
        return;
    }
    case 401:
        out.style.BBlank = true;
        show(c, line, out, numeric, 3);
        return;
    default: show(c, line, out, numeric, 3);
    }
}

} // namespace orlo::numerics
