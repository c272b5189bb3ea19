#pragma once
// In-line control codes of displayed text: bold, colour, plain, reverse,
// underline.
#include <cstddef>
#include <string>
#include <string_view>

namespace orlo {

inline constexpr char boldchar = 0x02;
inline constexpr char colchar = 0x03;
inline constexpr char resetchar = 0x0F;
inline constexpr char revchar = 0x16;
inline constexpr char ulinechar = 0x1F;

// A control character the painting walk does not interpret (italic,
// strike-through, monospace, hex colour and the rest of C0, and DEL): it is
// never drawn and takes no width.
constexpr bool is_uninterpreted_control(char32_t ch) {
    return (ch < 0x20 || ch == 0x7F) && ch != static_cast<char32_t>(boldchar) &&
           ch != static_cast<char32_t>(colchar) && ch != static_cast<char32_t>(resetchar) &&
           ch != static_cast<char32_t>(revchar) && ch != static_cast<char32_t>(ulinechar);
}

// Parses the colour pair that follows a colour code. `text` starts just
// after the 0x03. One or two digits give the foreground; then, only when a
// ',' and a digit follow, one or two digits give the background. Numbers are
// taken modulo the palette size. Without a digit the foreground becomes
// `default_fg` and the background -1 (the Background colour); without a
// background part `bg` is left as it is. Returns the bytes consumed.
std::size_t excol(std::string_view text, int& fg, int& bg, int default_fg);

// Bits of the stripchars mask.
enum : int { kStripBold = 1, kStripUnderline = 2, kStripReverse = 4, kStripColour = 8, kStripAll = 15 };

// Removes the codes the mask names (colour with its digits); the plain code
// only with the full mask 15.
void stripchars(std::string& text, int mask);
// The same, appending what is left of `text` to `out`.
void append_stripped(std::string& out, std::string_view text, int mask);

} // namespace orlo
