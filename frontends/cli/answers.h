#pragma once
// Answers given on the command line (--answer KIND=ANSWER) to the questions
// orlo-cli otherwise answers with their default, for bots and tests.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace orlo::cli {

class Answers {
public:
    // Takes "KIND=ANSWER" (a later answer of a kind replaces an earlier
    // one); an error text when the kind or the answer is not known.
    [[nodiscard]] std::string add(std::string_view given);
    // The answer given for `kind`.
    std::optional<std::string> of(std::string_view kind) const;

private:
    std::map<std::string, std::string, std::less<>> given;
};

// Every kind with its answers, one per line, for the usage text.
std::string answer_kinds_text();

} // namespace orlo::cli
