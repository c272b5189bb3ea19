/*
 * Checks --answer KIND=ANSWER texts against a fixed table of question kinds and keeps the accepted
 * ones in a map keyed by kind, where the host looks them up when a question comes. add splits the
 * text at the first '=', finds the kind in the table, and checks the answer against that kind's
 * '|'-separated choices unless the choices are empty, which allows any text. of returns the stored
 * answer or nothing, and answer_kinds_text renders the same table for the usage text.
 */
#include "answers.h"

#include <array>

namespace orlo::cli {

namespace {

struct AnswerKind {
    std::string_view kind;
    std::string_view answers; // separated by '|'; empty: any text
    std::string_view asks;
};

// Every kind is checked and kept, whether a question of it comes up in a
// run or not, so that one command line serves a bot throughout.
constexpr std::array kKinds{
    AnswerKind{"quit", "yes|no", "quit while the client is busy (default yes)"},
    AnswerKind{"text", "", "the text typed into a text entry such as $? (default Cancel)"},
    AnswerKind{"script-warning", "yes|no", "run a loaded script's initialisation (default no)"},
    AnswerKind{"dcc-chat", "accept|cancel", "a DCC chat offer (default cancel)"},
    AnswerKind{"dcc-get", "accept|cancel", "a DCC send offer (default cancel)"},
    AnswerKind{"dcc-exists", "resume|overwrite|rename|cancel", "a DCC get of a file that exists (default cancel)"},
    AnswerKind{"certificate", "accept|cancel", "a server certificate that cannot be verified (default cancel)"},
};

// Compares whole '|'-separated entries. For the choices "yes|no" and the answer "no": the first
// piece "yes" fails, start moves past the bar, and substr(4, npos - 4) clamps to "no", which
// matches. An empty answer matches nothing here.
bool one_of(std::string_view answers, std::string_view answer) {
    for (std::size_t start = 0;;) {
        const std::size_t bar = answers.find('|', start);
        if (answers.substr(start, bar - start) == answer) return true;
        if (bar == std::string_view::npos) return false;
        start = bar + 1;
    }
}

} // namespace

std::string Answers::add(std::string_view text) {
    // The split is at the first '=', so "text=a=b" gives the answer "a=b"; an empty kind matches
    // no table entry and falls to the error at the end.
    const std::size_t eq = text.find('=');
    if (eq == std::string_view::npos) return "--answer needs KIND=ANSWER, not '" + std::string(text) + "'";
    const std::string_view kind = text.substr(0, eq);
    const std::string_view answer = text.substr(eq + 1);
    for (const AnswerKind& k : kKinds) {
        if (k.kind != kind) continue;
        if (!k.answers.empty() && !one_of(k.answers, answer))
            return "--answer " + std::string(kind) + " takes " + std::string(k.answers) + ", not '" +
                   std::string(answer) + "'";
        given.insert_or_assign(std::string(kind), std::string(answer));
        return {};
    }
    return "--answer: no question of the kind '" + std::string(kind) + "'";
}

std::optional<std::string> Answers::of(std::string_view kind) const {
    // The map's std::less<> compares the string_view directly, so no string is built for the
    // lookup.
    const auto it = given.find(kind);
    if (it == given.end()) return std::nullopt;
    return it->second;
}

std::string answer_kinds_text() {
    constexpr std::size_t kColumn = 42;
    std::string text;
    for (const AnswerKind& k : kKinds) {
        const std::string form = std::string(k.kind) + "=" + (k.answers.empty() ? "TEXT" : std::string(k.answers));
        // Pads the form to column 42, or by one space when it is that long or longer;
        // "quit=yes|no" (11 characters) gets 31 spaces, and the 41-character dcc-exists form gets
        // one.
        text += "  " + form + std::string(form.size() < kColumn ? kColumn - form.size() : 1, ' ') +
                std::string(k.asks) + "\n";
    }
    return text;
}

} // namespace orlo::cli
