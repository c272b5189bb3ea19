#pragma once
// Packed integer lines: decimal numbers separated by commas, one setting per
// field ("0,1,0,200,...").
#include <string>
#include <string_view>
#include <vector>

namespace orlo {

// Leading-digits decimal conversion: optional blanks and sign, then digits;
// anything else ends the number, so text that is not a number gives 0.
// Saturates at the range of long long.
long long leading_number(std::string_view text) noexcept;

// Cursor over a packed line. `ended` stands for the null cursor.
struct PackedCursor {
    // The cursor points into text, which must outlive it.
    explicit PackedCursor(std::string_view text) : rest(text) {}
    std::string_view rest;
    bool ended = false;
};

// The next field, or def when the line has ended. An empty field yields def
// and leaves the cursor on it, so it and every later field of the line take
// their defaults.
long long nextval(PackedCursor& cursor, long long def) noexcept;

std::string pack_values(const std::vector<long long>& values);

} // namespace orlo
