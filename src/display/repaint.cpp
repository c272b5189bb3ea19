#include "display/repaint.h"

#include <algorithm>
#include <iterator>

#include "core/client.h"
#include "core/text.h"
#include "display/control_codes.h"
#include "display/display_text.h"
#include "display/line_wrap.h"
#include "display/rewrap.h"
#include "display/url_spans.h"
#include "display/window_geometry.h"

namespace orlo {

namespace {

using Iter = LineList::iterator;

bool has_text_lines(const WindowRecord& w) {
    return w.kind == WindowKind::Status || w.kind == WindowKind::Channel || w.kind == WindowKind::Query;
}

// Index (from the oldest line) of the line shown at the bottom: the tail,
// less the lines scrolled back, but never so far up that the rows would
// not be filled while newer lines exist.
std::size_t bottom_index(const WindowRecord& w, int rows) {
    const std::size_t n = w.lines.size();
    const auto up = static_cast<std::size_t>(std::max(w.scrollmax - w.scrollpos, 0));
    const std::size_t scrolled = up < n ? n - 1 - up : 0;
    return std::max(scrolled, std::min(static_cast<std::size_t>(rows - 1), n - 1));
}

Iter line_at_index(WindowRecord& w, std::size_t index) {
    const std::size_t n = w.lines.size();
    if (index < n / 2) return std::next(w.lines.begin(), static_cast<std::ptrdiff_t>(index));
    return std::prev(w.lines.end(), static_cast<std::ptrdiff_t>(n - index));
}

// Attributes carried along a group's pieces.
struct Attributes {
    bool bold = false, underline = false, reverse = false;
    int fg = 0, bg = 0;
};

class LineWalker {
public:
    LineWalker(Client& c, WindowRecord& w) : c(c), w(w) {}

    // Walks one line, updating the attributes; fills `out` when given, with
    // `links` (the line's parts of its group's links) drawn as links.
    void walk(const DisplayLine& line, bool new_group, PaintedLine* out, const std::vector<UrlSpan>& links) {
        const int line_colour = static_cast<int>(line.value);
        if (new_group) a = {false, false, false, line_colour, c.colours.BACKGROUND};
        if (out != nullptr) out->bold_at_start = a.bold;
        const std::string_view text = line.text;
        const bool utf8 = is_valid_utf8(text);
        int x = 2;
        std::size_t run_start = 0;
        std::size_t next_link = 0;
        bool in_link = false;
        auto flush_piece = [&](std::size_t end) {
            if (end <= run_start || out == nullptr) return;
            StyledRun run;
            append_display_utf8(run.text, text.substr(run_start, end - run_start), utf8);
            run.begin = run_start;
            run.end = end;
            run.x = x;
            run.width = c.ui.text_width(w, run.text, a.bold) - w.overhang;
            run.bold = a.bold;
            if (w.selecting) {
                run.fg = line_colour;
                run.bg = c.colours.BACKGROUND;
            } else {
                run.underline = a.underline;
                run.reverse = a.reverse;
                run.fg = a.reverse ? c.colours.BACKGROUND : a.fg;
                run.bg = a.reverse ? c.colours.NORMAL : a.bg;
            }
            run.link = in_link;
            if (in_link && !w.selecting) run.underline = true;
            x += run.width;
            out->runs.push_back(std::move(run));
        };
        // A run also ends where a link starts or ends.
        auto flush = [&](std::size_t end) {
            while (next_link < links.size()) {
                const std::size_t edge = in_link ? links[next_link].end : links[next_link].begin;
                if (edge > end) break;
                flush_piece(edge);
                run_start = std::max(run_start, edge);
                if (in_link) ++next_link;
                in_link = !in_link;
            }
            flush_piece(end);
        };
        // A continuation's indent belongs to no text: it is drawn plain, not
        // in the colours the text carries across the wrap (in the weight it
        // was measured in).
        if (const std::size_t indent = new_group ? 0 : text.size() - without_indent(text, line.indent).size();
            indent > 0) {
            const Attributes carried = a;
            a = {a.bold, false, false, line_colour, c.colours.BACKGROUND};
            flush(indent);
            a = carried;
            run_start = indent;
        }
        for (std::size_t i = run_start; i < text.size(); ++i) {
            const char ch = text[i];
            if (is_uninterpreted_control(static_cast<unsigned char>(ch))) {
                flush(i);
                run_start = i + 1;
                continue;
            }
            if (ch != boldchar && ch != colchar && ch != resetchar && ch != revchar && ch != ulinechar) continue;
            flush(i);
            if (ch == boldchar) a.bold = !a.bold;
            if (ch == ulinechar) a.underline = !a.underline;
            if (ch == revchar) a.reverse = !a.reverse;
            if (ch == resetchar) a = {false, false, false, line_colour, c.colours.BACKGROUND};
            if (ch == colchar) {
                i += excol(text.substr(i + 1), a.fg, a.bg, line_colour);
                if (a.bg < 0) a.bg = c.colours.BACKGROUND;
            }
            run_start = i + 1;
        }
        flush(text.size());
        if (out != nullptr) out->end_x = x;
    }

private:
    Client& c;
    WindowRecord& w;
    Attributes a;
};

} // namespace

PaintResult RePaint(Client& c, WindowRecord& w) {
    PaintResult result;
    if (w.kind == WindowKind::Transfer) {
        if (c.hooks.paint_transfer) c.hooks.paint_transfer(c, w);
        return result;
    }
    if (w.kind == WindowKind::CustomList || (w.kind == WindowKind::LinksList && c.settings.linksbox) ||
        w.lines.empty())
        return result;

    const TextArea area = GetRect(w);
    const int lh = std::max(w.lineheight, 1);
    const int rows = std::max((area.height + lh - 1) / lh, 1);
    const auto width = static_cast<std::uint32_t>(std::max(area.width, 0));
    const auto metric = static_cast<std::uint32_t>(std::max(w.charwidth, 0));

    std::size_t bottom_at = bottom_index(w, rows);
    Iter bottom = line_at_index(w, bottom_at);
    if (has_text_lines(w)) {
        for (bool again = true; again;) {
            again = false;
            Iter it = bottom;
            for (int n = 0; n < rows; ++n) {
                if (it->wrapwidth != width || it->fontmetric != metric) {
                    rewrap(c, w, it, area.width);
                    SetupScroll(c, w, w.scrollpos == w.scrollmax ? 1 : 0);
                    bottom_at = bottom_index(w, rows);
                    bottom = line_at_index(w, bottom_at);
                    again = true;
                    break;
                }
                if (it == w.lines.begin()) break;
                --it;
            }
        }
    }

    // The visible lines, then up to the first piece of the topmost group so
    // that its attributes are known.
    Iter top = bottom;
    int visible = 1;
    while (visible < rows && top != w.lines.begin()) {
        --top;
        ++visible;
    }
    Iter start = top;
    while (start != w.lines.begin() && std::prev(start)->group == start->group) --start;

    // Scrolled back to the oldest line of more lines than fit, it starts at
    // the top edge; showing the newest, that one ends at the bottom edge.
    const bool from_top = top == w.lines.begin() && visible * lh > area.height && w.scrollpos < w.scrollmax;
    const int first_y = from_top ? 0 : area.height - visible * lh;
    int from_bottom = static_cast<int>(w.lines.size() - 1 - bottom_at) + visible - 1;
    result.clear_above = std::max(first_y, 0);
    LineWalker walker(c, w);
    bool drawing = false;
    int y = first_y;
    const std::vector<UrlSpan> no_links;
    // Links are found in a group's whole text: one wrapped onto the next
    // piece is drawn on both.
    Iter group_first = start;
    std::size_t piece = 0;
    std::vector<std::vector<UrlSpan>> links;
    bool links_found = false;
    for (Iter it = start;; ++it) {
        const bool new_group = it == start || std::prev(it)->group != it->group;
        if (new_group) {
            group_first = it;
            piece = 0;
            links_found = false;
        } else {
            ++piece;
        }
        if (it == top) drawing = true;
        if (drawing) {
            if (!links_found) {
                links = group_links(group_first, w.lines.end());
                links_found = true;
            }
            PaintedLine line;
            line.y = y;
            line.from_bottom = from_bottom--;
            line.highlighted = static_cast<int>(it->value) == c.colours.HIGHLIGHT;
            walker.walk(*it, new_group, &line, piece < links.size() ? links[piece] : no_links);
            result.lines.push_back(std::move(line));
            y += lh;
        } else {
            walker.walk(*it, new_group, nullptr, no_links);
        }
        if (it == bottom) break;
    }
    return result;
}

} // namespace orlo
