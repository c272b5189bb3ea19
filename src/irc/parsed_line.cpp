#include "irc/parsed_line.h"

#include <utility>

namespace orlo {

std::size_t ParsedLine::param_count() const {
    if (tk[0] == nullptr || tk[1] == nullptr) return 0;
    std::size_t n = 0;
    while (n + 2 < kMaxTokens && tk[n + 2] != nullptr) ++n;
    return n;
}

std::string ParsedLine::words_from(int first) const {
    std::string text;
    if (first < 0) return text;
    for (auto i = static_cast<std::size_t>(first); i < kMaxTokens && tk[i] != nullptr && *tk[i] != '\0'; ++i) {
        if (i != static_cast<std::size_t>(first)) text += ' ';
        text += tk[i];
    }
    return text;
}

void tokenise(ParsedLine& p, std::string line) {
    p.buffer = std::move(line);
    p.userhost = nullptr;
    p.trailing = 0;

    // data()[size()] is the string's own NUL, so a blank at the very end
    // starts an empty last token that is still terminated.
    char* pos = p.buffer.data();
    char* const end = pos + p.buffer.size();
    p.prefixed = pos != end && *pos == ':';
    if (p.prefixed) ++pos;

    std::size_t n = 0;
    p.tk[n++] = pos;
    for (; pos != end; ++pos) {
        if (*pos != ' ') continue;
        // One slot stays for the null that ends the array; a full array
        // leaves the rest of the line, blanks included, in the last token.
        if (n == kMaxTokens - 1) break;
        *pos = '\0';
        char* next = pos + 1;
        if (*next == ':') {
            p.tk[n] = next + 1;
            p.trailing = static_cast<int>(n);
            ++n;
            break;
        }
        p.tk[n++] = next;
    }
    p.tk[n] = nullptr;
}

} // namespace orlo
