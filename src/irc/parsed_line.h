#pragma once
// A server line cut into tokens in place. Each parse owns its own; handlers
// get it as an argument, so a line parsed while another is being handled
// (a script run by an event, a nested receive) leaves the outer one intact.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace orlo {

// 680-character lines give at most 341 tokens; longer input keeps the rest of
// the line in the last token rather than overrunning the array.
inline constexpr std::size_t kMaxTokens = 360;

struct ParsedLine {
    std::string buffer;                       // the line; blanks and "!" become NULs
    std::array<const char*, kMaxTokens> tk{}; // tokens; the one after the last is null
    const char* userhost = nullptr;           // sender's user@host, null without "!"
    int trailing = 0;                         // index of the trailing parameter, 0 = none
    bool prefixed = false;                    // the line began with ":"

    // Owned texts that rewritten prefix-less lines point tk at, so the tokens
    // stay valid whatever the handler changes in the settings.
    std::string rewritten_sender;
    std::string rewritten_target;

    // Token i as text; "" for a null token or an index past the end.
    const char* token(std::size_t i) const {
        for (std::size_t k = 0; k <= i && k < kMaxTokens; ++k)
            if (tk[k] == nullptr) return "";
        return i < kMaxTokens ? tk[i] : "";
    }

    // The sender (token 0) and its user@host ("" without one).
    std::string_view sender() const { return token(0); }
    bool has_address() const { return userhost != nullptr; }
    std::string_view address() const { return userhost != nullptr ? userhost : ""; }
    // Parameter i, counted after the command word (token i + 2); "" past the end.
    std::string_view param(std::size_t i) const { return token(i + 2); }
    // The number of parameters.
    std::size_t param_count() const;
    // Parameter i as the token itself (null-terminated), null past the end.
    const char* param_at(std::size_t i) const { return i < param_count() ? tk[i + 2] : nullptr; }
    // Tokens from `first` joined by single blanks, up to the first null or
    // empty token; "" for a negative first.
    std::string words_from(int first) const;
};

// Takes the line into p.buffer and cuts it into p.tk: token 0 after a leading
// ":", a token per blank (two blanks give an empty token), and a token that
// begins with ":" runs to the end of the line without its colon. Sets
// trailing and prefixed; leaves userhost null. Never copies a token.
void tokenise(ParsedLine& p, std::string line);

} // namespace orlo
