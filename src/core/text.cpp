/*
 * Supplies byte-level text helpers: case-blind comparison, UTF-8 validation and cutting at
 * character boundaries, digit parsing, and splitting on spaces or lines. utf8_safe_cut relies on
 * is_valid_utf8, and split_lines relies on utf8_safe_cut, so every line piece is cut the same way.
 */
#include "core/text.h"

#include <limits>

namespace orlo {

int compare_nocase(std::string_view a, std::string_view b) noexcept {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(to_lower_ascii(a[i]));
        const auto cb = static_cast<unsigned char>(to_lower_ascii(b[i]));
        // Bytes compare unsigned, so "abc" against "ABD" gives -1 and bytes above 0x7F sort after
        // ASCII.
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    // When equal up to the shorter length, the shorter sorts first, so "ab" comes before "abc".
    return a.size() < b.size() ? -1 : 1;
}

bool equals_nocase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (to_lower_ascii(a[i]) != to_lower_ascii(b[i]))
            return false;
    }
    return true;
}

bool has_prefix_nocase(std::string_view text, std::string_view prefix) noexcept {
    return text.size() >= prefix.size() && equals_nocase(text.substr(0, prefix.size()), prefix);
}

bool is_valid_utf8(std::string_view text) noexcept {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t len = 0;
        // Bounds of the second byte; they exclude overlong forms, surrogates
        // and code points above U+10FFFF.
        unsigned char lo = 0x80;
        unsigned char hi = 0xBF;
        // 0xC0 and 0xC1 are left out because they only start overlong two-byte forms; they,
        // continuation bytes and 0xF5 upward fall to the else branch.
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            if (c == 0xE0)
                lo = 0xA0;
            else if (c == 0xED)
                hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0)
                lo = 0x90;
            else if (c == 0xF4)
                hi = 0x8F;
        } else {
            return false;
        }
        // A truncated sequence, such as E2 82 at the end, is rejected.
        if (n - i < len)
            return false;
        const auto second = static_cast<unsigned char>(text[i + 1]);
        if (second < lo || second > hi)
            return false;
        for (std::size_t k = 2; k < len; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += len;
    }
    return true;
}

std::size_t utf8_safe_cut(std::string_view text, std::size_t max_bytes) noexcept {
    if (text.size() <= max_bytes)
        return text.size();
    // Invalid text is cut at the raw byte limit, which may split a sequence.
    if (!is_valid_utf8(text))
        return max_bytes;
    std::size_t cut = max_bytes;
    // The byte at the cut starts the first dropped character; while it is a
    // continuation byte the character began earlier.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}

bool leading_number(std::string_view text, unsigned long long& value) noexcept {
    value = 0;
    std::size_t i = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const unsigned digit = static_cast<unsigned>(text[i] - '0');
        // On overflow the value saturates at the maximum while the remaining digits are still
        // consumed.
        if (value > (std::numeric_limits<unsigned long long>::max() - digit) / 10) {
            value = std::numeric_limits<unsigned long long>::max();
        } else {
            value = value * 10 + digit;
        }
    }
    // Returns false with value 0 when text does not start with a digit, as with "-5".
    return i > 0;
}

std::string_view skip_blanks(std::string_view s) noexcept {
    // Only spaces count as blanks; tabs are kept.
    const auto start = s.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string_view{} : s.substr(start);
}

std::vector<std::string> split_blanks(std::string_view s) {
    std::vector<std::string> out;
    while (!(s = skip_blanks(s)).empty()) {
        const auto end = s.find(' ');
        // Runs of spaces never produce empty words: "  a  b " gives "a" and "b".
        out.emplace_back(s.substr(0, end));
        s = end == std::string_view::npos ? std::string_view{} : s.substr(end);
    }
    return out;
}

std::vector<std::string> split_lines(std::string_view text, std::size_t max_bytes) {
    std::vector<std::string> out;
    while (!text.empty()) {
        const auto nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        // One trailing carriage return is dropped per line; a final newline adds no empty line,
        // but "a\n\nb" keeps an empty middle line.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        out.emplace_back(line.substr(0, utf8_safe_cut(line, max_bytes)));
    }
    return out;
}

} // namespace orlo
