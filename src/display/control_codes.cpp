/*
 * Parses the digits that follow a colour code and removes chosen control codes from text.
 * append_stripped copies runs of ordinary bytes whole. When it meets a control byte it drops it or
 * keeps it according to the mask. When it meets a colour code it uses excol to skip the digits as
 * well.
 */
#include "display/control_codes.h"

#include "display/colours.h"

namespace orlo {

namespace {

bool is_digit(std::string_view text, std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; }

// One or two digits at i; advances i.
int read_number(std::string_view text, std::size_t& i) {
    // The caller must already have checked that a digit is at i.
    int v = text[i++] - '0';
    // At most two digits are read, so "123" reads 12 and leaves the 3 as text.
    if (is_digit(text, i)) v = v * 10 + (text[i++] - '0');
    // Values run from 0 to 15, so "17" becomes 1.
    return v % numcolors;
}

} // namespace

std::size_t excol(std::string_view text, int& fg, int& bg, int default_fg) {
    std::size_t i = 0;
    if (!is_digit(text, i)) {
        fg = default_fg;
        bg = -1;
        return 0;
    }
    fg = read_number(text, i);
    // The comma is consumed only when a digit follows. In "4,x" only "4" is consumed, and the
    // comma stays as text.
    if (i < text.size() && text[i] == ',' && is_digit(text, i + 1)) {
        ++i;
        bg = read_number(text, i);
    }
    return i;
}

void stripchars(std::string& text, int mask) {
    std::string out;
    out.reserve(text.size());
    append_stripped(out, text, mask);
    text = std::move(out);
}

void append_stripped(std::string& out, std::string_view text, int mask) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Text without codes goes in whole runs.
        std::size_t run = i;
        while (run < text.size() && static_cast<unsigned char>(text[run]) >= 0x20) ++run;
        out.append(text.substr(i, run - i));
        if ((i = run) == text.size()) break;
        const char ch = text[i];
        // The plain code is removed only when the mask is exactly 15, not when it merely includes
        // bits.
        if ((ch == boldchar && (mask & kStripBold)) || (ch == ulinechar && (mask & kStripUnderline)) ||
            (ch == revchar && (mask & kStripReverse)) || (ch == resetchar && mask == kStripAll))
            continue;
        if (ch == colchar && (mask & kStripColour)) {
            int fg = 0, bg = 0;
            // excol skips the colour digits and the loop's ++i skips the 0x03 itself. "\x03"
            // "4,2hi" gives 3, which lands on 'h'.
            i += excol(text.substr(i + 1), fg, bg, 0);
            continue;
        }
        // Control bytes the mask does not name are kept as they are.
        out += ch;
    }
}

} // namespace orlo
