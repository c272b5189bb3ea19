// The core routines of the ignore, auto and protect commands.
#include <cstdlib>

#include "core/client.h"
#include "core/text.h"
#include "display/print.h"
#include "irc/address_list.h"
#include "irc/masks.h"
#include "irc/parser.h"
#include "irc/protection_lists.h"
#include "irc/userhost_queue.h"

namespace orlo {

namespace {

void info(Client& c, const std::string& text) { Pp(c, c.status_window(), text, c.colours.INFO2); }

// "on"/"off" set the switch, no word reports it; true when handled.
bool switch_word(Client& c, const std::vector<std::string>& params, int& setting, const char* name, bool report) {
    if (params.size() > 1) return false;
    if (params.size() == 1) {
        if (equals_nocase(params[0], "on")) setting = 1;
        else if (equals_nocase(params[0], "off")) setting = 0;
        else return false;
        if (!report) return true;
    }
    info(c, std::string("*** ") + name + (setting != 0 ? " is ON" : " is OFF"));
    return true;
}

// A mask type is one or two decimal digits, so 0 to 99. Anything else is treated as part of the
// command's other words.
bool is_number(std::string_view s) {
    if (s.empty() || s.size() > 2) return false;
    for (char ch : s)
        if (ch < '0' || ch > '9') return false;
    return true;
}

// A mask type given: use the known address at once, or look it up.
void by_address(Client& c, const std::string& nick, int masktype, UhlKind kind, int mode, const std::string& text,
                int seconds, bool report) {
    if (!c.server.Connected) {
        Pp(c, c.status_window(), "*** Not connected to server", c.colours.INFO);
        return;
    }
    std::string address;
    // With `mil` on and the nick's address already known, the mask is built at once. If `addrmask`
    // rejects the type, nothing is added.
    if (c.settings.mil != 0 && findnick(c, nick, address)) {
        if (!addrmask(address, masktype)) return;
        if (kind == UhlKind::Ignore) arignore(c, mode, address, text, seconds, report);
        else arauto(c, mode, address, text, report);
        return;
    }
    // Otherwise a look-up is queued carrying everything needed to finish later.
    // `complete_protection_lookup` reads back these same fields once the address arrives.
    UhlEntry entry;
    entry.nick = nick;
    entry.text = text;
    entry.masktype = masktype;
    entry.delay = seconds;
    entry.mode = mode;
    entry.kind = kind;
    entry.flags = report ? 1 : 0;
    (void)adduhl(c, std::move(entry), 0);
}

// A leading "-a" (add, 1) or "-r" (remove, 2); 0 toggles.
int take_mode_switch(const std::vector<std::string>& params, std::size_t& at) {
    // Only the first word is checked, so a switch counts only in front. For ["-r", "bob"] the
    // result is 2 with `at` moved to 1.
    if (params.empty() || !(equals_nocase(params[0], "-a") || equals_nocase(params[0], "-r"))) return 0;
    return equals_nocase(params[at++], "-a") ? 1 : 2;
}

} // namespace

void ignore_command(Client& c, const std::vector<std::string>& params, bool report) {
    if (switch_word(c, params, c.settings.ignore, "Ignore", report)) return;
    std::size_t at = 0;
    int mode = 0, seconds = 0;
    std::string types;
    // Letters of a leading "-" word combine. "-apc" adds with the types ",private,channel";
    // unknown letters are skipped.
    if (!params.empty() && !params[0].empty() && params[0][0] == '-') {
        const std::string& sw = params[at++];
        for (std::size_t i = 1; i < sw.size(); ++i) {
            switch (to_lower_ascii(sw[i])) {
            case 'a': mode = 1; break;
            case 'r': mode = 2; break;
            case 'p': types += ",private"; break;
            case 'c': types += ",channel"; break;
            case 'n': types += ",notice"; break;
            case 't': types += ",ctcp"; break;
            case 'i': types += ",invite"; break;
            case 'k': types += ",codes"; break;
            // "u" makes the ignore timed. Up to 8 digits may follow: "-u5" gives 5 seconds, "-u1"
            // is raised to 2, and a bare "-u" gives 60. `i` is moved past the digits so they are
            // not read as letters.
            case 'u': {
                std::size_t end = i + 1;
                while (end < sw.size() && sw[end] >= '0' && sw[end] <= '9' && end - i < 9) ++end;
                seconds = end > i + 1 ? std::max(2, std::atoi(sw.substr(i + 1, end - i - 1).c_str())) : 60;
                i = end - 1;
                break;
            }
            default: break;
            }
        }
    }
    // No type letters means every type, "codes" included.
    if (types.empty()) types = kAllIgnoreTypes;
    if (at >= params.size() || params[at].empty()) return;
    std::string mask = params[at];
    // A number after the mask means the mask is a nick and the number is the mask type, so the
    // address must be found first.
    if (at + 1 < params.size() && is_number(params[at + 1])) {
        by_address(c, mask, std::atoi(params[at + 1].c_str()), UhlKind::Ignore, mode, types, seconds, report);
        return;
    }
    arignore(c, mode, mask, types, seconds, report);
}

void auto_command(Client& c, const std::vector<std::string>& params, bool report) {
    if (switch_word(c, params, c.settings.doop, "Auto-Op", report)) return;
    std::size_t at = 0;
    const int mode = take_mode_switch(params, at);
    if (at >= params.size() || params[at].empty()) return;
    std::string mask = params[at++];
    std::string channels;
    // An optional channel list comes right after the mask and is recognised by its channel prefix.
    // An optional mask type may follow it.
    if (at < params.size() && chanprefix(params[at]) != 0) channels = params[at++];
    if (at < params.size() && is_number(params[at])) {
        by_address(c, mask, std::atoi(params[at].c_str()), UhlKind::AutoOp, mode, channels, 0, report);
        return;
    }
    arauto(c, mode, mask, channels, report);
}

void protect_command(Client& c, const std::vector<std::string>& params, bool report) {
    if (switch_word(c, params, c.settings.protect, "Protect", report)) return;
    std::size_t at = 0;
    const int mode = take_mode_switch(params, at);
    if (at >= params.size() || params[at].empty()) return;
    std::string nick = params[at++];
    std::string channels;
    // Every word after the nick becomes a channel: ["-a", "bob", "#a", "#b"] gives "#a,#b".
    for (; at < params.size(); ++at) {
        if (!channels.empty()) channels += ',';
        channels += params[at];
    }
    arprotect(c, mode, nick, channels, report);
}

void ignore_flooding_host(Client& c, const std::string& mask, int seconds) {
    // Copied because `arignore` writes the completed mask back into its argument. The types omit
    // "codes".
    std::string m = mask;
    arignore(c, 1, m, ",private,channel,notice,ctcp,invite", seconds, true);
}

void complete_protection_lookup(Client& c, const UhlEntry& e, const std::string& address) {
    std::string mask = address;
    // If the answered address cannot be turned into a mask of the queued type, the request is
    // dropped.
    if (!addrmask(mask, e.masktype)) return;
    if (e.kind == UhlKind::Ignore) arignore(c, e.mode, mask, e.text, e.delay, e.flags != 0);
    else arauto(c, e.mode, mask, e.text, e.flags != 0);
}

} // namespace orlo
