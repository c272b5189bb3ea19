#include "display/url_spans.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "core/client.h"
#include "core/text.h"
#include "display/line_wrap.h"

namespace orlo {

namespace {

// These prefixes are compared ignoring case.
constexpr std::array<std::string_view, 5> kStarts = {"http://", "https://", "ftp://", "irc://", "www."};

bool ends_link(unsigned char ch) {
    return ch <= 0x20 || ch == 0x7F || ch == '"' || ch == '<' || ch == '>';
}

bool opens_word(unsigned char ch) {
    return ch <= 0x20 || ch == 0x7F || ch == '(' || ch == '[' || ch == '{' || ch == '<' || ch == '"' || ch == '\'';
}

// Length of the scheme or "www." the text starts with, 0 for none; the
// link must have something after it.
std::size_t start_length(std::string_view rest) {
    for (const std::string_view start : kStarts) {
        if (rest.size() <= start.size() || !equals_nocase(rest.substr(0, start.size()), start)) continue;
        if (ends_link(static_cast<unsigned char>(rest[start.size()]))) continue;
        return start.size();
    }
    return 0;
}

// Drops trailing punctuation, and closing parentheses without their opener.
std::size_t trimmed_end(std::string_view text, std::size_t begin, std::size_t end, std::size_t min_end) {
    while (end > min_end) {
        const char last = text[end - 1];
        if (last == '.' || last == ',' || last == ':' || last == ';' || last == '!' || last == '?' || last == '\'') {
            --end;
            continue;
        }
        if (last == ')' || last == ']') {
            const char open = last == ')' ? '(' : '[';
            int depth = 0;
            for (std::size_t i = begin; i < end; ++i) depth += text[i] == open ? 1 : text[i] == last ? -1 : 0;
            if (depth < 0) {
                --end;
                continue;
            }
        }
        break;
    }
    return end;
}

} // namespace

std::vector<UrlSpan> find_urls(std::string_view text) {
    std::vector<UrlSpan> spans;
    for (std::size_t i = 0; i < text.size();) {
        const bool word_start = i == 0 || opens_word(static_cast<unsigned char>(text[i - 1]));
        const std::size_t start = word_start ? start_length(text.substr(i)) : 0;
        if (start == 0) {
            ++i;
            continue;
        }
        std::size_t end = i + start;
        while (end < text.size() && !ends_link(static_cast<unsigned char>(text[end]))) ++end;
        const std::size_t kept = trimmed_end(text, i, end, i + start);
        // A span left with nothing past its prefix after trimming is dropped. Scanning resumes at
        // the untrimmed end, so trimmed punctuation never starts another link.
        if (kept > i + start) spans.push_back({i, kept});
        i = end;
    }
    return spans;
}

namespace {

// A wrapped group's printed text: its pieces joined without their
// continuation indents, and where each piece's own text starts in it.
struct GroupText {
    std::string joined;
    struct Piece {
        std::size_t at = 0;      // offset in `joined`
        std::size_t skipped = 0; // indent bytes of the piece left out
    };
    std::vector<Piece> pieces;
};

GroupText join_group(LineList::const_iterator first, LineList::const_iterator end) {
    GroupText g;
    for (auto it = first; it != end && it->group == first->group; ++it) {
        const std::string_view piece = it == first ? std::string_view(it->text) : without_indent(it->text, it->indent);
        // skipped holds the indent bytes the piece lost, used to shift joined offsets back into
        // the stored line.
        g.pieces.push_back({g.joined.size(), it->text.size() - piece.size()});
        g.joined += piece;
    }
    return g;
}

LineList::const_iterator group_start(const LineList& lines, LineList::const_iterator line) {
    while (line != lines.begin() && std::prev(line)->group == line->group) --line;
    return line;
}

} // namespace

std::vector<std::vector<UrlSpan>> group_links(LineList::const_iterator first, LineList::const_iterator end) {
    // A group of one piece is searched in its own text, with no join or shift.
    if (std::next(first) == end || std::next(first)->group != first->group) return {find_urls(first->text)};
    const GroupText g = join_group(first, end);
    std::vector<std::vector<UrlSpan>> out(g.pieces.size());
    const std::vector<UrlSpan> spans = find_urls(g.joined);
    for (std::size_t i = 0; i < g.pieces.size(); ++i) {
        const std::size_t from = g.pieces[i].at;
        const std::size_t to = i + 1 < g.pieces.size() ? g.pieces[i + 1].at : g.joined.size();
        const std::size_t shift = g.pieces[i].skipped;
        // Each span overlapping piece i is clipped to it and shifted into its stored bytes.
        // Example: piece at 20, 3 indent bytes skipped, span 15..30 gives 3..13.
        for (const UrlSpan& span : spans)
            if (span.begin < to && span.end > from)
                out[i].push_back({std::max(span.begin, from) - from + shift, std::min(span.end, to) - from + shift});
    }
    return out;
}

std::string link_at(const WindowRecord& w, int from_bottom, std::size_t byte) {
    if (from_bottom < 0 || static_cast<std::size_t>(from_bottom) >= w.lines.size()) return {};
    // from_bottom 0 is the newest line, so the line sits from_bottom+1 back from the end.
    const auto line = std::prev(w.lines.end(), from_bottom + 1);
    const auto first = group_start(w.lines, line);
    const GroupText g = join_group(first, w.lines.end());
    const GroupText::Piece& piece = g.pieces[static_cast<std::size_t>(std::distance(first, line))];
    // A byte inside the continuation indent or past the line's text hits no link.
    if (byte < piece.skipped || byte >= line->text.size()) return {};
    const std::size_t at = piece.at + byte - piece.skipped;
    for (const UrlSpan& span : find_urls(g.joined))
        if (at >= span.begin && at < span.end) return g.joined.substr(span.begin, span.end - span.begin);
    return {};
}

bool open_link(Client& c, std::string_view link) { return c.ui.open_url(url_to_open(link)); }

std::string url_to_open(std::string_view link) {
    if (link.size() >= 4 && equals_nocase(link.substr(0, 4), "www.")) return "http://" + std::string(link);
    return std::string(link);
}

} // namespace orlo
