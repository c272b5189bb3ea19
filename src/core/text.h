#pragma once
// Byte-string helpers shared by every subsystem. Names, nicks, channels and
// commands compare ignoring ASCII case only; other bytes compare as they are,
// whatever the locale.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orlo {

// 'A'..'Z' become 'a'..'z'; every other byte is returned unchanged.
constexpr char to_lower_ascii(char c) noexcept {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Three-way compare after folding ASCII letters to lower case, bytes taken as
// unsigned; a proper prefix sorts first. Negative, zero or positive.
// Folding to lower case, not upper, sorts "[\]^_`" before every letter.
int compare_nocase(std::string_view a, std::string_view b) noexcept;

bool equals_nocase(std::string_view a, std::string_view b) noexcept;

// Whether text begins with prefix, ignoring ASCII case.
bool has_prefix_nocase(std::string_view text, std::string_view prefix) noexcept;

// Leading decimal digits of text as a number, saturated; false when the
// text does not start with a digit.
bool leading_number(std::string_view text, unsigned long long& value) noexcept;

// The text from its first non-blank byte on.
std::string_view skip_blanks(std::string_view s) noexcept;

// The words of text; a run of blanks separates like one blank.
std::vector<std::string> split_blanks(std::string_view s);

// The lines of text, split at line feeds, each without the carriage return
// before its feed and cut to max_bytes (utf8_safe_cut). A final line feed
// ends the last line; it starts no empty one.
std::vector<std::string> split_lines(std::string_view text, std::size_t max_bytes);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool is_valid_utf8(std::string_view text) noexcept;

// How many bytes of text to keep so that at most max_bytes remain. A cut
// inside a multi-byte character moves back to that character's start, but
// only when the whole text is valid UTF-8; other text is cut at the byte.
std::size_t utf8_safe_cut(std::string_view text, std::size_t max_bytes) noexcept;

} // namespace orlo
