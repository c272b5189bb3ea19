#pragma once
// Walks the characters a display line draws, left to right, with their x
// positions: control codes and colour digits take no width, bold and plain
// switch the weight. Line wrapping and a front end's hit testing share it
// so both measure a line the same way.
#include <cstddef>
#include <string_view>

#include "display/control_codes.h"
#include "display/display_text.h"

namespace orlo {

struct DrawnChar {
    std::size_t byte;  // offset of the character in the text
    std::size_t index; // its character index, codes and colour digits counted
    int x;             // where it starts
    int x_end;         // where the next one starts
};

struct DrawnWalk {
    std::size_t index; // characters walked (all of them, unless stopped)
    int x;             // x after the last character walked
    bool stopped;      // `visit` returned false
};

// width(ch, bold) gives a character's advance; visit(const DrawnChar&)
// returns false to stop before that character counts as walked. `bold` is
// the weight the line starts in (carried from the text's earlier pieces).
// Control characters nothing interprets are skipped like the codes.
template <typename Width, typename Visit>
DrawnWalk walk_drawn_chars(std::string_view text, bool utf8, int start_x, bool bold, Width&& width, Visit&& visit) {
    int x = start_x;
    std::size_t index = 0;
    for (std::size_t i = 0; i < text.size(); ++index) {
        const char ch = text[i];
        if (ch == boldchar || ch == resetchar || ch == revchar || ch == ulinechar) {
            if (ch == boldchar) bold = !bold;
            if (ch == resetchar) bold = false;
            ++i;
            continue;
        }
        if (is_uninterpreted_control(static_cast<unsigned char>(ch))) {
            ++i;
            continue;
        }
        if (ch == colchar) {
            int fg = 0, bg = 0;
            const std::size_t digits = excol(text.substr(i + 1), fg, bg, 0);
            index += digits; // the digits are characters too, of no width
            i += 1 + digits;
            continue;
        }
        const DisplayChar dc = next_display_char(text, i, utf8);
        const int next_x = x + width(dc.ch, bold);
        if (!visit(DrawnChar{i, index, x, next_x})) return {index, x, true};
        x = next_x;
        i += dc.len;
    }
    return {index, x, false};
}

// The weight after `text` for a walk that starts in `bold`.
inline bool bold_after(std::string_view text, bool bold) {
    for (const char ch : text) {
        if (ch == boldchar) bold = !bold;
        if (ch == resetchar) bold = false;
    }
    return bold;
}

} // namespace orlo
