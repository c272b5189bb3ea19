/*
 * Treats a window's display lines as numbered printed texts, each a run of adjacent lines sharing
 * one group value, and lets commands count, find, insert, delete, replace, recolour and scroll to
 * them by a 1-based number. find_span walks those runs to locate a text. insert_before stores one
 * new line with a group that differs from both neighbours and lets rewrap split it for the
 * window's width. Each removal or insertion adjusts numlines alongside the list, and the
 * operations that add, drop or scroll to lines end with refresh, which sets up scrolling again and
 * repaints.
 */
#include "commands/custom_lines.h"

#include <cstdint>
#include <iterator>
#include <string>

#include "core/client.h"
#include "core/text.h"
#include "display/rewrap.h"
#include "display/window_geometry.h"

namespace orlo {

namespace {

// The display lines of one printed text: [first, after).
struct Span {
    LineList::iterator first;
    LineList::iterator after;
};

// Stops at the first line whose group differs from the first one's, so two adjacent texts with
// equal groups would read as one span.
LineList::iterator span_end(LineList& lines, LineList::iterator first) {
    auto it = first;
    while (it != lines.end() && it->group == first->group) ++it;
    return it;
}

// The span of printed text `number` (1-based); after == end() past the last.
Span find_span(WindowRecord& w, std::size_t number) {
    auto it = w.lines.begin();
    // n counts texts, not lines: with groups 5,5,7, text 1 is the first two lines, text 2 is the
    // third, and number 3 (or 0) gets the end span.
    for (std::size_t n = 1; it != w.lines.end(); ++n) {
        const auto after = span_end(w.lines, it);
        if (n == number) return {it, after};
        it = after;
    }
    return {w.lines.end(), w.lines.end()};
}

// The text as printed: the pieces joined, continuation indents dropped.
std::string joined_text(LineList::const_iterator first, LineList::const_iterator after) {
    std::string text;
    for (auto it = first; it != after; ++it) {
        std::string_view piece = it->text;
        if (it != first) {
            // Continuation lines lose at most the first line's indent in leading blanks: with
            // indent 4, "      x" keeps "  x".
            std::size_t blanks = 0;
            while (blanks < first->indent && blanks < piece.size() && piece[blanks] == ' ') ++blanks;
            piece.remove_prefix(blanks);
        }
        text += piece;
    }
    return text;
}

// A print number that differs from both neighbours, so that the new text
// stays a group of its own.
std::uint32_t fresh_group(Client& c, const WindowRecord& w, LineList::const_iterator position) {
    const auto clash = [&](std::uint32_t g) {
        return (position != w.lines.end() && position->group == g) ||
               (position != w.lines.begin() && std::prev(position)->group == g);
    };
    for (;;) {
        // The shared print counter wraps from kMaxPrintNumber back to 1, so 0 is never handed out;
        // draws go on until one matches neither neighbour.
        c.print.lmn = c.print.lmn >= kMaxPrintNumber ? 1 : c.print.lmn + 1;
        if (!clash(static_cast<std::uint32_t>(c.print.lmn))) return static_cast<std::uint32_t>(c.print.lmn);
    }
}

void refresh(Client& c, WindowRecord& w) {
    SetupScroll(c, w, 0);
    c.ui.invalidate(w);
}

// Inserts the text before `position`, wrapped for the window's width.
void insert_before(Client& c, WindowRecord& w, LineList::iterator position, std::string_view text, int colour) {
    DisplayLine line;
    line.group = fresh_group(c, w, position);
    line.value = static_cast<std::uint32_t>(colour);
    // Text longer than line_text_max is cut at the point utf8_safe_cut returns.
    line.text = std::string(text.substr(0, utf8_safe_cut(text, line_text_max)));
    LineList one;
    one.push_back(std::move(line));
    const auto placed = w.lines.iline(position, std::move(one));
    ++w.numlines;
    (void)rewrap(c, w, placed, GetRect(w).width);
}

} // namespace

std::size_t text_line_count(const WindowRecord& w) {
    std::size_t n = 0;
    for (auto it = w.lines.begin(); it != w.lines.end(); ++it)
        if (it == w.lines.begin() || std::prev(it)->group != it->group) ++n;
    return n;
}

std::optional<std::size_t> find_text_line(const WindowRecord& w, std::string_view text) {
    std::size_t n = 1;
    for (auto it = w.lines.begin(); it != w.lines.end(); ++n) {
        auto after = it;
        while (after != w.lines.end() && after->group == it->group) ++after;
        // The comparison ignores case and the dropped continuation indents.
        if (equals_nocase(joined_text(it, after), text)) return n;
        it = after;
    }
    return std::nullopt;
}

void insert_text_line(Client& c, WindowRecord& w, std::size_t number, std::string_view text, int colour) {
    // A number past the last text gives end(), so the new text is appended.
    insert_before(c, w, find_span(w, number).first, text, colour);
    refresh(c, w);
}

void delete_text_line(Client& c, WindowRecord& w, std::size_t number) {
    const Span s = find_span(w, number);
    // rline hands back the line after the one removed; numlines drops once per removed line, and a
    // missing number removes nothing.
    for (auto it = s.first; it != s.after; --w.numlines) it = w.lines.rline(it);
    refresh(c, w);
}

void replace_text_line(Client& c, WindowRecord& w, std::size_t number, std::string_view text,
                       std::optional<int> colour) {
    const Span s = find_span(w, number);
    if (s.first == w.lines.end()) return;
    // The first line's colour is kept for the new text when no colour is given.
    const int keep = static_cast<int>(s.first->value);
    for (auto it = s.first; it != s.after; --w.numlines) it = w.lines.rline(it);
    // The new text goes where the old one was, before the line that followed it.
    insert_before(c, w, s.after, text, colour.value_or(keep));
    refresh(c, w);
}

void colour_text_line(Client& c, WindowRecord& w, std::size_t number, int colour) {
    const Span s = find_span(w, number);
    // The line count does not change, so only a repaint is needed, not a scroll setup.
    for (auto it = s.first; it != s.after; ++it) it->value = static_cast<std::uint32_t>(colour);
    c.ui.invalidate(w);
}

void show_text_line(Client& c, WindowRecord& w, std::size_t number) {
    const Span s = find_span(w, number);
    if (s.first == w.lines.end()) return;
    w.scrollpos = static_cast<int>(std::distance(w.lines.begin(), s.after)) - 1;
    refresh(c, w);
}

} // namespace orlo
