// PRIVMSG: channel text, private messages, messages to a channel's
// operators and server-wide messages to "$mask" or host-mask targets.
#include <string>

#include "core/client.h"
#include "core/text.h"
#include "display/print.h"
#include "irc/message_support.h"
#include "irc/messages.h"
#include "irc/parser.h"
#include "irc/query.h"
#include "remote/events.h"

namespace orlo {

namespace {

// The byte that starts and ends a CTCP request.
constexpr char kCtcp = '\x01';

// Only the first 8 bytes are compared, so "\x01ACTION waves\x01" counts as an action and
// "\x01ACTIONX" does not.
bool is_action(std::string_view text) { return text.substr(0, 8) == "\x01" "ACTION "; }

void channel_text(Client& c, const ParsedLine& msg, WindowRecord& w, const std::string& sender,
                  const std::string& targisop, const std::string& text) {
    // Sender "ann", status prefix "@", channel "#x" and text "hi" give "*ann:@#x* hi". The
    // highlight then starts at offset 10: the line's 12 characters minus the 2 of the text.
    std::string line = targisop.empty() ? "<" + sender + ">" : "*" + sender + ":" + targisop + w.name + "*";
    line += ' ';
    line += text;
    PrintStyle style{.tab = 3, .mw = 0, .beep = 1, .stamp = true};
    highlight_message(c, style, sender, line.size() - text.size());
    Print(c, &w, line, c.colours.NORMAL, style);
    (void)fire_event(c, msg, "TEXT");
}

// Text to "$mask" or "#*.host" targets: shown in the status window.
void server_wide_text(Client& c, const ParsedLine& msg, const std::string& sender, const std::string& text) {
    WindowRecord* status = c.status_window();
    const int colour = gcc(c.colour_classes, "Notice text");
    // "\x0f" resets any formatting left open in the sender before the text.
    const std::string line = "(" + sender + "\x0f) " + text;
    Pp(c, status, line, colour, {.tab = 3, .beep = 1, .stamp = true});
    (void)fire_event(c, msg, "TEXT");
}

} // namespace

void privmsg(Client& c, const ParsedLine& msg) {
    const std::string sender(msg.sender());
    std::string target(msg.param(0));
    if (sender.empty() || target.empty()) return;
    // The message text is taken from the fourth word of the line on, after cleaning.
    const std::string text = clean_text(c, msg, msg.words_from(3));
    // An empty text stops here, so the later `text.front()` calls always have a character to read.
    if (text.empty()) return;
    // Strips a status prefix (as in "@#chan") from the target and returns it. An empty target left
    // over ends handling.
    const std::string targisop = take_status_target(c, target);
    if (target.empty()) return;

    const bool to_channel = chanprefix(target) != 0;
    WindowRecord* w = nullptr;
    MessageHooks& hooks = c.messages;
    if (!to_channel) {
        w = query_window(c, sender);
        if (is_action(text)) {
            if (hooks.add_completion_nick) hooks.add_completion_nick(c, sender);
        } else if (text.front() != kCtcp) {
            // The `dolfwmg` hook may take the message. When it does and no query window is open,
            // nothing more is shown.
            const bool taken = c.settings.lfwmg && hooks.dolfwmg && hooks.dolfwmg(c, nullptr, sender, text);
            if (taken && w == nullptr) return;
            if (hooks.add_completion_nick) hooks.add_completion_nick(c, sender);
        }
    } else {
        w = channel_window(c, target);
        if (w != nullptr) {
            // The address list is fed from channel text before the ignore check, so ignored
            // members still have their addresses learned.
            if (c.settings.mil != 0 && on_channel(c, *w, sender)) feed_ial(c, msg);
            if (sender_ignored(c, msg, "channel")) return;
            if (c.settings.lfwmg && hooks.dolfwmg && text.front() != kCtcp) (void)hooks.dolfwmg(c, w, sender, text);
        }
    }
    // A query window's title follows the sender's latest address.
    if (w != nullptr && w->kind == WindowKind::Query) showqaddr(c, *w, msg.address());

    if (text.front() == kCtcp) {
        // An ignored ACTION is judged as private text; any other CTCP is judged by the "ctcp"
        // type.
        if (sender_ignored(c, msg, is_action(text) ? "private" : "ctcp")) return;
        // CTCP requests (ACTION included) are shown and answered by the CTCP
        // handler.
        if (hooks.doctcp) hooks.doctcp(c, msg, w);
        return;
    }

    // A target that is neither a channel nor a "$mask" is a private message to us.
    if (!to_channel && target.front() != '$') {
        if (sender_ignored(c, msg, "private")) return;
        query(c, msg, w, text);
        return;
    }
    if (to_channel && w != nullptr) {
        channel_text(c, msg, *w, sender, targisop, text);
        return;
    }
    // A channel-prefixed target with no window reaches the status window only when it contains a
    // dot, as "#*.host" masks do; "$mask" targets always reach it.
    if (to_channel && target.find('.') == std::string::npos) return;
    server_wide_text(c, msg, sender, text);
}

} // namespace orlo
