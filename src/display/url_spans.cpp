#include "display/url_spans.h"

#include <array>
#include <iterator>

#include "core/client.h"
#include "core/text.h"
#include "display/line_wrap.h"

namespace orlo {

namespace {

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
        if (kept > i + start) spans.push_back({i, kept});
        i = end;
    }
    return spans;
}

std::string link_at(const WindowRecord& w, int from_bottom, std::size_t byte) {
    if (from_bottom < 0 || static_cast<std::size_t>(from_bottom) >= w.lines.size()) return {};
    const auto line = std::prev(w.lines.end(), from_bottom + 1);
    auto first = line;
    while (first != w.lines.begin() && std::prev(first)->group == line->group) --first;
    std::string joined;
    std::size_t at = std::string::npos;
    for (auto it = first; it != w.lines.end() && it->group == line->group; ++it) {
        const std::string_view piece = it == first ? std::string_view(it->text) : without_indent(it->text, it->indent);
        const std::size_t skipped = it->text.size() - piece.size();
        if (it == line && byte >= skipped && byte < it->text.size()) at = joined.size() + byte - skipped;
        joined += piece;
    }
    for (const UrlSpan& span : find_urls(joined))
        if (at >= span.begin && at < span.end) return joined.substr(span.begin, span.end - span.begin);
    return {};
}

bool open_link(Client& c, std::string_view link) { return c.ui.open_url(url_to_open(link)); }

std::string url_to_open(std::string_view link) {
    if (link.size() >= 4 && equals_nocase(link.substr(0, 4), "www.")) return "http://" + std::string(link);
    return std::string(link);
}

} // namespace orlo
