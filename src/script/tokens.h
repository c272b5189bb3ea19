#pragma once
// A command line cut into tokens that carry their evaluation state.
#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <vector>

namespace orlo {

enum class TokenState : unsigned char {
    Pending, // still to evaluate
    Done,
    Joining, // a "$+" waiting for its neighbours
};

struct Token {
    std::string text;
    TokenState state = TokenState::Pending;
    bool spaced = true; // written with a blank before it when the line is joined
    bool empty = false; // the value was empty (text reads "$null")
    // Identifier tokens: how many argument tokens follow, and whether they
    // were parsed already.
    int group = 0;
    bool args_parsed = false;
    std::string property; // after ")." of the argument list
};

using TokenList = std::list<Token>;

// Whether a word is literal at once (starts with a letter or digit).
bool nowork(std::string_view word);

// The words of text (cut at runs of blanks), literal words already done.
TokenList tokenize(std::string_view text);

// Stores a value into a token: empty becomes "$null" with the empty flag.
void refillparm(Token& token, std::string value, bool spaced);

// Words first.. joined with single blanks (separator_flag false) or
// nothing between them, at most 360 words.
std::string buildline(std::size_t first, const std::vector<std::string>& words, bool separator_flag = true);

// Number of blank-separated words.
std::size_t counttoks(std::string_view text);

// A double-quoted text starting in `first` (at its first '"'), which may
// run over the following tokens. On success `out` holds the text between
// the quotes and `last` the token holding the closing quote; `after` what
// follows that quote in it.
bool extractquotesfl(TokenList& tokens, TokenList::iterator first, std::string& out,
                     TokenList::iterator& last, std::string& after);

} // namespace orlo
