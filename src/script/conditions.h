#pragma once
// The condition language of if/elseif: comparisons of two operands by an
// operator (or one operand tested for truth), cut from the command one at a
// time and chained with && and || strictly from left to right.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "script/script_hooks.h"

namespace orlo {

struct Client;
struct CommandRun;

// Mode 0: 0 when left is less than right, 1 equal, 2 greater; numbers
// compare as numbers, other texts byte by byte ignoring ASCII case. Mode 1:
// 1 when both are numbers and right is a whole multiple of left, else 0.
int compare(std::string_view left, std::string_view right, int mode);

// depth + 1 for every "(" and - 1 for every ")"; comment lines count
// nothing.
int countparens(std::string_view text, int depth);

// The first comparison, taken off the front of tokens: the inside of its
// parentheses, or up to "{", "&&", "||" or the end without them.
struct Comparison {
    std::vector<std::string> tokens;
    bool parenthesised = false;
};
Comparison getnextcomparison(std::vector<std::string>& tokens);

// Results of evaluateif.
inline constexpr int kIfFalse = 0;
inline constexpr int kIfTrue = 1;
inline constexpr int kIfInvalid = -1; // a missing operand or a bare "!"
inline constexpr int kIfUnknown = -2; // an operator no one knows

// Tests one evaluated comparison (left, operator, right). `consumed` gets
// how many of the tokens it used; `op` the operator token as written.
int evaluateif(Client& c, const std::vector<std::string>& tokens, std::size_t& consumed, std::string& op);

// Evaluates the identifiers and variables of a cut comparison in place;
// false stops the command (the reason was reported).
using EvaluateComparison = std::function<bool(std::vector<std::string>& words)>;

// The condition at the start of text and the command after it. Operands
// are evaluated only in the comparisons that are tested; the command keeps
// its words unevaluated.
ConditionOutcome test_condition(Client& c, std::string_view text, const EvaluateComparison& evaluate);

// The dispatcher's condition hook (ScriptHooks::condition): test_condition
// with the operands evaluated within the run.
ConditionOutcome if_condition(Client& c, CommandRun& run, std::string_view text);

} // namespace orlo
