/*
 * Calculates the $calc expression language over doubles. A Calculator reads tokens from its
 * remaining text one at a time, on demand. Levels 2 to 6 each handle one precedence step and hand
 * the current token down: sums, then products, then a single power, then a sign, then parentheses,
 * numbers and variables. Any level returning false fails the whole parse, but the value reached so
 * far stays in the result.
 */
#include "script/calc.h"

#include <algorithm>
#include <cmath>

#include "script/calc_number.h"
#include "script/variables.h"

namespace orlo {

namespace {

// Token classes.
constexpr int kOther = 0;     // a single character no level accepts
constexpr int kWord = 1;      // "%name" or "$..."
constexpr int kDelimiter = 2; // operators followed by a blank, "(" and ")"
constexpr int kNumber = 3;

// A longer word is still consumed whole; only the stored token is cut to this length.
constexpr std::size_t kTokenMax = 256;

bool is_operator(char c) { return c == '+' || c == '-' || c == '*' || c == '/' || c == '^'; }
bool is_number_char(char c) { return (c >= '0' && c <= '9') || c == '.'; }

class Calculator {
public:
    Calculator(const Client& c, std::string_view text) : c(c), expression(text) {}

    bool run(double& result) {
        result = 0;
        getnexttoken();
        return level2(result);
    }

private:
    // The length is clipped to the remaining text, which also turns an npos from find_first_of
    // into "the rest".
    void take(std::size_t length, int kind) {
        length = std::min(length, expression.size());
        token = expression.substr(0, std::min(length, kTokenMax));
        type = kind;
        expression.remove_prefix(length);
    }

    // "$...": to the end, a blank outside parentheses, or a ")" that no "("
    // of the word opened.
    std::size_t dollar_word_length() const {
        int depth = 0;
        std::size_t i = 0;
        for (; i < expression.size(); ++i) {
            const char ch = expression[i];
            if (ch == ' ' && depth == 0) break;
            if (ch == '(') ++depth;
            if (ch == ')' && depth-- == 0) break;
        }
        return i;
    }

    void getnexttoken() {
        while (!expression.empty() && expression.front() == ' ') expression.remove_prefix(1);
        // At the end of the text the token is empty and of class kOther, which no level accepts.
        // An expression that ends too early therefore fails.
        if (expression.empty()) return take(0, kOther);
        const char ch = expression.front();
        const char next = expression.size() > 1 ? expression[1] : ' ';
        if (ch == '$') return take(dollar_word_length(), kWord);
        // A word ends at a blank or ")", so "(%a)" yields "%a". A "%" followed by a blank is the
        // remainder operator.
        if (ch == '%' && next != ' ') return take(expression.find_first_of(" )"), kWord);
        if (ch == '%' || ch == '(' || ch == ')') return take(1, kDelimiter);
        // An operator not followed by a blank is class kOther, but is() still matches it: only
        // words and numbers are excluded.
        if (is_operator(ch)) return take(1, next == ' ' ? kDelimiter : kOther);
        if (is_number_char(ch)) {
            std::size_t n = 0;
            while (n < expression.size() && is_number_char(expression[n])) ++n;
            return take(n, kNumber);
        }
        take(1, kOther);
    }

    bool is(std::string_view text) const { return token == text && type != kWord && type != kNumber; }

    // Sums, left to right.
    bool level2(double& result) {
        if (!level3(result)) return false;
        while (is("+") || is("-")) {
            const bool add = token == "+";
            getnexttoken();
            double hold = 0;
            if (!level3(hold)) return false;
            result = add ? result + hold : result - hold;
        }
        return true;
    }

    // Products, quotients and remainders (sign of the left side), left to
    // right; a zero divisor fails.
    bool level3(double& result) {
        if (!level4(result)) return false;
        while (is("*") || is("/") || is("%")) {
            const char op = token.front();
            getnexttoken();
            double hold = 0;
            if (!level4(hold)) return false;
            if (op == '*') {
                result *= hold;
                continue;
            }
            if (hold == 0) return false;
            // std::fmod takes the sign of the left side: -7 % 3 gives -1.
            result = op == '/' ? result / hold : std::fmod(result, hold);
        }
        return true;
    }

    // One power at most: a second "^" ends the expression.
    bool level4(double& result) {
        if (!level5(result)) return false;
        // In "2 ^ 3 ^ 2" this returns 8. The second "^" matches no level, so run stops there and
        // succeeds with 8.
        if (!is("^")) return true;
        getnexttoken();
        double hold = 0;
        if (!level5(hold)) return false;
        result = std::pow(result, hold);
        return true;
    }

    // One sign.
    bool level5(double& result) {
        const bool negative = is("-");
        // A second sign is not taken: in "- - 3" level6 meets "-" and fails.
        if (negative || is("+")) getnexttoken();
        if (!level6(result)) return false;
        if (negative) result = -result;
        return true;
    }

    bool level6(double& result) {
        if (is("(")) {
            getnexttoken();
            // Empty parentheses "()" fail.
            if (is(")")) return false;
            if (!level2(result)) return false;
            if (!is(")")) return false;
            getnexttoken();
            return true;
        }
        if (type == kNumber) {
            result = read_number(token);
            getnexttoken();
            return true;
        }
        if (type == kWord) {
            // A missing variable reads as an empty text, that is 0. Any "$" word reads 0.
            result = token.front() == '%' ? read_number(getvar(c, token).value_or(std::string{})) : 0;
            getnexttoken();
            return true;
        }
        return false;
    }

    const Client& c;
    std::string_view expression; // what is left to read
    std::string token;
    int type = kOther;
};

} // namespace

CalcResult calculate(const Client& c, std::string_view expression) {
    CalcResult r;
    Calculator calc(c, expression);
    r.ok = calc.run(r.value);
    return r;
}

// Even when ok is false, the partial value is formatted; only an infinite or undefined value gives
// an empty text.
std::string calc_value(const Client& c, std::string_view expression) {
    return format_number(calculate(c, expression).value).value_or(std::string{});
}

} // namespace orlo
