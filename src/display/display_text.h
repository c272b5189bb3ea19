#pragma once
// Characters of displayed text. A text that is valid UTF-8 is read as
// UTF-8; any other text is read byte by byte as Windows-1252. Front ends
// always receive UTF-8.
#include <cstddef>
#include <string>
#include <string_view>

namespace orlo {

struct DisplayChar {
    char32_t ch;
    std::size_t len; // bytes in the text
};

// The character at pos (pos < text.size()).
DisplayChar next_display_char(std::string_view text, std::size_t pos, bool utf8);

char32_t cp1252_char(unsigned char byte);

// Appends bytes of the text as UTF-8: copied when the text is UTF-8,
// converted from Windows-1252 otherwise.
void append_display_utf8(std::string& out, std::string_view bytes, bool utf8);

} // namespace orlo
