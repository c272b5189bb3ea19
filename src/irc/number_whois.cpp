// Numeric replies about users: away, ISON, WHOIS, WHOWAS, WHO, no such nick.
#include <string>

#include "core/client.h"
#include "display/print.h"
#include "irc/message_support.h"
#include "irc/number_internal.h"
#include "irc/time_text.h"

namespace orlo::numerics {

namespace {

// "nick is user@host * Full Name" from token 4 on.
std::string user_entry(const Client& c) {
    std::string text = tok(c, 4);
    text += '@';
    text += tok(c, 5);
    for (int i = 6; *tok(c, i) != '\0'; ++i) {
        text += ' ';
        text += tok(c, i);
    }
    return text;
}

void print_status(Client& c, const std::string& text) {
    c.print.mw = 0;
    Print(c, c.status_window(), text, c.colours.NORMAL);
}

bool has_number(const char* text) { return *text >= '0' && *text <= '9'; }

} // namespace

void rpl_whois(Client& c, int numeric, int trailing) {
    NumericState& s = c.numerics;
    LineOutput& out = c.out;
    const std::string nick = tok(c, 3);
    switch (numeric) {
    case 301:
        if (nick.empty() || raw_halted(c, numeric)) return;
        if (!s.InWhois) out.BBlank = out.ABlank = 1;
        c.print.mw = 0;
        out.msg = nick + " is away: ";
        show_quiet(c, trailing, nick.empty() || trailing <= 3 ? 4 : trailing);
        return;
    case 303:
        if (raw_halted(c, numeric)) return;
        out.BBlank = out.ABlank = 1;
        out.msg = "ison: ";
        if (*tok(c, first_index(c, trailing, kText)) == '\0') {
            out.msg += "no such user";
            show_quiet(c, trailing, -1);
        } else {
            show_quiet(c, trailing, kText);
        }
        return;
    case 311:
    case 314:
        if (numeric == 311) {
            s.InWhois = true;
            ial_learn(c, nick, std::string(tok(c, 4)) + "@" + tok(c, 5));
        }
        if (*tok(c, 5) == '\0' || raw_halted(c, numeric)) return;
        out.BBlank = 1;
        c.print.mw = 0;
        out.msg = nick + (numeric == 311 ? " is " : " was ") + user_entry(c);
        show_quiet(c, trailing, -1);
        return;
    case 312: {
        if (*tok(c, 4) == '\0' || raw_halted(c, numeric)) return;
        std::string text = nick + " using " + tok(c, 4);
        for (int i = 5; *tok(c, i) != '\0'; ++i) text += std::string(" ") + tok(c, i);
        print_status(c, text);
        return;
    }
    case 315:
        s.szwhoaddr.clear();
        s.InWho = false;
        out.ABlank = 1;
        show(c, numeric, trailing, 3);
        return;
    case 317: {
        if (!has_number(tok(c, 4)) || raw_halted(c, numeric)) return;
        std::string text = nick + " has been idle " + convertseconds(tok(c, 4), false);
        if (has_number(tok(c, 5))) text += ", signed on " + extracttime(tok(c, 5));
        print_status(c, text);
        return;
    }
    case 318:
        s.InWhois = false;
        out.ABlank = 1;
        show(c, numeric, trailing, kText);
        return;
    case 319:
        if (trailing < 4 || raw_halted(c, numeric)) return;
        print_status(c, nick + " on " + tok(c, trailing));
        return;
    case 352: {
        if (!s.InWho) out.BBlank = 1;
        s.InWho = true;
        if (*tok(c, 8) == '\0') return;
        ial_learn(c, tok(c, 7), std::string(tok(c, 4)) + "@" + tok(c, 5));
        if (raw_halted(c, numeric)) return;
        std::string text = nick + " " + tok(c, 7) + " " + tok(c, 8) + " " + tok(c, 4) + "@" + tok(c, 5);
        if (trailing > 8) text += std::string(" :") + tok(c, trailing);
        c.print.mw = 0;
        out.msg = text;
        show_quiet(c, trailing, -1);
        return;
    }
    case 401:
        out.BBlank = 1;
        show(c, numeric, trailing, 3);
        return;
    default: show(c, numeric, trailing, 3);
    }
}

} // namespace orlo::numerics
