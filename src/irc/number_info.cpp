// Replies claimed by a pending dialog request: the ban list of the channel
// dialog and the whois entry of a user-info look-up. They are not printed.
#include <string>

#include "core/client.h"
#include "core/text.h"
#include "irc/message_support.h"
#include "irc/number_internal.h"
#include "irc/time_text.h"

namespace orlo::numerics {

namespace {

// Only the first character is checked.
bool has_number(const char* text) { return *text >= '0' && *text <= '9'; }

// A channel list of more than 230 characters is cut at the first blank after
// character 200; the entry holds at most 256.
std::string cut_channels(std::string channels) {
    if (channels.size() > 230) {
        const std::size_t blank = channels.find(' ', 200);
        channels = channels.substr(0, blank == std::string::npos ? 200 : blank) + "... (too many)";
    }
    if (channels.size() > 256) channels.resize(256);
    return channels;
}

bool claim_ban_list(Client& c, const ParsedLine& line, int numeric) {
    ChannelInfoRequest& r = c.numerics.chaninfo;
    // Only claimed while collecting for the same channel, ignoring case. A 367 without a mask is
    // still claimed and adds nothing.
    if (!r.collecting || !equals_nocase(tok(line, 3), r.channel)) return false;
    if (numeric == 367) {
        if (*tok(line, 4) == '\0') return true;
        std::string entry = tok(line, 4);
        if (*tok(line, 5) != '\0') {
            // Entry form: mask, a tab, then "(setter, time)". The time appears only when token 6
            // starts with a digit.
            entry += std::string("\t(") + tok(line, 5);
            if (has_number(tok(line, 6))) entry += ", " + extracttime(tok(line, 6));
            entry += ")";
        }
        r.bans.push_back(std::move(entry));
        return true;
    }
    // Any other numeric here (368) ends the collection, shows the dialog with the bans gathered,
    // and empties the list.
    r.collecting = false;
    const ChannelDialogData data = channel_dialog_data(c, r.channel, r.bans);
    r.bans.clear();
    c.ui.channel_dialog(data);
    return true;
}

bool claim_whois(Client& c, const ParsedLine& line, int numeric) {
    UserInfoLookup& l = c.numerics.abook;
    // Claims only while a look-up is active and token 3 matches its nick in any case. Every
    // matched reply is consumed, so none of them is printed.
    if (!l.active || !equals_nocase(tok(line, 3), l.info.nick)) return false;
    UserInfo& info = l.info;
    const char* text = line.trailing > 0 ? tok(line, line.trailing) : "";
    switch (numeric) {
    case 301: info.away = text; break;
    case 310: info.help = line.words_from(4); break;
    case 311:
        // 311 also teaches the IAL the nick's user@host.
        ial_learn(c, tok(line, 3), std::string(tok(line, 4)) + "@" + tok(line, 5));
        info.nick = tok(line, 3);
        info.address = std::string(tok(line, 4)) + "@" + tok(line, 5);
        info.name = text;
        break;
    case 312: info.server = line.words_from(4); break;
    case 313: info.oper = "IRC Operator"; break;
    case 317:
        if (!has_number(tok(line, 4))) break;
        info.idle = convertseconds(tok(line, 4), false);
        if (has_number(tok(line, 5))) info.idle += ", signed on " + extracttime(tok(line, 5));
        break;
    case 319: info.channels = cut_channels(text); break;
    case 401:
        // 401 marks the user missing and then ends the look-up the same way 318 does.
        info.no_such_user = true;
        [[fallthrough]];
    default: // 318
        l.active = false;
        c.ui.user_info(info);
        break;
    }
    return true;
}

} // namespace

bool claim_info_reply(Client& c, const ParsedLine& line, int numeric) {
    // Only these numerics can be claimed. Any other returns false and goes on to normal
    // processing.
    switch (numeric) {
    case 367:
    case 368: return claim_ban_list(c, line, numeric);
    case 301:
    case 310:
    case 311:
    case 312:
    case 313:
    case 317:
    case 318:
    case 319:
    case 401: return claim_whois(c, line, numeric);
    default: return false;
    }
}

} // namespace orlo::numerics
