#pragma once
// Numbers as scripts write and read them: the number test of conditions and
// /set, the C-style prefix reading of a value, and the five-decimal form of
// computed results. None of these depend on the locale.
#include <optional>
#include <string>
#include <string_view>

namespace orlo {

// An optional sign, then digits with at most one "." among them (at least
// one digit).
bool isfloat(std::string_view text);

// The number at the start of text, as the C library's atof reads it
// (leading blanks, a sign, digits, a fraction, an exponent); 0 when there is
// none, or when it is out of a double's range.
double read_number(std::string_view text);

// "%0.5f" with trailing "0" characters and then a trailing "." removed:
// 3 for three, 2.5, 0.33333. Nothing for an infinite or undefined value.
std::optional<std::string> format_number(double value);

} // namespace orlo
