#pragma once
// Text output into windows: Print and its wrappers.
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

// Settings a caller sets just before Print; Print restores the defaults.
struct PrintState {
    int tab = 0;        // continuation indent in blanks, at most 25
    int mw = kDefaultWrapChars; // > 0 wrap at that many characters, else by width
    int DoHL = 0;       // test against the highlight words (a message text)
    // With DoHL, a message from someone else: the user's nick, looked for as
    // a word in the text from `hl_body` on (past the sender's name).
    std::string hl_nick;
    std::size_t hl_body = 0;
    int stamp = 0;      // the text may carry a timestamp
    int beep = 0;       // 1 beep per the window's choice; 2 arrived while scrolled back
    int lmn = 0;        // number of the last printed text, 1..5000

    // Highlight words (`szhl`): lower case, blanks removed, built from the
    // option text they were made of.
    std::vector<std::string> szhl;
    std::string szhl_source;
    bool szhl_built = false;
    int fupdate_count = 0;           // prints since the last paint with fast update
    bool beep_timer_running = false; // the frame's beep pacing timer runs
};

// Prints `text` into `window` in palette colour `colour`. A null window or an
// empty text prints nothing.
void Print(Client& c, WindowRecord* window, std::string_view text, int colour);
// The separator line, unless it is empty or already the window's last line.
void PrintSP(Client& c, WindowRecord* window, int colour);
// In the status window: separator, text, separator; elsewhere Print.
void Pp(Client& c, WindowRecord* window, std::string_view text, int colour);

// The highlight word list of the comma-separated option text.
std::vector<std::string> build_highlight_words(std::string_view option);

// Whether `text` holds `nick` as a word, ignoring ASCII case: not inside a
// longer nick ("bob" is in "bob: hi" and "@bob", not in "bobby").
bool holds_nick(std::string_view text, std::string_view nick);

} // namespace orlo
