// 302: the USERHOST reply, for the own address or for queued look-ups.
#include <string>
#include <vector>

#include "core/client.h"
#include "core/text.h"
#include "irc/line_output.h"
#include "irc/message_support.h"
#include "irc/number_internal.h"
#include "irc/userhost_queue.h"

namespace orlo::numerics {

namespace {

// nick[*]=[+|-]user@host -> nick!user@host, dropping the operator star
// and leading "+", "-", "*", "~" of the user part. A bare nick when the
// entry has no "=".
std::string rewrite_entry(std::string_view entry) {
    const std::size_t eq = entry.find('=');
    std::string_view nick = entry.substr(0, eq);
    if (!nick.empty() && nick.back() == '*') nick.remove_suffix(1);
    std::string out(nick);
    if (eq == std::string_view::npos) return out;
    std::string_view address = entry.substr(eq + 1);
    while (!address.empty() && (address.front() == '+' || address.front() == '-' || address.front() == '*' ||
                                address.front() == '~'))
        address.remove_prefix(1);
    out += '!';
    out += address;
    return out;
}

// An entry of the own nick gives the address the server shows before our
// lines: user@host after the away mark ("+" or "-"), keeping a "~".
void own_entry(Client& c, std::string_view entry) {
    const std::size_t eq = entry.find('=');
    // Rejecting eq == 0 keeps the nick non-empty, so nick.back() below has a character to read.
    if (eq == std::string_view::npos || eq == 0) return;
    std::string_view nick = entry.substr(0, eq);
    if (nick.back() == '*') nick.remove_suffix(1);
    if (!equals_nocase(nick, own_nick(c))) return;
    std::string_view address = entry.substr(eq + 1);
    // Only the single away mark is stripped, so "me=-~me@h" sets own_address to "~me@h".
    if (!address.empty() && (address.front() == '+' || address.front() == '-')) address.remove_prefix(1);
    if (address.find('@') != std::string_view::npos) c.send.own_address = address;
}

// Clears FirstUserHost, so only one 302 is read this way. The host is whatever follows the first
// '@' of the raw first entry, or "unknown" when there are no entries, no '@', or nothing after it.
void own_address(Client& c, const std::vector<std::string>& entries) {
    c.server.FirstUserHost = false;
    std::string host = "unknown";
    if (!entries.empty()) {
        const std::size_t at = entries.front().find('@');
        if (at != std::string::npos && at + 1 < entries.front().size()) host = entries.front().substr(at + 1);
    }
    c.settings.szLocalHost = host;
    if (c.numerics.hooks.local_info) c.numerics.hooks.local_info(c);
}

} // namespace

void rpl_userhost(Client& c, const ParsedLine& line, int numeric, LineOutput& out) {
    std::string text;
    // The words are joined from the first text token and then split again at blanks, so each entry
    // is one nick=address word.
    for (int i = first_index(line, kText); *tok(line, i) != '\0'; ++i) {
        if (!text.empty()) text += ' ';
        text += tok(line, i);
    }
    const std::vector<std::string> entries = split_blanks(text);
    if (c.server.FirstUserHost) {
        if (!entries.empty()) own_entry(c, entries.front());
        own_address(c, entries);
        return;
    }

    UserhostQueue& q = c.uhl;
    UserhostRequest request;
    // Each 302 takes the oldest queued request, so replies are matched to requests in sending
    // order. A reply with nothing queued is treated as typed and shown.
    if (!q.requests.empty()) {
        request = std::move(q.requests.front());
        q.requests.pop_front();
    } else {
        request.typed = true; // nobody asked: show it
    }
    // uhc counts typed requests and never drops below 0.
    if (request.typed && q.uhc > 0) --q.uhc;

    for (const std::string& entry : entries) {
        own_entry(c, entry);
        const std::string address = rewrite_entry(entry);
        // A true checkuhl ends the handling at that entry. Later entries are not learned, fail_uhl
        // is not called and nothing is shown.
        if (checkuhl(c, address)) return;
        if (const std::size_t bang = address.find('!'); bang != std::string::npos)
            ial_learn(c, std::string_view(address).substr(0, bang), std::string_view(address).substr(bang + 1));
    }
    // An untyped request is never printed; its nicks go to fail_uhl, which can also end the
    // handling.
    if (!request.typed && fail_uhl(c, &request.nicks)) return;
    if (!request.typed) return;

    out.style.BBlank = out.style.ABlank = true;
    out.style.mw = 0;
    if (raw_halted(c, line, numeric)) return;
    out.msg = entries.empty() ? "userhost: no such user" : "userhost: " + text;
    show_quiet(c, line, out, -1);
}

} // namespace orlo::numerics
