// Comparing values, counting parentheses and cutting one comparison off a
// condition.
#include <cmath>
#include <optional>

#include "core/text.h"
#include "script/calc_number.h"
#include "script/conditions.h"

namespace orlo {

namespace {

// Only the exact tokens "&&" and "||" end a comparison; a token such as "a&&b" does not.
bool is_connective(std::string_view token) { return token == "&&" || token == "||"; }

// Index of the token whose ")" closes the "(" that tokens[from] begins with.
std::optional<std::size_t> closing_token(const std::vector<std::string>& tokens, std::size_t from) {
    // The depth carries over from token to token, so the result is the first token where every "("
    // opened so far has been closed. For {"((a", "b)", "c)"} the depths are 2, 1, 0, giving index
    // 2; if the depth is still above zero after the last token, there is no closing token.
    int depth = 0;
    for (std::size_t i = from; i < tokens.size(); ++i) {
        depth = countparens(tokens[i], depth);
        if (depth <= 0) return i;
    }
    return std::nullopt;
}

} // namespace

// Returns 0 for less, 1 for equal and 2 for greater, comparing as numbers when both sides parse as
// numbers and as case-insensitive text otherwise. Mode 1 instead asks whether right is a whole
// multiple of left: compare("3", "12", 1) gives fmod(12, 3) = 0, so 1; a non-numeric side gives 0.
int compare(std::string_view left, std::string_view right, int mode) {
    const bool numbers = isfloat(left) && isfloat(right);
    if (mode == 1) {
        if (!numbers) return 0;
        return std::fmod(read_number(right), read_number(left)) == 0 ? 1 : 0;
    }
    if (numbers) {
        const double l = read_number(left);
        const double r = read_number(right);
        return l < r ? 0 : l == r ? 1 : 2;
    }
    const int order = compare_nocase(left, right);
    return order < 0 ? 0 : order == 0 ? 1 : 2;
}

int countparens(std::string_view text, int depth) {
    // A comment line adds nothing to the count.
    if (is_comment_line(text)) return depth;
    for (char ch : text) {
        // The depth can go below zero when there are more ")" than "(".
        if (ch == '(') ++depth;
        if (ch == ')') --depth;
    }
    return depth;
}

Comparison getnextcomparison(std::vector<std::string>& tokens) {
    Comparison out;
    std::size_t limit = tokens.size(); // the closing token of the parentheses
    // Each round peels one enclosing pair of parentheses off the front, so nested groups such as
    // "((a == b))" are stripped layer by layer.
    while (!tokens.empty() && !tokens.front().empty() && tokens.front().front() == '(') {
        auto close = closing_token(tokens, 0);
        // Stops peeling when the group does not close within the remaining tokens.
        if (!close || tokens[*close].find(')') == std::string::npos) break;
        out.parenthesised = true;
        std::string& last = tokens[*close];
        // The last ")" in the closing token is the one that matches the "(" taken off the front
        // token.
        last.erase(last.rfind(')'), 1);
        tokens.front().erase(0, 1);
        // A bare "(" or ")" leaves nothing to compare.
        if (last.empty() && *close > 0) {
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(*close));
            --*close;
        }
        if (tokens.front().empty()) {
            tokens.erase(tokens.begin());
            // For {"(", ")"} the ")" token is erased first, leaving close at 0, and then the "("
            // token; limit 0 leaves the comparison empty.
            if (*close == 0) {
                limit = 0;
                break;
            }
            --*close;
        }
        // The comparison may not reach past the group's closing token, so tokens after the group
        // stay for the caller.
        limit = *close + 1;
    }
    std::size_t end = 0;
    while (end < tokens.size() && end < limit && tokens[end] != "{" && !is_connective(tokens[end])) ++end;
    out.tokens.assign(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(end));
    tokens.erase(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(end));
    return out;
}

} // namespace orlo
