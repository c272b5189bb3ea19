/*
 * Keeps the program's lists as a std::list of DisplayLine nodes, so node handles survive every
 * insert, splice and removal of other nodes. New text passes through make_line, which cuts it at a
 * UTF-8 boundary. aline then appends or finds a sorted place with belongs_before, and atopline
 * pushes to the front with an optional case-blind duplicate removal. Moves use splice, so nodes
 * are relinked, not copied.
 */
#include "core/line_list.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <utility>

#include "core/text.h"

namespace orlo {
namespace {

bool is_upper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
bool is_lower(unsigned char c) { return c >= 'a' && c <= 'z'; }

unsigned char first_byte(std::string_view s) {
    return s.empty() ? 0 : static_cast<unsigned char>(s.front());
}

// Whether a sorted insert of text stops before a node holding here. The rules
// are applied in this order; the order is what callers observe.
bool belongs_before(std::string_view text, std::string_view here) {
    // An empty string gives 0, which is below '%' and every letter, so an empty text stops at the
    // first '%' or letter node.
    const unsigned char c = first_byte(text);
    const unsigned char d = first_byte(here);
    if (d != '%' && !is_upper(d) && !is_lower(d))
        return false;
    if (is_lower(c) && is_upper(d))
        return false;
    if (is_upper(c) && is_lower(d))
        return true;
    // Since '%' is below 'A', a text "%op" stops at a node "Bob" here.
    if (c < d)
        return true;
    // Same first byte, or a greater one: "al" stops at "alpha", but "beta" passes it.
    return compare_nocase(text, here) < 0;
}

DisplayLine make_line(std::string_view text, std::uint32_t value) {
    DisplayLine line;
    line.value = value;
    line.text.assign(text.substr(0, utf8_safe_cut(text, line_text_max)));
    return line;
}

} // namespace

LineList::iterator LineList::aline(std::string_view text, bool sorted, std::uint32_t value) {
    DisplayLine line = make_line(text, value);
    auto position = nodes.end();
    if (sorted) {
        position = std::find_if(nodes.begin(), nodes.end(), [&](const DisplayLine& node) {
            return belongs_before(line.text, node.text);
        });
    }
    return nodes.insert(position, std::move(line));
}

LineList::iterator LineList::atopline(std::string_view text, bool unique) {
    // Inserted first; the duplicate search then starts after it, so it cannot match itself, and it
    // removes at most one node.
    const auto node = nodes.insert(nodes.begin(), make_line(text, 0));
    if (unique) {
        const auto dup = std::find_if(std::next(node), nodes.end(), [&](const DisplayLine& later) {
            return equals_nocase(later.text, node->text);
        });
        if (dup != nodes.end())
            nodes.erase(dup);
    }
    return node;
}

void LineList::rtopline() {
    if (!nodes.empty())
        nodes.pop_front();
}

LineList::iterator LineList::rline(const_iterator node) {
    if (node == nodes.cend())
        return nodes.end();
    return nodes.erase(node);
}

LineList::iterator LineList::iline(const_iterator position, LineList&& detached) {
    assert(&detached != this && "a list cannot be inserted into itself");
    if (detached.nodes.empty())
        return nodes.erase(position, position); // const_iterator -> iterator
    // Taken before the splice, which relinks nodes without copying, so this iterator stays valid
    // and afterwards refers into this list.
    const auto first = detached.nodes.begin();
    nodes.splice(position, detached.nodes);
    return first;
}

LineList::iterator LineList::movetotop(const_iterator node) {
    if (node == nodes.cend())
        return nodes.end();
    nodes.splice(nodes.cbegin(), nodes, node);
    return nodes.begin();
}

LineList::iterator LineList::push_back(DisplayLine line) {
    return nodes.insert(nodes.end(), std::move(line));
}

LineList::iterator LineList::find_nocase(std::string_view text) {
    const auto found = std::as_const(*this).find_nocase(text);
    return nodes.erase(found, found); // const_iterator -> iterator
}

LineList::const_iterator LineList::find_nocase(std::string_view text) const {
    return std::find_if(nodes.begin(), nodes.end(),
                        [&](const DisplayLine& node) { return equals_nocase(node.text, text); });
}

} // namespace orlo
