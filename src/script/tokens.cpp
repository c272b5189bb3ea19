/*
 * Builds and edits the token list that the evaluator walks. tokenize cuts a line at blanks and
 * marks words starting with a letter or digit as done; refillparm stores an evaluated value back
 * into a token; extractquotesfl reads a quoted text spread over several tokens. buildline and
 * counttoks work on plain word lists and strings.
 */
#include "script/tokens.h"

namespace orlo {

bool nowork(std::string_view word) {
    if (word.empty()) return false;
    const char ch = word.front();
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
}

TokenList tokenize(std::string_view text) {
    TokenList out;
    std::size_t at = 0;
    // Runs of blanks make no empty tokens; every token after the first is spaced.
    while ((at = text.find_first_not_of(' ', at)) != std::string_view::npos) {
        const auto end = text.find(' ', at);
        Token t;
        t.text = std::string(text.substr(at, end - at));
        t.spaced = !out.empty();
        if (nowork(t.text)) t.state = TokenState::Done;
        out.push_back(std::move(t));
        at = end;
    }
    return out;
}

void refillparm(Token& token, std::string value, bool spaced) {
    token.empty = value.empty();
    // The literal "$null" keeps an empty value visible as a word; the empty flag tells it apart
    // from a real "$null" word.
    token.text = token.empty ? std::string("$null") : std::move(value);
    token.state = TokenState::Done;
    token.spaced = spaced;
}

std::string buildline(std::size_t first, const std::vector<std::string>& words, bool separator_flag) {
    constexpr std::size_t kMaxWords = 360;
    std::string out;
    // Words past index 359 are always dropped, even when first is larger.
    for (std::size_t i = first; i < words.size() && i < kMaxWords; ++i) {
        if (i != first && separator_flag) out += ' ';
        out += words[i];
    }
    return out;
}

std::size_t counttoks(std::string_view text) {
    std::size_t n = 0;
    std::size_t at = 0;
    while ((at = text.find_first_not_of(' ', at)) != std::string_view::npos) {
        ++n;
        at = text.find(' ', at);
    }
    return n;
}

bool extractquotesfl(TokenList& tokens, TokenList::iterator first, std::string& out, TokenList::iterator& last,
                     std::string& after) {
    out.clear();
    const auto open = first->text.find('"');
    if (open == std::string::npos) return false;
    std::string_view piece = std::string_view(first->text).substr(open + 1);
    // Further tokens are joined with one blank: tokens "$?=\"a" and "b\"c" give out "a b", after
    // "c", and last the second token.
    for (auto it = first;;) {
        const auto close = piece.find('"');
        if (close != std::string_view::npos) {
            out += piece.substr(0, close);
            after = std::string(piece.substr(close + 1));
            last = it;
            return true;
        }
        out += piece;
        if (++it == tokens.end()) return false;
        out += ' ';
        piece = it->text;
    }
}

} // namespace orlo
