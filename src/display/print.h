#pragma once
// Text output into windows: Print and its wrappers.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orlo {

struct Client;
struct WindowRecord;

// Palette indexes of the most used colour classes (refreshed by setgccvals
// whenever the colour classes change).
struct ColourIndexes {
    int BACKGROUND = 0;
    int ACTION = 6;
    int CTCP = 4;
    int HIGHLIGHT = 5;
    int NORMAL = 1;
    int INFO = 2;
    int INFO2 = 3;
    int OTHER = 6;
    int OWN = 1;
    int LBOXTEXT = 1;
    int LBOX = 0;
};

inline constexpr int kDefaultWrapChars = 85;
inline constexpr int kMaxIndent = 25;
inline constexpr int kMaxPrintNumber = 5000;
inline constexpr std::size_t kMaxSeparator = 30;
inline constexpr int kFastUpdateEvery = 6;

// How one text is printed. The defaults are those of a plain line; a
// caller names only what differs: Print(c, w, text, colour, {.tab = 3}).
struct PrintStyle {
    int tab = 0;                // continuation indent in blanks, at most 25
    int mw = kDefaultWrapChars; // > 0 wrap at that many characters, else by width
    int beep = 0;               // 1 beep per the window's choice on arrival
    bool stamp = false;         // the text may carry a timestamp
    // A message text: tested against the highlight words and, when hl_nick
    // is set (a message from someone else), for the user's nick as a word in
    // the text from `hl_body` on (past the sender's name).
    bool DoHL = false;
    std::string hl_nick{};
    std::size_t hl_body = 0;
    // In the status window: a separator line before and after the text
    // (both even when the text is empty, one where they meet).
    bool BBlank = false;
    bool ABlank = false;
};

// What printing keeps per client between texts.
struct PrintState {
    int lmn = 0; // number of the last printed text, 1..5000

    // Highlight words (`szhl`): lower case, blanks removed, built from the
    // option text they were made of.
    std::vector<std::string> szhl;
    std::string szhl_source;
    bool szhl_built = false;
    int fupdate_count = 0;           // prints since the last paint with fast update
    bool beep_timer_running = false; // the frame's beep pacing timer runs
};

// Prints `text` into `window` in palette colour `colour`, styled by `style`.
// A null window prints nothing, an empty text nothing but the separators
// its style asks for.
void Print(Client& c, WindowRecord* window, std::string_view text, int colour, const PrintStyle& style);
// A plain line.
void Print(Client& c, WindowRecord* window, std::string_view text, int colour);
// The separator line, unless it is empty or already the window's last line.
void PrintSP(Client& c, WindowRecord* window, int colour);
// Print framed by separators in the status window (`BBlank`, `ABlank`).
void Pp(Client& c, WindowRecord* window, std::string_view text, int colour, PrintStyle style = {});

// The highlight word list of the comma-separated option text.
std::vector<std::string> build_highlight_words(std::string_view option);

// Whether `text` holds `nick` as a word, ignoring ASCII case: not inside a
// longer nick ("bob" is in "bob: hi" and "@bob", not in "bobby").
bool holds_nick(std::string_view text, std::string_view nick);

} // namespace orlo
