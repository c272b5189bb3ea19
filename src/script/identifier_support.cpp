/*
 * Implements the shared helpers. They cover exact argument checks, number readers built on
 * leading_number, which saturate rather than overflow, case-blind search and comparison, and cuts
 * that respect UTF-8.
 */
#include "script/identifier_support.h"

#include <limits>

#include "core/text.h"

namespace orlo {

namespace {

bool digit(char ch) { return ch >= '0' && ch <= '9'; }

} // namespace

IdentifierResult id_truth(bool value) { return id_value(value ? "$true" : "$false"); }

bool args_present(const IdentifierCall& call, std::size_t count) {
    // The count must match exactly, and a single null argument fails the whole check.
    if (call.args.size() != count) return false;
    for (const std::string& arg : call.args)
        if (is_null_arg(arg)) return false;
    return true;
}

unsigned long long read_digits(std::string_view text) {
    unsigned long long value = 0;
    (void)leading_number(text, value);
    return value;
}

std::optional<unsigned long long> read_digits_held(std::string_view text) {
    const unsigned long long value = read_digits(text);
    // The largest value is taken as saturation, so even that exact number written out reads as
    // nothing.
    if (value == std::numeric_limits<unsigned long long>::max()) return std::nullopt;
    return value;
}

std::optional<unsigned long long> read_index(std::string_view text) {
    // Only a leading '-' is rejected; any other text goes to read_digits and may read as 0.
    if (!text.empty() && text.front() == '-') return std::nullopt;
    return read_digits(text);
}

long long read_integer(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    constexpr auto kMax = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    const unsigned long long magnitude = read_digits(text);
    // The magnitude is clamped to the largest long long, so a large negative input gives -max, not
    // the minimum.
    const long long value = magnitude > kMax ? std::numeric_limits<long long>::max()
                                             : static_cast<long long>(magnitude);
    return negative ? -value : value;
}

bool is_number(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    // A lone "-" is not a number, while "-5x" is, because only the first character after the sign
    // is checked.
    return !text.empty() && digit(text.front());
}

std::size_t find_nocase(std::string_view text, std::string_view sub, std::size_t from) {
    if (sub.empty() || sub.size() > text.size()) return std::string_view::npos;
    // When from is past the point where sub can still fit, the loop does not run and npos is
    // returned.
    for (std::size_t at = from; at + sub.size() <= text.size(); ++at)
        if (equals_nocase(text.substr(at, sub.size()), sub)) return at;
    return std::string_view::npos;
}

std::string cut_to(std::string_view text, std::size_t max) {
    // utf8_safe_cut gives the byte count to keep, which is at most max.
    return std::string(text.substr(0, utf8_safe_cut(text, max)));
}

bool property_is(const IdentifierCall& call, std::string_view name) {
    return equals_nocase(call.property, name);
}

} // namespace orlo
