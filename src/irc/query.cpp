/*
 * Shows a private message in one of four places, tried in order: the sender's query window, the
 * single Message Window, the active channel window, or a newly opened query window. `query` picks
 * the place from settings. `dodmw` supplies the Message Window, falling back to the status window.
 * `open_query` creates a sender's window, asks for WHOIS, plays the query sound and hands the
 * address to `showqaddr`, which keeps the last address in the window's topic and title.
 */
#include "irc/query.h"

#include <string>

#include "core/client.h"
#include "core/text.h"
#include "display/print.h"
#include "display/window_maker.h"
#include "irc/line_output.h"
#include "irc/message_support.h"
#include "net/send_path.h"
#include "remote/events.h"

namespace orlo {

namespace {

// Prefix, space, then text. The highlight offset is where the text starts: "<ann> hi" gives 6.
void show(Client& c, WindowRecord* w, std::string_view sender, std::string_view prefix, std::string_view text,
          int colour) {
    std::string line(prefix);
    line += ' ';
    line += text;
    PrintStyle style{.tab = 2, .mw = 0, .beep = 1, .stamp = true};
    highlight_message(c, style, sender, line.size() - text.size());
    Print(c, w, line, colour, style);
}

} // namespace

void showqaddr(Client& c, WindowRecord& window, std::string_view address) {
    // An empty address, or one equal to the stored topic ignoring case, leaves the title alone.
    if (address.empty() || equals_nocase(window.topic, address)) return;
    window.topic = address;
    std::string title = window.name + " (" + window.topic + ")";
    c.ui.title_changed(window, title);
}

int dodmw(Client& c, int kind, LineOutput& out) {
    // An existing Message Window is reused without a sound. The sound plays only when the window
    // is newly created.
    WindowRecord* w = c.windows.exists(kMessageWindowName);
    if (w == nullptr) {
        const WindowHandle h = MakeNewWindow(c, kMessageWindowName, WindowKind::Query, 0);
        w = c.windows.findhwnd(h);
        if (w != nullptr) {
            if (kind == 0)
                event_sound(c, c.settings.boq, c.settings.wave_files.query);
            else
                event_sound(c, c.settings.bon, c.settings.wave_files.notice);
        }
    }
    // If creation fails, output goes to the status window with blank lines before and after.
    if (w == nullptr) {
        out.currwin = c.status_window();
        out.style.BBlank = out.style.ABlank = true;
        return 0;
    }
    out.currwin = w;
    return 1;
}

void query(Client& c, const ParsedLine& msg, WindowRecord* window, std::string_view text) {
    const std::string sender(msg.sender());
    const int normal = c.colours.NORMAL;
    // An open query window takes the message directly.
    if (window != nullptr) {
        show(c, window, sender, "<" + sender + ">", text, normal);
        (void)fire_event(c, msg, "TEXT");
        return;
    }
    if (c.settings.udmw) {
        LineOutput out(c);
        const int made = dodmw(c, 0, out);
        // When the Message Window could not be made, the message is framed by separator lines in
        // the status window.
        if (made == 0) PrintSP(c, out.currwin, c.colours.INFO);
        show(c, out.currwin, sender, "*" + sender + "*", text, normal);
        if (made == 0) PrintSP(c, out.currwin, c.colours.INFO);
        (void)fire_event(c, msg, "TEXT");
        return;
    }
    WindowRecord* active = active_window(c);
    // With `sqaw` on and a channel window active, the message appears there highlighted, and no
    // window is opened.
    if (c.settings.sqaw && active != nullptr && active->kind == WindowKind::Channel) {
        show(c, active, sender, "*" + sender + "*", text, c.colours.HIGHLIGHT);
        (void)fire_event(c, msg, "TEXT");
        return;
    }
    // Either event can halt. A halted QUERYOPEN or TEXT stops the window from opening, and the
    // message is not shown.
    if (fire_event(c, msg, "QUERYOPEN") == kEventHalted) return;
    if (fire_event(c, msg, "TEXT") == kEventHalted) return;
    WindowRecord* w = open_query(c, sender, msg.address());
    if (w == nullptr) return;
    show(c, w, sender, "<" + sender + ">", text, normal);
}

WindowRecord* open_query(Client& c, const std::string& sender, std::string_view address) {
    // A sender name at or over the nick length limit opens nothing.
    if (sender.size() >= kMaxNickLength) return nullptr;
    // Someone else's message: the window being read stays in front.
    c.windows.behind_request = true;
    WindowRecord* w = c.windows.findhwnd(MakeNewWindow(c, sender, WindowKind::Query, 0));
    if (w == nullptr) return nullptr;
    showqaddr(c, *w, address);
    // With `woq` on, a WHOIS for the sender is sent as the window opens.
    if (c.settings.woq) (void)Sendline(c, "WHOIS " + sender + "\n", 0);
    event_sound(c, c.settings.boq, c.settings.wave_files.query);
    return w;
}

} // namespace orlo
