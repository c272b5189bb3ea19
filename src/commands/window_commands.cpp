// Window and display commands: close, clear, the Message Window,
// timestamps, the title text and control-code stripping.
#include "commands/command_handlers.h"
#include "commands/command_output.h"
#include "config/options.h"
#include "config/settings_io.h"
#include "core/client.h"
#include "core/text.h"
#include "display/control_codes.h"
#include "display/log.h"
#include "display/print.h"
#include "display/window_choices.h"
#include "display/window_close.h"
#include "display/window_maker.h"

namespace orlo {

namespace {

bool is_on_word(std::string_view w) { return equals_nocase(w, "on"); }
bool is_switch_word(std::string_view w) { return equals_nocase(w, "on") || equals_nocase(w, "off"); }

// The nick a query, chat, fserve or transfer window belongs to: a query's
// name, else the second word of the name ("Chat nick", "Send nick file").
std::string_view window_nick(const WindowRecord& w) {
    // A query returns its whole name; "Chat bob" and "Send bob file.txt" both give "bob"; a name
    // without a blank is returned whole.
    if (w.kind == WindowKind::Query && w.subkind == kSubQuery) return w.name;
    std::string_view name = w.name;
    const auto blank = name.find(' ');
    if (blank == std::string_view::npos) return name;
    name.remove_prefix(blank + 1);
    return name.substr(0, name.find(' '));
}

// Which switch letter closes this window; 0 for none.
char close_letter(const WindowRecord& w) {
    // m plain query, c chat, f fserve; s send and g any other transfer window.
    if (w.kind == WindowKind::Query) {
        if (w.subkind == kSubQuery) return 'm';
        if (w.subkind == kSubChat) return 'c';
        if (w.subkind == kSubFserve) return 'f';
    }
    if (w.kind == WindowKind::Transfer) return w.subkind == kSubSend ? 's' : 'g';
    return 0;
}

void save_options(Client& c) { (void)saveoptions(c.settings, c.profile, c.paths.szINI); }

void report(CommandArgs& a, std::string_view text) {
    if (!a.quiet) Pp(a.c, a.window(), text, a.c.colours.INFO);
}

} // namespace

int doclosecommand(CommandArgs& a) {
    Client& c = a.c;
    const std::string_view sw = a.word(1);
    // The switch must be a dash and at least one letter, and letters combine: "-mc" closes queries
    // and chats.
    if (sw.size() < 2 || sw.front() != '-') return command_error(a, "* /close: insufficient parameters");
    // An i anywhere in the switch limits the close to inactive windows.
    const bool inactive_only = sw.find('i') != std::string_view::npos;
    std::vector<WindowHandle> doomed;
    for (const auto& w : c.windows.szch) {
        const char letter = close_letter(w);
        if (letter == 0 || sw.find(letter) == std::string_view::npos || w.closing) continue;
        // No DCC connection is ever active, so every chat, send and get
        // counts as inactive.
        if (inactive_only && letter != 'c' && letter != 's' && letter != 'g') continue;
        // With no nick words every window of a given letter is closed; otherwise its nick must
        // equal one of them, ignoring case.
        bool named = a.words.size() <= 2;
        for (std::size_t i = 2; i < a.words.size() && !named; ++i) named = equals_nocase(window_nick(w), a.words[i]);
        // Handles are gathered first and closed after the loop, so the walk over szch finishes
        // before any window is closed.
        if (named) doomed.push_back(w.hwnd);
    }
    for (WindowHandle h : doomed) (void)closewindow(c, h);
    return kRunDone;
}

int doclosemsgcommand(CommandArgs& a) {
    if (!a.has(1)) return command_error(a, "* /closemsg: insufficient parameters");
    const WindowRecord* w = a.c.windows.exists(a.word(1));
    // Only a plain query window closes; a missing window or one of another kind is passed over
    // with no message.
    if (w != nullptr && w->kind == WindowKind::Query && w->subkind == kSubQuery) (void)closewindow(a.c, w->hwnd);
    return kRunDone;
}

int doclearcommand(CommandArgs& a) {
    Client& c = a.c;
    // clearall empties every text window and ignores any further words.
    if (equals_nocase(a.name(), "clearall")) {
        for (auto& w : c.windows.szch)
            if (is_text_window(w)) clearbuf(c, w);
        return kRunDone;
    }
    // A named window that is not open leaves everything as it is, with no error.
    WindowRecord* w = a.has(1) ? c.windows.exists(a.word(1)) : a.window();
    if (w != nullptr) clearbuf(c, *w);
    return kRunDone;
}

int dodqwindowcommand(CommandArgs& a) {
    Client& c = a.c;
    const std::string_view what = a.word(1);
    WindowRecord* w = c.windows.exists(kMessageWindowName);
    if (equals_nocase(what, "open") || equals_nocase(what, "show")) {
        // open and show create the Message Window when it is missing, then show it normally and
        // raise it.
        if (w == nullptr) w = c.windows.findhwnd(MakeNewWindow(c, kMessageWindowName, WindowKind::Query, 0));
        if (w != nullptr) {
            c.ui.show(*w, ShowState::Normal, true);
            c.ui.raise(*w);
        }
    } else if (equals_nocase(what, "close")) {
        if (w != nullptr) (void)closewindow(c, w->hwnd);
    } else if (equals_nocase(what, "hide")) {
        if (w != nullptr) c.ui.show(*w, ShowState::Minimised, false);
    } else if (is_switch_word(what)) {
        c.settings.udmw = is_on_word(what) ? 1 : 0;
        save_options(c);
        report(a, c.settings.udmw ? "* Dedicated query window ON" : "* Dedicated query window OFF");
    } else {
        report(a, c.settings.udmw ? "* Dedicated query window ON" : "* Dedicated query window OFF");
    }
    return kRunDone;
}

int dotimestampcommand(CommandArgs& a) {
    Client& c = a.c;
    std::size_t i = 1;
    std::string_view sw;
    // A two-character word starting with a dash is taken as the switch; one other than -a, -s or
    // -e still moves on to the on/off word, then to the window-name or global branch.
    if (a.word(1).size() == 2 && a.word(1).front() == '-') sw = a.word(i++);
    if (!is_switch_word(a.word(i))) return command_error(a, "* /timestamp: insufficient parameters");
    const bool on = is_on_word(a.word(i++));
    const std::string_view state = on ? "ON" : "OFF";

    std::vector<WindowRecord*> targets;
    // -a targets the active window, -s the status window, -e every window.
    if (sw == "-a") {
        targets.push_back(c.windows.findhwnd(c.windows.CActive));
    } else if (sw == "-s") {
        targets.push_back(c.status_window());
    } else if (sw == "-e") {
        for (auto& w : c.windows.szch) targets.push_back(&w);
    } else if (a.has(i)) {
        WindowRecord* w = c.windows.exists(a.word(i));
        // For a window that is not open, the choice is written to the profile under its name, with
        // off passing no value, and flushed at once.
        if (w == nullptr) {
            // A window not open now: its choice is kept for when it opens.
            (void)c.profile.wpps("timestamp", a.word(i), on ? std::optional<std::string_view>("on") : std::nullopt,
                                 c.paths.szINI);
            (void)c.profile.flush(c.paths.szINI);
            report(a, "* Timestamp for " + std::string(a.word(i)) + " is " + std::string(state));
            return kRunDone;
        }
        targets.push_back(w);
    } else {
        c.settings.tse = on ? 1 : 0;
        save_options(c);
        report(a, "* Global timestamp is " + std::string(state));
        return kRunDone;
    }
    for (WindowRecord* w : targets) {
        // Null targets and kinds outside 0 to 2 are skipped, so -e sets timestamps only on those
        // kinds.
        if (w == nullptr || static_cast<int>(w->kind) < 0 || static_cast<int>(w->kind) > 2) continue;
        setstamp(c, *w, on ? 1 : 0);
        // -e prints one summary line below instead of a line per window.
        if (sw != "-e") report(a, "* Timestamp for " + w->name + " is " + std::string(state));
    }
    if (sw == "-e") report(a, "* Timestamp for all windows is " + std::string(state));
    return kRunDone;
}

int dotitlebarcommand(CommandArgs& a) {
    Client& c = a.c;
    // The title becomes the text from word 1 on and is saved through savetext.
    c.settings.szAptitle = a.from(1);
    (void)savetext(c.settings, c.profile, c.paths);
    return kRunDone;
}

int dostripcommand(CommandArgs& a) {
    Client& c = a.c;
    std::string_view w = a.word(1);
    if (!w.empty()) {
        char how = '=';
        // A leading + adds letters and - removes them; otherwise the letters replace the mask.
        // With mask Bold, "+c" gives Bold and Colour, then "-b" gives Colour, then "u" gives
        // Underline only.
        if (w.front() == '+' || w.front() == '-') {
            how = w.front();
            w.remove_prefix(1);
        }
        int bits = 0;
        for (char ch : w) {
            switch (to_lower_ascii(ch)) {
            case 'b': bits |= kStripBold; break;
            case 'u': bits |= kStripUnderline; break;
            case 'r': bits |= kStripReverse; break;
            case 'c': bits |= kStripColour; break;
            // Unknown letters are ignored, so "x" with no sign sets the mask to 0 and turns
            // stripping off.
            default: break;
            }
        }
        int& mask = c.settings.stripmask;
        mask = how == '+' ? (mask | bits) : how == '-' ? (mask & ~bits) : bits;
        // The result is kept within kStripAll, whatever bits were set before.
        mask &= kStripAll;
        save_options(c);
    }
    // With no word the command only reports the current mask.
    const int mask = c.settings.stripmask;
    if (mask == 0) {
        report(a, "*** Stripping is OFF");
        return kRunDone;
    }
    std::string kinds;
    const std::pair<int, const char*> names[] = {
        {kStripBold, "Bold"}, {kStripUnderline, "Underline"}, {kStripReverse, "Reverse"}, {kStripColour, "Colour"}};
    for (const auto& [bit, name] : names)
        if (mask & bit) kinds += (kinds.empty() ? "" : ", ") + std::string(name);
    report(a, "*** Stripping " + kinds);
    return kRunDone;
}

} // namespace orlo
