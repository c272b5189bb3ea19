#include "display/line_wrap.h"

#include <algorithm>

#include "core/text.h"
#include "display/control_codes.h"
#include "display/display_text.h"
#include "display/drawn_chars.h"
#include "display/print.h"
#include "display/window_record.h"
#include "ui/text_metrics.h"

namespace orlo {

std::string_view without_indent(std::string_view piece, std::size_t indent) {
    std::size_t blanks = 0;
    while (blanks < indent && blanks < piece.size() && piece[blanks] == ' ') ++blanks;
    return piece.substr(blanks);
}

LineWrapper::LineWrapper(TextMetrics& metrics, const WindowRecord& w, std::string_view text,
                         std::string_view first_prefix, int tab, int mw, int width)
    : metrics(metrics), w(w), text(text), first_prefix(first_prefix),
      indent(static_cast<std::size_t>(std::clamp(tab, 0, kMaxIndent)), ' '), mw(mw), width(width),
      utf8(is_valid_utf8(text)) {}

// Character limit in measured mode: characters are added from x = 2 until
// one reaches the width; the limit is that index minus 1, at least 10.
// Codes and colour digits take no width; bold and plain switch the weight,
// and a piece starts in the weight the previous one ended in, as it is drawn.
std::size_t LineWrapper::pixel_limit(std::string_view piece) {
    // Every character is a byte at least and codes take no width: a piece
    // that fits at its widest fits whole.
    if (const int widest = metrics.widest_char(w);
        widest > 0 && static_cast<long long>(piece.size()) * widest < width - kPixelWrapStartX)
        return std::max<std::size_t>(piece.size(), kMinPixelWrap);
    const DrawnWalk walk = walk_drawn_chars(
        piece, utf8, kPixelWrapStartX, bold,
        [&](char32_t ch, bool heavy) { return metrics.char_width(w, ch, heavy) - w.overhang; },
        [&](const DrawnChar& d) { return d.x_end < width; });
    if (walk.stopped) return std::max<std::size_t>(walk.index == 0 ? 0 : walk.index - 1, kMinPixelWrap);
    return std::max<std::size_t>(walk.index, kMinPixelWrap);
}

// A character limit also keeps to the window's width once that is known:
// characters past the right edge would not be seen at all.
std::size_t LineWrapper::limit_chars(std::string_view piece) {
    if (mw <= 0) return pixel_limit(piece);
    const auto chars = static_cast<std::size_t>(mw);
    return width > 0 ? std::min(chars, pixel_limit(piece)) : chars;
}

std::string LineWrapper::next() {
    const std::string_view& lead = first_pending ? std::string_view(first_prefix) : std::string_view(indent);
    std::string piece;
    piece.reserve(lead.size() + text.size() - pos);
    piece.append(lead);
    piece.append(text.substr(pos));
    first_pending = false;

    const std::size_t limit = limit_chars(piece);
    // Byte offsets of characters 0..limit; more characters than that means
    // the piece must be cut.
    offsets.clear();
    offsets.reserve(std::min(limit, piece.size()) + 1);
    std::size_t i = 0;
    while (i < piece.size() && offsets.size() <= limit) {
        offsets.push_back(i);
        i += utf8 ? next_display_char(piece, i, true).len : 1;
    }
    if (offsets.size() <= limit) { // it all fits
        pos = text.size();
        bold = bold_after(piece, bold);
        return piece;
    }
    // The last blank of the piece ends it (and stays on it), so that a word
    // moves whole to the next line; only a word longer than the line is cut
    // after `limit` characters. Blanks of the lead, and one that starts the
    // text, are no break points: the piece would hold no text.
    std::size_t end = offsets[limit];
    for (std::size_t k = limit; k > 0 && offsets[k] > lead.size(); --k) {
        if (piece[offsets[k]] == ' ') {
            end = offsets[k] + 1;
            break;
        }
    }
    // Never a piece of lead alone: take at least one character of text.
    if (end <= lead.size()) end = lead.size() + (utf8 ? next_display_char(piece, lead.size(), true).len : 1);
    pos += end - lead.size();
    piece.resize(end);
    bold = bold_after(piece, bold);
    return piece;
}

} // namespace orlo
