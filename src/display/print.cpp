/*
 * Prints text into a window. Print frames status-window text with separator lines when the style
 * asks. print_text checks for highlights, passes the text to the URL hook and cuts it into pieces
 * with LineWrapper. It appends each piece as a display line and logs the whole text once, then
 * scrolls, repaints, marks activity and beeps. All pieces of one print share one print number
 * (lmn) as their group. Highlight words are parsed from the settings on first use and cached in
 * PrintState until the setting changes.
 */
#include "display/print.h"

#include <cstdio>

#include "core/client.h"
#include "core/text.h"
#include "display/control_codes.h"
#include "display/line_wrap.h"
#include "display/make_new_line.h"
#include "display/window_geometry.h"
#include "display/log.h"

namespace orlo {

namespace {

// The separator line: the `linesep` setting, cut to its longest.
std::string_view SP(const Client& c) {
    const std::string_view sep = c.settings.linesep;
    // Both the separator check and PrintSP compare against this same cut text, so a long setting
    // still matches the line it printed.
    return sep.substr(0, utf8_safe_cut(sep, kMaxSeparator));
}

bool last_line_is_separator(const Client& c, const WindowRecord& w) {
    const std::string_view sp = SP(c);
    return !sp.empty() && !w.lines.empty() && equals_nocase(w.lines.back().text, sp);
}

bool highlighted(Client& c, const PrintStyle& style, std::string_view text) {
    // The nick is only searched from offset hl_body on. The listed words then match as
    // case-insensitive substrings of the lowercased text.
    if (!style.hl_nick.empty() && style.hl_body <= text.size() &&
        holds_nick(text.substr(style.hl_body), style.hl_nick))
        return true;
    if (!c.settings.highlight) return false;
    PrintState& p = c.print;
    // Rebuilt when highlight_words differs from the text the cache was built from.
    if (!p.szhl_built || p.szhl_source != c.settings.highlight_words) {
        p.szhl = build_highlight_words(c.settings.highlight_words);
        p.szhl_source = c.settings.highlight_words;
        p.szhl_built = true;
    }
    if (p.szhl.empty()) return false;
    std::string lower(text);
    for (char& ch : lower) ch = to_lower_ascii(ch);
    for (const auto& word : p.szhl)
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

std::string timestamp(const Client& c) {
    const std::tm t = local_time(c.clock().wall());
    char buf[16];
    std::snprintf(buf, sizeof buf, "[%d:%02d] ", t.tm_hour, t.tm_min);
    return buf;
}

void mark_activity(Client& c, WindowRecord& w, bool hl) {
    // activity is 0 for none, 1 for new text and 2 for a highlight. A window at 2 never changes,
    // and plain text only raises it from 0.
    if (w.kind == WindowKind::Transfer || w.activity == 2 || !(hl || w.activity == 0)) return;
    const bool tab_highlight = c.settings.showtabs && c.settings.tabah && w.hwnd != c.windows.CActive;
    // Marked only when the window is minimised, or when tabs are shown with tabah and the window
    // is not the active one.
    if (!w.minimised() && !tab_highlight) return;
    w.activity = hl ? 2 : 1;
    c.ui.activity_changed(w);
    c.ui.switch_bar_changed();
}

// beep: 1 per the window's choice, 2 the text arrived while scrolled back.
void arrival_beep(Client& c, WindowRecord& w, int beep) {
    if (beep == 0 || c.print.beep_timer_running || w.background != 0) return;
    // beep 2 with bmwb beeps for any window that is not minimised, even the active one.
    if (beep == 2 && c.settings.bmwb && !w.minimised()) {
        c.ui.beep();
        return;
    }
    if ((w.hwnd != c.windows.CActive || !c.windows.Active) && w.beep) c.ui.beep();
}

} // namespace

std::vector<std::string> build_highlight_words(std::string_view option) {
    std::vector<std::string> words;
    std::string word;
    // Runs one step past the end so the last word is flushed. Blanks are dropped anywhere and
    // commas split: " Foo Bar,,baz" gives {"foobar", "baz"}.
    for (std::size_t i = 0; i <= option.size(); ++i) {
        if (i == option.size() || option[i] == ',') {
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
        } else if (option[i] != ' ') {
            word += to_lower_ascii(option[i]);
        }
    }
    return words;
}

bool holds_nick(std::string_view text, std::string_view nick) {
    // Characters a nick may hold: a neighbour of one of them would make the
    // match part of a longer nick.
    const auto nick_char = [](char ch) {
        const bool alnum = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
        return alnum || std::string_view("[]\\`_^{|}-").find(ch) != std::string_view::npos;
    };
    if (nick.empty() || nick.size() > text.size()) return false;
    const char first = to_lower_ascii(nick.front());
    for (std::size_t at = 0; at + nick.size() <= text.size(); ++at) {
        // The first-character test is a quick filter before the full case-insensitive compare.
        if (to_lower_ascii(text[at]) != first || !equals_nocase(text.substr(at, nick.size()), nick)) continue;
        // Nick "al" matches in "al: hi" because ':' is not a nick character, but not in "alex",
        // where 'e' is.
        const bool starts = at == 0 || !nick_char(text[at - 1]);
        const bool ends = at + nick.size() == text.size() || !nick_char(text[at + nick.size()]);
        if (starts && ends) return true;
    }
    return false;
}

namespace {

// One text, without separators around it.
void print_text(Client& c, WindowRecord& w, std::string_view text, int colour, const PrintStyle& style) {
    // Skips a separator text when the last line already is one, so separators never stack.
    if (text.empty() || (equals_nocase(text, SP(c)) && last_line_is_separator(c, w))) return;
    PrintState& p = c.print;
    int beep = style.beep;

    bool hl = false;
    if (style.DoHL && highlighted(c, style, text)) {
        hl = true;
        colour = c.colours.HIGHLIGHT;
        if (c.settings.bohw) {
            c.ui.beep();
            beep = 0;
        }
    }
    if ((c.settings.eurl || (style.DoHL && c.settings.eeml)) && c.hooks.catch_urls)
        c.hooks.catch_urls(c, text, style.DoHL);

    const bool at_bottom = w.scrollpos == w.scrollmax;
    // lmn cycles through 1..kMaxPrintNumber and is never 0.
    p.lmn = p.lmn >= kMaxPrintNumber ? 1 : p.lmn + 1;
    const std::string prefix = style.stamp && (c.settings.tse || w.stamp) ? timestamp(c) : std::string();
    const int width = GetRect(w).width;

    LineWrapper wrapper(c.ui, w, text, prefix, style.tab, style.mw, width);
    bool first = true;
    while (!wrapper.done()) {
        MakeNewLine(c, w, wrapper.next(), width, colour, style);
        // Logged once, at the first piece, as the prefix plus the unwrapped text, so the log holds
        // one line per print. lsc strips codes only from the logged copy.
        if (first && !w.logfile.empty()) {
            std::string whole = prefix;
            whole += text;
            if (c.settings.lsc) stripchars(whole, kStripAll);
            addlog(c, w, whole);
        }
        first = false;
        if (c.receive.lpsa) ++c.receive.bpsa;
    }

    // A scrolled-back or selecting window is not moved to the bottom. beep becomes 2 even if it
    // was 0, so arrival_beep applies the scrolled-back rule.
    if (!at_bottom || w.selecting) {
        SetupScroll(c, w, 0);
        beep = 2;
    } else {
        SetupScroll(c, w, 1);
        if (!c.settings.fupdate) {
            c.ui.paint(w);
        } else {
            c.ui.invalidate(w);
            // With fupdate the window is only invalidated, and painted at once every
            // kFastUpdateEvery prints.
            if (++p.fupdate_count >= kFastUpdateEvery) {
                p.fupdate_count = 0;
                c.ui.paint(w);
            }
        }
    }
    {
        std::string whole = prefix;
        whole += text;
        c.ui.printed(w, whole, colour);
    }
    mark_activity(c, w, hl);
    arrival_beep(c, w, beep);
}

} // namespace

void Print(Client& c, WindowRecord* window, std::string_view text, int colour, const PrintStyle& style) {
    if (window == nullptr) return;
    // Only status windows get the separator lines before and after.
    const bool framed = window->kind == WindowKind::Status;
    if (framed && style.BBlank) PrintSP(c, window, c.colours.INFO);
    print_text(c, *window, text, colour, style);
    if (framed && style.ABlank) PrintSP(c, window, c.colours.INFO);
}

void Print(Client& c, WindowRecord* window, std::string_view text, int colour) {
    Print(c, window, text, colour, PrintStyle{});
}

void PrintSP(Client& c, WindowRecord* window, int colour) {
    if (window == nullptr || SP(c).empty() || last_line_is_separator(c, *window)) return;
    const std::string sp(SP(c));
    Print(c, window, sp, colour);
}

void Pp(Client& c, WindowRecord* window, std::string_view text, int colour, PrintStyle style) {
    // Pp always frames the text, whatever the style asked.
    style.BBlank = style.ABlank = true;
    Print(c, window, text, colour, style);
}

} // namespace orlo
