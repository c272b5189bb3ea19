#pragma once
// The expression calculator behind $calc: + - * / % ^ and parentheses over
// doubles, by a recursive-descent parser with one routine per precedence
// level. Each call has its own state.
#include <string>
#include <string_view>

namespace orlo {

struct Client;

struct CalcResult {
    double value = 0; // on failure: what was computed before the failure
    bool ok = false;  // the whole expression parsed and computed
};

// Computes expression. A "%name" word reads the variable as a number
// (missing: 0); a "$" word left over from evaluation reads 0 and is never
// evaluated, so text from other users cannot run identifiers here. Text
// after a complete expression is ignored; an empty text fails with 0.
CalcResult calculate(const Client& c, std::string_view expression);

// The $calc value: the result of calculate, even a partial one, in the
// five-decimal form (7, 2.5, 0.33333). Empty when the result is infinite or
// undefined.
std::string calc_value(const Client& c, std::string_view expression);

} // namespace orlo
