/*
 * Reads, tests and formats the numbers that scripts use, without depending on the locale.
 * std::from_chars and std::to_chars do the conversions, with C-style sign handling and
 * trailing-zero trimming around them.
 */
#include "script/calc_number.h"

#include <charconv>
#include <cmath>

namespace orlo {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

} // namespace

// "+.5" and "3." pass; ".", "", "1.2.3" and "1e5" fail.
bool isfloat(std::string_view text) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    bool digit = false;
    bool point = false;
    for (char c : text) {
        if (is_digit(c)) {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

// " -2.5abc" gives -2.5. An out-of-range value makes from_chars report an error, which gives 0.
double read_number(std::string_view text) {
    const auto start = text.find_first_not_of(" \t\n\v\f\r");
    if (start == std::string_view::npos) return 0;
    text.remove_prefix(start);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars would take a second sign; atof does not.
    if (text.empty() || text.front() == '+' || text.front() == '-') return 0;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    if (error != std::errc{}) return 0;
    return negative ? -value : value;
}

std::optional<std::string> format_number(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    // A double has at most 309 integer digits.
    char buffer[400];
    // Rounds to five decimals, so 1/3 becomes "0.33333" and 7 becomes "7.00000" before trimming.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 5);
    if (error != std::errc{}) return std::nullopt;
    std::string text(buffer, end);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    // A tiny negative such as -0.000001 prints as "-0.00000" and trims to "-0", so it is
    // normalised to "0".
    if (text == "-0") text = "0";
    return text;
}

} // namespace orlo
