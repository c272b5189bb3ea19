/*
 * Turns the bytes of displayed text into characters. In UTF-8 mode a lead byte of 0x80 or above
 * picks a 2-, 3- or 4-byte sequence, and the payload bits of its bytes are gathered into one
 * value. Otherwise each byte is one Windows-1252 character: 0x80..0x9F is looked up in a table,
 * and any other byte is the code point of the same value. append_display_utf8 copies UTF-8 text
 * unchanged and re-encodes Windows-1252 text byte by byte.
 */
#include "display/display_text.h"

#include <array>

namespace orlo {

namespace {

// 0x80..0x9F of Windows-1252; the five undefined bytes map to the C1
// control of the same value.
constexpr std::array<char32_t, 32> cp1252_high = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Writes at most three bytes. The only caller passes cp1252_char results, and all of those are
// below 0x10000.
void append_utf8(std::string& out, char32_t ch) {
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

} // namespace

char32_t cp1252_char(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? cp1252_high[byte - 0x80] : byte;
}

DisplayChar next_display_char(std::string_view text, std::size_t pos, bool utf8) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (!utf8 || lead < 0x80) return {utf8 ? lead : cp1252_char(lead), 1};
    // For example, lead 0xE2 is below 0xF0, so len is 3, and 0x7F >> 3 = 0x0F keeps the lead's low
    // four bits as the top of the value.
    const std::size_t len = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t ch = lead & (0x7F >> len);
    for (std::size_t k = 1; k < len && pos + k < text.size(); ++k)
        ch = (ch << 6) | (static_cast<unsigned char>(text[pos + k]) & 0x3F);
    return {ch, len};
}

void append_display_utf8(std::string& out, std::string_view bytes, bool utf8) {
    if (utf8) {
        out.append(bytes);
        return;
    }
    for (const char b : bytes) append_utf8(out, cp1252_char(static_cast<unsigned char>(b)));
}

} // namespace orlo
