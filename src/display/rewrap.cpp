/*
 * Rewraps one printed text for a new width by rejoining its group's display lines, wrapping them
 * again and splicing the new pieces in where the old ones were.
 */
#include "display/rewrap.h"

#include <algorithm>

#include "core/client.h"
#include "display/line_wrap.h"

namespace orlo {

LineList::iterator rewrap(Client& c, WindowRecord& w, LineList::iterator line, int width) {
    const std::uint32_t group = line->group;
    auto first = line;
    while (first != w.lines.begin() && std::prev(first)->group == group) --first;
    auto after = line;
    while (after != w.lines.end() && after->group == group) ++after;

    // The first piece is copied as a model, so every new piece keeps the group's number, colour,
    // indent and wrap limit.
    const DisplayLine model = *first;
    std::string joined;
    int removed = 0;
    // The loop advances through the return of w.lines.rline, and removed counts one per old piece.
    for (auto it = first; it != after; ++removed) {
        joined += it == first ? std::string_view(it->text) : without_indent(it->text, model.indent);
        it = w.lines.rline(it);
    }

    LineList fresh;
    const int mw = model.wrapchars > 0 ? static_cast<int>(model.wrapchars) : 0;
    LineWrapper wrapper(c.ui, w, joined, {}, static_cast<int>(model.indent), mw, width);
    int added = 0;
    while (!wrapper.done()) {
        DisplayLine piece = model;
        piece.text = wrapper.next();
        piece.wrapwidth = static_cast<std::uint32_t>(std::max(width, 0));
        piece.fontmetric = static_cast<std::uint32_t>(std::max(w.charwidth, 0));
        fresh.push_back(std::move(piece));
        ++added;
    }
    // The fresh pieces go in before `after`, the first line past the group, so std::prev(after) is
    // the group's last new piece.
    w.lines.iline(after, std::move(fresh));
    w.numlines += added - removed;
    return std::prev(after);
}

} // namespace orlo
