// The condition test as the dispatcher calls it.
#include "script/conditions.h"
#include "script/evaluator.h"

namespace orlo {

ConditionOutcome if_condition(Client& c, CommandRun& run, std::string_view text) {
    return test_condition(c, text, [&](std::vector<std::string>& words) { return evaluate_words(c, run, words); });
}

} // namespace orlo
