/*
 * Answers and displays CTCP requests found in a PRIVMSG. doctcp builds a Request from the sender
 * and the cleaned text, works out whether the target was a channel, and matches the text against
 * the known words in a fixed order. ACTION goes to action, which uses checkctcpmsg to choose a
 * window and doctcpaction to build the display line. The fixed queries send a NOTICE reply through
 * reply and record the request in the status window through show_request. Anything unmatched goes
 * to unknown, which shows the request without answering it.
 */
#include "dcc/ctcp.h"

#include <string>

#include "core/client.h"
#include "core/text.h"
#include "display/log.h"
#include "display/print.h"
#include "irc/line_output.h"
#include "irc/message_support.h"
#include "irc/parser.h"
#include "irc/query.h"
#include "net/send_path.h"
#include "remote/events.h"

namespace orlo {

namespace {

constexpr char kCtcp = '\x01';
// Only the requests doctcp answers or shows itself.
constexpr std::string_view kClientInfo = "ACTION CLIENTINFO FINGER PING TIME USERINFO VERSION";
// A PING argument this long or longer is not echoed back.
constexpr std::size_t kMaxPingArgument = 25;

struct Request {
    std::string sender;
    std::string text; // with its 0x01 bytes
    bool to_channel = false;
};

// The text is exactly "\x01WORD\x01" (any case).
bool is_query(std::string_view text, std::string_view word) {
    // The whole text must be the word wrapped in 0x01 bytes, so "\x01VERSION\x01" (9 bytes, that
    // is 7 + 2) matches. "\x01VERSION x\x01" does not match and ends up in unknown.
    return text.size() == word.size() + 2 && text.front() == kCtcp && text.back() == kCtcp &&
           equals_nocase(text.substr(1, word.size()), word);
}

// The text begins with "\x01WORD " (any case).
bool begins_with(std::string_view text, std::string_view word) {
    // The byte right after the word must be a blank. In "\x01PING 42\x01" that is index 5. A bare
    // "\x01PING\x01" has 0x01 there instead, so it does not match.
    return text.size() > word.size() + 1 && text.front() == kCtcp && has_prefix_nocase(text.substr(1), word) &&
           text[word.size() + 1] == ' ';
}

void reply(Client& c, const Request& r, std::string_view body) {
    std::string line = "NOTICE " + r.sender + " :";
    line += kCtcp;
    line += body;
    // A body that already ends in 0x01, such as a PING argument echoed with its closing byte, gets
    // no second one.
    if (line.back() != kCtcp) line += kCtcp;
    line += '\n';
    (void)Sendline(c, line, 1);
}

void show_request(Client& c, const Request& r, std::string_view word, std::string_view rest = {}) {
    // For example "[bob PING]", or "[bob FOO] bar" when rest is given.
    std::string line = "[" + r.sender + " " + std::string(word) + "]";
    if (!rest.empty()) {
        line += ' ';
        line += rest;
    }
    Pp(c, c.status_window(), line, c.colours.CTCP);
}

void action(Client& c, const ParsedLine& msg, WindowRecord* window, const Request& r) {
    // A script handler for the ACTION event can halt it, and then nothing is shown.
    if (fire_event(c, msg, "ACTION") == kEventHalted) return;
    const CtcpPlace place = checkctcpmsg(c, window, r.sender, msg.address(), r.to_channel);
    if (place.window == nullptr) return;
    const std::string line = doctcpaction(r.sender, r.text, place.active);
    if (line.empty()) return;
    PrintStyle style{.beep = 1, .stamp = true};
    // The highlight position is the offset just past the nick in the line. In "* bob waves", find
    // gives 2 and adding 3 gives 5.
    highlight_message(c, style, r.sender, line.find(r.sender) + r.sender.size());
    Print(c, place.window, line, place.active ? c.colours.HIGHLIGHT : c.colours.ACTION, style);
}

// "Full Name (address) Idle n seconds", with the finger message in
// brackets when one is set.
std::string user_info(const Client& c) {
    const std::time_t now = c.clock().wall();
    // When the wall clock is behind the last keypress, the idle time is clamped to 0 instead of
    // going negative.
    const long idle = now > c.edit.lastkp ? static_cast<long>(now - c.edit.lastkp) : 0;
    std::string text = c.settings.szUser + " (" + c.settings.szEmail + ") Idle " + std::to_string(idle) + " seconds";
    if (!c.settings.szFingerMsg.empty()) text += " (" + c.settings.szFingerMsg + ")";
    return text;
}

void ping(Client& c, const Request& r) {
    // Skips the 6 bytes of "\x01PING ", which begins_with has already guaranteed. The argument
    // keeps its closing 0x01 and that byte counts toward the length limit. "12345\x01" is 6 bytes,
    // so it is echoed back.
    const std::string_view argument = std::string_view(r.text).substr(6);
    if (!argument.empty() && argument.front() >= '0' && argument.front() <= '9' && argument.size() < kMaxPingArgument)
        reply(c, r, "PING " + std::string(argument));
    show_request(c, r, "PING");
}

// A request without a built-in answer: shown, not answered.
void unknown(Client& c, const Request& r) {
    // Skips the opening 0x01. An empty remainder shows nothing.
    const std::string_view body = std::string_view(r.text).substr(1);
    if (body.empty()) return;
    const std::size_t close = body.find(kCtcp);
    // Without a closing 0x01, everything after the opening byte is shown as the word.
    if (close == std::string_view::npos) {
        show_request(c, r, body);
        return;
    }
    const std::string_view request = body.substr(0, close);
    const std::size_t blank = request.find(' ');
    if (blank == std::string_view::npos) {
        show_request(c, r, request);
        return;
    }
    // "\x01FOO bar baz\x01" is shown as "[bob FOO] bar baz".
    show_request(c, r, request.substr(0, blank), request.substr(blank + 1));
}

} // namespace

CtcpPlace checkctcpmsg(Client& c, WindowRecord* window, const std::string& sender, std::string_view address,
                       bool to_channel) {
    // A window supplied by the caller always wins. The Message Window comes next, then the active
    // channel window, then a query for the sender.
    if (window != nullptr) return {window, false};
    if (c.settings.udmw) {
        LineOutput out(c);
        (void)dodmw(c, 0, out);
        return {out.currwin, false};
    }
    // A channel request with no given window and no Message Window is shown nowhere.
    if (to_channel) return {};
    WindowRecord* active = active_window(c);
    if (c.settings.sqaw && active != nullptr && active->kind == WindowKind::Channel) return {active, true};
    return {open_query(c, sender, address), false};
}

std::string doctcpaction(std::string_view nick, std::string_view text, bool active) {
    const std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos) return {};
    // The leading blank is kept, which spaces the nick from the text. "\x01ACTION waves\x01" gives
    // " waves", then "* bob waves", or "*bob* * waves" when active.
    std::string_view said = text.substr(blank);
    said = said.substr(0, said.find(kCtcp));
    // An action with only blanks after the word gives no line.
    if (said.find_first_not_of(' ') == std::string_view::npos) return {};
    return (active ? "*" + std::string(nick) + "* *" : "* " + std::string(nick)) + std::string(said);
}

void doctcp(Client& c, const ParsedLine& msg, WindowRecord* window) {
    Request r;
    r.sender = msg.sender();
    // Token 3 onward, passed through clean_text. Text that does not then start with 0x01 is not a
    // CTCP request and is ignored.
    r.text = clean_text(c, msg, msg.words_from(3));
    if (r.sender.empty() || r.text.empty() || r.text.front() != kCtcp) return;
    std::string target(msg.param(0));
    (void)take_status_target(c, target);
    r.to_channel = chanprefix(target) != 0;

    const std::string_view text = r.text;
    // ACTION and PING are matched by prefix, because they carry text. The other queries must match
    // exactly.
    if (begins_with(text, "ACTION")) {
        action(c, msg, window, r);
    } else if (is_query(text, "VERSION")) {
        reply(c, r, "VERSION " + std::string(kCtcpVersion));
        show_request(c, r, "VERSION");
    } else if (is_query(text, "CLIENTINFO")) {
        reply(c, r, "CLIENTINFO " + std::string(kClientInfo));
        show_request(c, r, "CLIENTINFO");
    } else if (begins_with(text, "PING")) {
        ping(c, r);
    } else if (is_query(text, "TROUT")) {
        reply(c, r, "TROUT SLAP! THWACK!");
        show_request(c, r, "TROUT");
    } else if (is_query(text, "FINGER")) {
        reply(c, r, "FINGER " + user_info(c));
        show_request(c, r, "FINGER");
    } else if (is_query(text, "USERINFO")) {
        reply(c, r, "USERINFO " + user_info(c));
        show_request(c, r, "USERINFO");
    } else if (is_query(text, "TIME")) {
        std::string now = ctime_text(c.clock().wall());
        // The newline that ctime_text may end with is cut off, so the reply stays on one line.
        now.resize(now.find('\n') == std::string::npos ? now.size() : now.find('\n'));
        reply(c, r, "TIME " + now);
        show_request(c, r, "TIME");
    } else if (r.to_channel && begins_with(text, "DCC")) {
        // An offer to a whole channel is dropped unseen.
    } else {
        unknown(c, r);
    }
}

} // namespace orlo
