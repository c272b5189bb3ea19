#pragma once
// The server line being handled, cut into tokens in place. Valid until the
// next line is parsed; a handler that may cause another parse copies first.
#include <array>
#include <cstddef>
#include <string>

namespace orlo {

struct WindowRecord;

inline constexpr std::size_t kMaxTokens = 360;

struct ParsedLine {
    std::string buffer;                       // the line; blanks and "!" become NULs
    std::array<const char*, kMaxTokens> tk{}; // tokens; the one after the last is null
    const char* userhost = nullptr;           // sender's user@host, null without "!"
    int trailing = 0;                         // index of the trailing parameter, 0 = none

    // Token i as text; "" for a null token or an index past the end.
    const char* token(std::size_t i) const {
        for (std::size_t k = 0; k <= i && k < kMaxTokens; ++k)
            if (tk[k] == nullptr) return "";
        return i < kMaxTokens ? tk[i] : "";
    }
};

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
