#pragma once
// The program's one list structure: window text, input histories, nick rows,
// settings lists and queues are all LineLists of DisplayLine nodes. A handle
// (LineList::iterator) to a node stays valid until that node is removed, so
// callers may hold on to a node, such as the current history entry.
#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>

namespace orlo {

// Longest text aline/atopline store; longer text is cut (UTF-8 aware).
inline constexpr std::size_t line_text_max = 690;

struct DisplayLine {
    // The first five fields describe a wrapped display line; other lists
    // leave them 0.
    std::uint32_t group = 0;      // Print call that produced the line
    std::uint32_t wrapchars = 0;  // character wrap limit; 0 = pixel wrapping
    std::uint32_t indent = 0;     // continuation indent in characters
    std::uint32_t wrapwidth = 0;  // text-area width in pixels when wrapped
    std::uint32_t fontmetric = 0; // character width when wrapped
    std::uint32_t value = 0;      // colour, history marker, item data, ...
    std::uint32_t flag = 0;
    std::string text;
    std::array<std::uint32_t, 2> reserved{};
};

class LineList {
    using Nodes = std::list<DisplayLine>;

public:
    using iterator = Nodes::iterator;
    using const_iterator = Nodes::const_iterator;

    // Append (sorted = false, constant time) or sorted insert of a new node
    // holding text cut to line_text_max; value is stored, other fields 0.
    // The sorted walk stops at the first node the text belongs before:
    // nodes whose text starts with neither '%' nor an ASCII letter are passed
    // over; a lower-case text passes upper-case nodes and an upper-case text
    // stops at lower-case ones; otherwise it stops at a node with a greater
    // first byte or a text that compares greater ignoring case. So '%' names
    // come first, then upper-case, then lower-case names, and names starting
    // with other bytes have no defined place.
    iterator aline(std::string_view text, bool sorted, std::uint32_t value);

    // Inserts a new node (text cut as in aline, value 0) at the front. With
    // unique, the first later node whose text equals it ignoring case is
    // removed.
    iterator atopline(std::string_view text, bool unique);

    // Removes the front node, if any.
    void rtopline();

    // Removes node and returns the node that followed it. end() is ignored.
    iterator rline(const_iterator node);

    // Moves every node of detached, in order, before position (end() appends)
    // and returns the first moved node, or position when detached is empty.
    // Handles into detached stay valid and now refer into this list.
    iterator iline(const_iterator position, LineList&& detached);

    // Makes node the front node; its handle stays valid. end() is ignored.
    iterator movetotop(const_iterator node);

    std::size_t numlines() const noexcept { return nodes.size(); }

    void freelines() noexcept { nodes.clear(); }

    // Appends a node with every field as given, text uncut: for callers that
    // fill a display line themselves.
    iterator push_back(DisplayLine line);

    // The first node whose text equals text ignoring ASCII case.
    iterator find_nocase(std::string_view text);
    const_iterator find_nocase(std::string_view text) const;

    bool empty() const noexcept { return nodes.empty(); }
    std::size_t size() const noexcept { return nodes.size(); }
    // front() and back() need a non-empty list.
    DisplayLine& front() { return nodes.front(); }
    const DisplayLine& front() const { return nodes.front(); }
    DisplayLine& back() { return nodes.back(); }
    const DisplayLine& back() const { return nodes.back(); }

    iterator begin() noexcept { return nodes.begin(); }
    iterator end() noexcept { return nodes.end(); }
    const_iterator begin() const noexcept { return nodes.begin(); }
    const_iterator end() const noexcept { return nodes.end(); }
    const_iterator cbegin() const noexcept { return nodes.cbegin(); }
    const_iterator cend() const noexcept { return nodes.cend(); }

private:
    Nodes nodes;
};

} // namespace orlo
