// Numeric replies about channels: modes, URL, creation, topic, invites,
// NAMES, and refused joins.
#include <algorithm>
#include <string>
#include <vector>

#include "core/client.h"
#include "core/text.h"
#include "display/control_codes.h"
#include "display/print.h"
#include "display/window_close.h"
#include "irc/channel_events.h"
#include "irc/line_output.h"
#include "irc/message_support.h"
#include "irc/nick_list.h"
#include "irc/number_internal.h"
#include "irc/time_text.h"
#include "display/log.h"

namespace orlo::numerics {

namespace {

// The stored topic is cut to at most this many bytes, on a UTF-8 boundary.
constexpr std::size_t kMaxTopic = 246;
// A 353 whose channel name is longer than this is neither stored nor printed.
constexpr std::size_t kMaxNamesChannel = 90;

void log_line(Client& c, WindowRecord& w, const std::string& text) {
    if (!w.logfile.empty()) addlog(c, w, text);
}

void names_reply(Client& c, const ParsedLine& line, int numeric, LineOutput& out) {
    NumericState& s = c.numerics;
    // Clearing LWTopic stops a later 366 from adding a blank line for a topic shown before the
    // names.
    s.LWTopic = false;
    out.style.BBlank = true;
    // The channel is the token just before the trailing text, or token 4 without one. Example:
    // ":srv 353 me = #c :a b" has trailing 5, so the channel is token 4. An index below 3 returns
    // without printing.
    const int channel_index = line.trailing != 0 ? line.trailing - 1 : 4;
    if (channel_index < 3) return;
    const std::string channel = tok(line, channel_index);
    if (channel.size() > kMaxNamesChannel) return;
    if (WindowRecord* w = channel_window(c, channel)) {
        // Only the first 353 of a reply calls begin_names. Later ones for the same channel only
        // add nicks. 366 clears lastch, so the next NAMES starts fresh.
        if (!equals_nocase(s.lastch, channel)) {
            begin_names(c, *w);
            s.lastch = channel;
        }
        if (line.trailing != 0) add_nicks(c, *w, tok(line, line.trailing));
    }
    out.style.tab = static_cast<int>(channel.size()) + 1;
    out.style.mw = 0;
    show(c, line, out, numeric, channel_index);
}

} // namespace

void rpl_channel(Client& c, const ParsedLine& line, int numeric, LineOutput& out) {
    NumericState& s = c.numerics;
    const std::string channel = tok(line, 3);
    WindowRecord* w = channel_window(c, channel);
    switch (numeric) {
    case 328: {
        // The URL is the trailing text when that lies past token 3, otherwise token 4. An empty
        // URL returns before the raw event.
        const char* url = tok(line, first_index(line, 4) > 3 ? first_index(line, 4) : 4);
        if (*url == '\0') return;
        if (c.hooks.catch_urls) c.hooks.catch_urls(c, url, false);
        // A 328 is only logged, never printed. Its raw event result is ignored.
        if (w != nullptr) log_line(c, *w, channel + " url is " + url);
        (void)raw_halted(c, line, numeric);
        return;
    }
    case 329: {
        // A 329 needs token 4 to start with a digit. A halted raw event stops only the
        // status-window print; the line is still logged.
        if (*tok(line, 4) < '0' || *tok(line, 4) > '9') return;
        const bool halted = raw_halted(c, line, numeric);
        const std::string text = channel + " created on " + extracttime(tok(line, 4));
        if (w != nullptr) log_line(c, *w, text);
        if (!halted) Print(c, c.status_window(), text, c.colours.NORMAL);
        return;
    }
    case 332: {
        if (w != nullptr) {
            const std::string_view topic = tok(line, first_index(line, 4));
            w->topic = std::string(topic.substr(0, utf8_safe_cut(topic, kMaxTopic)));
            settitle(c, *w);
            std::string logged = channel + " topic is " + w->topic;
            // The logged topic has its control codes removed, while w->topic keeps them.
            stripchars(logged, kStripAll);
            log_line(c, *w, logged);
        }
        out.style.mw = 0;
        out.style.BBlank = true;
        // LWTopic tells the following 333 that the topic was just shown, so it adds no blank line
        // before itself.
        s.LWTopic = true;
        show(c, line, out, numeric, 3);
        return;
    }
    case 333: {
        const bool halted = raw_halted(c, line, numeric);
        const std::string text =
            channel + " topic set by " + tok(line, 4) + " on " + extracttime(tok(line, 5));
        if (w != nullptr) log_line(c, *w, text);
        if (!s.LWTopic) out.style.BBlank = true;
        out.style.ABlank = true;
        s.LWTopic = false;
        // A 333 is logged even when halted. It prints through out.msg with show_quiet(-1), so the
        // raw event is not fired twice.
        if (halted || *tok(line, 4) == '\0') return;
        out.msg = text;
        show_quiet(c, line, out, -1);
        return;
    }
    case 341:
        if (*tok(line, 4) == '\0' || raw_halted(c, line, numeric)) return;
        Pp(c, c.status_window(), channel + " has been invited to " + tok(line, 4), c.colours.NORMAL);
        return;
    case 353: names_reply(c, line, numeric, out); return;
    case 366:
        s.lastch.clear();
        end_names(c);
        if (s.LWTopic) out.style.BBlank = true;
        out.style.ABlank = true;
        show(c, line, out, numeric, 3);
        return;
    default: // 324
        if (w != nullptr) {
            std::vector<std::string> words;
            // Mode words are taken from token 4 up to the first empty token.
            for (int i = 4; *tok(line, i) != '\0'; ++i) words.emplace_back(tok(line, i));
            store_channel_modes(c, *w, words);
            // When the modes were requested with modes_requested set, they are stored and the flag
            // is cleared without printing anything.
            if (w->modes_requested) {
                w->modes_requested = false;
                (void)raw_halted(c, line, numeric);
                return;
            }
        }
        out.style.BBlank = out.style.ABlank = true;
        show(c, line, out, numeric, 3);
        return;
    }
}

void err_join(Client& c, const ParsedLine& line, int numeric, LineOutput&) {
    const std::string channel = tok(line, 3);
    if (channel.empty() || raw_halted(c, line, numeric)) return;
    std::string text = channel;
    WindowRecord* w = channel_window(c, channel);
    // A window with rejoin set is marked closing and closed, and the message says "unable to
    // rejoin". 475 falls to the default case.
    if (w != nullptr && w->rejoin != 0) {
        w->closing = 1;
        (void)closewindow(c, w->hwnd);
        text += " unable to rejoin channel ";
    } else {
        text += " can't join channel ";
    }
    switch (numeric) {
    case 405: text += "(server says you're on too many!)"; break;
    case 471: text += "(it's full)"; break;
    case 473: text += "(it's invite only)"; break;
    case 474: text += "(you're banned!)"; break;
    default: text += "(requires the correct key)"; break;
    }
    // A pending invite for this channel is cleared.
    if (equals_nocase(c.windows.chinv, channel)) c.windows.chinv.clear();
    Pp(c, c.status_window(), text, c.colours.NORMAL, {.mw = 0});
}

} // namespace orlo::numerics
