// A whole condition: comparisons chained with && and ||, left to right,
// with the comparisons that cannot change the result skipped unevaluated.
#include <algorithm>

#include "core/text.h"
#include "script/conditions.h"

namespace orlo {

namespace {

using Tokens = std::vector<std::string>;

std::string join(const Tokens& tokens) {
    std::string out;
    for (const auto& t : tokens) {
        if (!out.empty()) out += ' ';
        out += t;
    }
    return out;
}

class Chain {
public:
    Chain(Client& c, const EvaluateComparison& evaluate, std::string_view text)
        : c(c), evaluate(evaluate), tokens(split_blanks(text)) {}

    ConditionOutcome run();

private:
    bool test_next(ConditionOutcome& failure);
    void skip_next(std::string_view stop);

    Client& c;
    const EvaluateComparison& evaluate;
    Tokens tokens;
    bool value = false;
};

// Cuts the next comparison, evaluates what it tests and tests it; the
// tokens it did not use go back in front of the rest. Without parentheses
// only the first three words can be operands: the words after them are the
// command, left unevaluated.
bool Chain::test_next(ConditionOutcome& failure) {
    const Comparison cut = getnextcomparison(tokens);
    const std::size_t operands = cut.parenthesised ? cut.tokens.size() : std::min<std::size_t>(3, cut.tokens.size());
    Tokens words(cut.tokens.begin(), cut.tokens.begin() + static_cast<std::ptrdiff_t>(operands));
    if (!evaluate(words)) {
        failure.kind = ConditionOutcome::Stopped;
        return false;
    }
    std::size_t used = 0;
    const int result = evaluateif(c, words, used, failure.op);
    if (result == kIfInvalid || result == kIfUnknown) {
        failure.kind = result == kIfInvalid ? ConditionOutcome::InvalidFormat : ConditionOutcome::UnknownOperator;
        return false;
    }
    value = result == kIfTrue;
    // Unused words as written, unless evaluation changed how many there are.
    Tokens left;
    if (words.size() == operands) {
        left.assign(cut.tokens.begin() + static_cast<std::ptrdiff_t>(std::min(used, operands)), cut.tokens.end());
    } else {
        left.assign(words.begin() + static_cast<std::ptrdiff_t>(std::min(used, words.size())), words.end());
        left.insert(left.end(), cut.tokens.begin() + static_cast<std::ptrdiff_t>(operands), cut.tokens.end());
    }
    tokens.insert(tokens.begin(), left.begin(), left.end());
    return true;
}

// Drops the next comparison: through its parenthesised group, or up to
// "{" or the other connective.
void Chain::skip_next(std::string_view stop) {
    while (!tokens.empty() && tokens.front() != "{" && tokens.front() != stop) {
        const bool group = !tokens.front().empty() && tokens.front().front() == '(';
        if (!group) {
            tokens.erase(tokens.begin());
            continue;
        }
        int depth = 0;
        std::size_t end = 0;
        while (end < tokens.size() && (depth = countparens(tokens[end], depth)) > 0) ++end;
        tokens.erase(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(std::min(end + 1, tokens.size())));
        return;
    }
}

ConditionOutcome Chain::run() {
    ConditionOutcome out;
    if (!test_next(out)) return out;
    while (!tokens.empty() && (tokens.front() == "&&" || tokens.front() == "||")) {
        const bool conjunction = tokens.front() == "&&";
        tokens.erase(tokens.begin());
        // && on true and || on false depend on the next comparison.
        if (value == conjunction) {
            if (!test_next(out)) return out;
            continue;
        }
        skip_next(conjunction ? "||" : "&&");
        if (tokens.empty() && value) {
            out.kind = ConditionOutcome::Ambiguous;
            return out;
        }
    }
    out.kind = value ? ConditionOutcome::True : ConditionOutcome::False;
    out.command = join(tokens);
    return out;
}

} // namespace

ConditionOutcome test_condition(Client& c, std::string_view text, const EvaluateComparison& evaluate) {
    return Chain(c, evaluate, text).run();
}

} // namespace orlo
