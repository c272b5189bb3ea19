/*
 * Reads and writes comma-separated lines of decimal integers. nextval walks a PackedCursor field
 * by field, and leading_number converts each field, saturating instead of overflowing; pack_values
 * joins numbers back into a line.
 */
#include "config/packed_line.h"

#include <limits>

namespace orlo {

long long leading_number(std::string_view text) noexcept {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                               text[i] == '\v' || text[i] == '\f'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    constexpr long long max = std::numeric_limits<long long>::max();
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        // Checks before multiplying, so value * 10 + digit can never pass the long long maximum; a
        // negative number saturates to the minimum instead.
        if (value > (max - digit) / 10) return negative ? std::numeric_limits<long long>::min() : max;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

long long nextval(PackedCursor& cursor, long long def) noexcept {
    if (cursor.ended || cursor.rest.empty()) return def;
    const auto comma = cursor.rest.find(',');
    const std::string_view field = cursor.rest.substr(0, comma);
    // An empty field returns def without advancing, so later calls see the same empty field and
    // also return their defaults.
    if (field.empty()) return def;
    if (comma == std::string_view::npos) {
        cursor.ended = true;
        cursor.rest = {};
    } else {
        cursor.rest.remove_prefix(comma + 1);
    }
    return leading_number(field);
}

std::string pack_values(const std::vector<long long>& values) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(values[i]);
    }
    return out;
}

} // namespace orlo
