/*
 * Searches display lines for text as it is drawn. drawn_text keeps only the bytes of drawn
 * characters, lowered to ASCII lower case, each with its byte column in the stored line.
 * find_in_line searches that text and maps hits back to stored columns. find_text runs it over
 * every line, oldest first, and scroll_to_show turns a hit's line into a scroll position.
 */
#include "display/text_search.h"

#include <algorithm>
#include <string>

#include "core/text.h"
#include "display/drawn_chars.h"

namespace orlo {

namespace {

// The drawn characters' bytes, and where each drawn byte sits in the line.
struct DrawnText {
    std::string text;
    std::vector<int> column; // one per byte of text
};

DrawnText drawn_text(std::string_view line) {
    DrawnText d;
    const bool utf8 = is_valid_utf8(line);
    // Every character measures 0 here, since only the visited bytes matter, not their widths.
    const auto zero = [](char32_t, bool) { return 0; };
    (void)walk_drawn_chars(line, utf8, 0, false, zero, [&](const DrawnChar& ch) {
        const DisplayChar dc = next_display_char(line, ch.byte, utf8);
        for (std::size_t k = 0; k < dc.len; ++k) {
            d.text.push_back(to_lower_ascii(line[ch.byte + k]));
            d.column.push_back(static_cast<int>(ch.byte + k));
        }
        return true;
    });
    return d;
}

} // namespace

std::vector<ColumnRange> find_in_line(std::string_view line, std::string_view needle) {
    std::vector<ColumnRange> out;
    if (needle.empty()) return out;
    std::string folded(needle);
    for (char& ch : folded) ch = to_lower_ascii(ch);
    const DrawnText d = drawn_text(line);
    // Each search resumes past the previous match, so matches never overlap: "aa" is found once in
    // "aaa".
    for (std::size_t at = d.text.find(folded); at != std::string::npos; at = d.text.find(folded, at + folded.size()))
        // The match ends after its last drawn byte.
        out.push_back(ColumnRange{d.column[at], d.column[at + folded.size() - 1] + 1});
    return out;
}

std::vector<TextMatch> find_text(const WindowRecord& w, std::string_view needle) {
    std::vector<TextMatch> out;
    if (needle.empty()) return out;
    // Counting down from the line count gives the oldest line size-1 and the newest 0.
    int from_bottom = static_cast<int>(w.lines.size());
    for (const DisplayLine& line : w.lines) {
        --from_bottom;
        for (const ColumnRange& r : find_in_line(line.text, needle)) out.push_back(TextMatch{&line, from_bottom, r});
    }
    return out;
}

int scroll_to_show(const WindowRecord& w, int from_bottom, int rows) {
    rows = std::max(rows, 1);
    const int bottom = w.scrollmax - w.scrollpos; // the newest line in view
    if (from_bottom >= bottom && from_bottom < bottom + rows) return w.scrollpos;
    const int new_bottom = std::max(from_bottom - rows / 2, 0);
    return std::clamp(w.scrollmax - new_bottom, 0, w.scrollmax);
}

} // namespace orlo
