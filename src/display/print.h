#pragma once
// Text output into windows: Print and its wrappers.
#include <string>
#include <string_view>

namespace orlo {

struct Client;
struct WindowRecord;

// Palette indexes of the most used colour classes (refreshed whenever the
// colour classes change).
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

// Settings a caller sets just before Print; Print restores the defaults.
struct PrintState {
    int tab = 0;
    int mw = kDefaultWrapChars;
    int DoHL = 0;
    int stamp = 0;
    int beep = 0;
    int lmn = 0;        // number of the last printed text, 1..5000
    std::string SP;     // separator line; empty = none
};

// Prints `text` into `window` in palette colour `colour`. A null window or an
// empty text prints nothing.
void Print(Client& c, WindowRecord* window, std::string_view text, int colour);
// The separator line, unless it is empty or already the window's last line.
void PrintSP(Client& c, WindowRecord* window, int colour);
// In the status window: separator, text, separator; elsewhere Print.
void Pp(Client& c, WindowRecord* window, std::string_view text, int colour);

} // namespace orlo
