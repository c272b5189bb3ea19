// NOTICE: notices to the user and to channels, server notices, and CTCP
// replies.
#include <string>
#include <vector>

#include "core/client.h"
#include "core/text.h"
#include "display/print.h"
#include "irc/ctcp_reply.h"
#include "irc/message_support.h"
#include "irc/messages.h"
#include "irc/nick_list.h"
#include "irc/parser.h"
#include "remote/events.h"

namespace orlo {

namespace {

// A null window gives false, so the result of active_window can be passed in unchecked.
bool query_family(const WindowRecord* w) {
    return w != nullptr && (w->kind == WindowKind::Channel || w->kind == WindowKind::Query);
}

// Every notice is printed the same way: tab 2, mw 0 (wrap by width), beep 1 and a time stamp.
void print_notice(Client& c, WindowRecord* w, const std::string& line, int colour) {
    Pp(c, w, line, colour, {.tab = 2, .mw = 0, .beep = 1, .stamp = true});
}

void notice_sound(Client& c) { event_sound(c, c.settings.bon, c.settings.wave_files.notice); }

// DCC notices go to the status window only. The sound depends on the text, compared ignoring case:
// "DCC Send " plays the send sound, "DCC Chat " the query sound, and anything else the notice
// sound. The NOTICE event's result is ignored.
void dcc_notice(Client& c, const ParsedLine& msg, const std::string& sender, const std::string& text, int colour) {
    print_notice(c, c.status_window(), "-" + sender + "- " + text, colour);
    if (has_prefix_nocase(text, "DCC Send "))
        event_sound(c, c.settings.bos, c.settings.wave_files.send);
    else if (has_prefix_nocase(text, "DCC Chat "))
        event_sound(c, c.settings.boq, c.settings.wave_files.query);
    else
        notice_sound(c);
    (void)fire_event(c, msg, "NOTICE");
}

void notice_to_user(Client& c, const ParsedLine& msg, const std::string& sender, const std::string& text) {
    if (sender_ignored(c, msg, "notice")) return;
    // front() is valid because notice() returns on empty text. A leading \x01 marks a CTCP reply,
    // which ctcpnotice handles instead of printing it here.
    if (text.front() == '\x01') {
        ctcpnotice(c, msg, text);
        return;
    }
    // A sender name holding a '.' is treated as a server.
    const bool from_server = sender.find('.') != std::string::npos;
    const int colour = gcc(c.colour_classes, "Notice text");
    if (!from_server && has_prefix_nocase(text, "DCC ")) {
        dcc_notice(c, msg, sender, text, colour);
        return;
    }
    // A server notice fires SNOTICE before anything is shown, and a halt stops both the sound and
    // the printing. A user notice fires NOTICE only at the end, after printing.
    if (from_server && fire_event(c, msg, "SNOTICE") == kEventHalted) return;
    notice_sound(c);
    const std::string line = "-" + sender + "- " + text;
    WindowRecord* status = c.status_window();
    WindowRecord* active = active_window(c);
    WindowRecord* first = nullptr;
    // With snotaw on, a channel, query or status active window gets the notice first. `first`
    // remembers that window so the steps below skip it.
    if (c.settings.snotaw && (query_family(active) || active == status)) {
        first = active;
        print_notice(c, active, line, colour);
    }
    // Server notices go to the status window unless already printed there. They never fire NOTICE.
    if (from_server) {
        if (first != status) print_notice(c, status, line, colour);
        return;
    }
    // If the active window is a channel the sender is on, only that window shows the notice.
    // Otherwise every channel the sender shares shows it, or the status window when there are
    // none. Example: with snotaw on, a query window active and the sender on #a and #b, the notice
    // appears in the query, #a and #b.
    if (active != nullptr && active->kind == WindowKind::Channel && on_channel(c, *active, sender)) {
        if (first != active) print_notice(c, active, line, colour);
    } else {
        const std::vector<WindowRecord*> shared = member_channels(c, sender);
        for (WindowRecord* w : shared)
            if (w != first) print_notice(c, w, line, colour);
        if (shared.empty() && first != status) print_notice(c, status, line, colour);
    }
    (void)fire_event(c, msg, "NOTICE");
}

void notice_to_channel(Client& c, const ParsedLine& msg, const std::string& sender, const std::string& channel,
                       const std::string& targisop, const std::string& text) {
    WindowRecord* w = channel_window(c, channel);
    // With no window for the channel, a target holding a '.' falls back to the status window and
    // any other target is dropped.
    if (w == nullptr) {
        if (channel.find('.') == std::string::npos) return;
        w = c.status_window();
    } else if (on_channel(c, *w, sender)) {
        feed_ial(c, msg);
    }
    if (sender_ignored(c, msg, "notice")) return;
    if (text.front() == '\x01') {
        ctcpnotice(c, msg, text);
        return;
    }
    notice_sound(c);
    // Example: sender "nick", targisop "@", channel "#x" and text "hi" give "-nick:@#x- hi".
    std::string line = "-" + sender + ":" + targisop + channel + "-";
    line += ' ';
    line += text;
    const int colour = gcc(c.colour_classes, "Notice text");
    WindowRecord* active = active_window(c);
    bool shown_in_active = false;
    if (c.settings.snotaw && query_family(active)) {
        print_notice(c, active, line, colour);
        shown_in_active = true;
    }
    // The channel window prints the notice unless it is the active window that already did, so no
    // window shows it twice.
    if (!shown_in_active || active != w) print_notice(c, w, line, colour);
    (void)fire_event(c, msg, "NOTICE");
}

} // namespace

void notice(Client& c, const ParsedLine& p) {
    const std::string sender(p.sender());
    // A line without a sender or without parameters is dropped.
    if (sender.empty() || p.tk[2] == nullptr) return;
    // One parameter: a notice to the user with that parameter as its text.
    const bool one_parameter = p.tk[3] == nullptr;
    std::string target = one_parameter ? std::string() : p.token(2);
    // With two or more parameters, the text is every word from parameter 3 on.
    const std::string text = clean_text(c, p, one_parameter ? std::string(p.token(2)) : p.words_from(3));
    // Returning on empty text keeps the text.front() checks in both helpers valid.
    if (text.empty()) return;
    // take_status_target may change `target`. What it returns is shown before the channel name in
    // a channel notice's line.
    const std::string targisop = take_status_target(c, target);
    if (chanprefix(target) != 0)
        notice_to_channel(c, p, sender, target, targisop, text);
    else
        notice_to_user(c, p, sender, text);
}

} // namespace orlo
