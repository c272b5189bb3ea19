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
    return sep.substr(0, utf8_safe_cut(sep, kMaxSeparator));
}

bool last_line_is_separator(const Client& c, const WindowRecord& w) {
    const std::string_view sp = SP(c);
    return !sp.empty() && !w.lines.empty() && equals_nocase(w.lines.back().text, sp);
}

void reset_print_settings(PrintState& p) {
    p.beep = 0;
    p.tab = 0;
    p.mw = kDefaultWrapChars;
    p.DoHL = 0;
    p.hl_nick.clear();
    p.hl_body = 0;
    p.stamp = 0;
}

bool highlighted(Client& c, std::string_view text) {
    PrintState& p = c.print;
    if (!p.hl_nick.empty() && p.hl_body <= text.size() && holds_nick(text.substr(p.hl_body), p.hl_nick)) return true;
    if (!c.settings.highlight) return false;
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
    if (w.kind == WindowKind::Transfer || w.activity == 2 || !(hl || w.activity == 0)) return;
    const bool tab_highlight = c.settings.showtabs && c.settings.tabah && w.hwnd != c.windows.CActive;
    if (!w.minimised() && !tab_highlight) return;
    w.activity = hl ? 2 : 1;
    c.ui.activity_changed(w);
    c.ui.switch_bar_changed();
}

void arrival_beep(Client& c, WindowRecord& w) {
    const PrintState& p = c.print;
    if (p.beep == 0 || p.beep_timer_running || w.background != 0) return;
    if (p.beep == 2 && c.settings.bmwb && !w.minimised()) {
        c.ui.beep();
        return;
    }
    if ((w.hwnd != c.windows.CActive || !c.windows.Active) && w.beep) c.ui.beep();
}

} // namespace

std::vector<std::string> build_highlight_words(std::string_view option) {
    std::vector<std::string> words;
    std::string word;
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
    for (std::size_t at = 0; at + nick.size() <= text.size(); ++at) {
        if (!equals_nocase(text.substr(at, nick.size()), nick)) continue;
        const bool starts = at == 0 || !nick_char(text[at - 1]);
        const bool ends = at + nick.size() == text.size() || !nick_char(text[at + nick.size()]);
        if (starts && ends) return true;
    }
    return false;
}

void Print(Client& c, WindowRecord* window, std::string_view text, int colour) {
    PrintState& p = c.print;
    if (window == nullptr || text.empty() || (equals_nocase(text, SP(c)) && last_line_is_separator(c, *window))) {
        reset_print_settings(p);
        return;
    }
    WindowRecord& w = *window;
    const bool message = p.DoHL != 0;

    bool hl = false;
    if (message && highlighted(c, text)) {
        hl = true;
        colour = c.colours.HIGHLIGHT;
        if (c.settings.bohw) {
            c.ui.beep();
            p.beep = 0;
        }
    }
    if ((c.settings.eurl || (message && c.settings.eeml)) && c.hooks.catch_urls) c.hooks.catch_urls(c, text, message);

    const bool at_bottom = w.scrollpos == w.scrollmax;
    p.lmn = p.lmn >= kMaxPrintNumber ? 1 : p.lmn + 1;
    const std::string prefix = p.stamp && (c.settings.tse || w.stamp) ? timestamp(c) : std::string();
    const int width = GetRect(w).width;

    LineWrapper wrapper(c.ui, w, text, prefix, p.tab, p.mw, width);
    bool first = true;
    while (!wrapper.done()) {
        MakeNewLine(c, w, wrapper.next(), width, colour);
        if (first && !w.logfile.empty()) {
            std::string whole = prefix;
            whole += text;
            if (c.settings.lsc) stripchars(whole, kStripAll);
            addlog(c, w, whole);
        }
        first = false;
        if (c.receive.lpsa) ++c.receive.bpsa;
    }

    if (!at_bottom || w.selecting) {
        SetupScroll(c, w, 0);
        p.beep = 2;
    } else {
        SetupScroll(c, w, 1);
        if (!c.settings.fupdate) {
            c.ui.paint(w);
        } else {
            c.ui.invalidate(w);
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
    arrival_beep(c, w);
    reset_print_settings(p);
}

void PrintSP(Client& c, WindowRecord* window, int colour) {
    if (window == nullptr || SP(c).empty() || last_line_is_separator(c, *window)) return;
    const std::string sp(SP(c));
    Print(c, window, sp, colour);
}

void Pp(Client& c, WindowRecord* window, std::string_view text, int colour) {
    if (window != nullptr && window->kind == WindowKind::Status) {
        PrintSP(c, window, c.colours.INFO);
        Print(c, window, text, colour);
        PrintSP(c, window, c.colours.INFO);
        return;
    }
    Print(c, window, text, colour);
}

} // namespace orlo
