#pragma once
// The server line being handled, cut into tokens in place. Valid until the
// next line is parsed; a handler that may cause another parse copies first.
#include <array>
#include <cstddef>
#include <string>

namespace orlo {

struct WindowRecord;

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
};

// Takes the line into p.buffer and cuts it into p.tk: token 0 after a leading
// ":", a token per blank (two blanks give an empty token), and a token that
// begins with ":" runs to the end of the line without its colon. Sets
// trailing and prefixed; leaves userhost null. Never copies a token.
void tokenise(ParsedLine& p, std::string line);

// Output state of the line being handled; reset for every line.
struct LineOutput {
    std::string msg;          // text the handler builds its output in
    int suc = 0;              // colour printinfo uses
    WindowRecord* currwin = nullptr;
    int BBlank = 0;
    int ABlank = 0;
    std::string targisop;
};

} // namespace orlo
