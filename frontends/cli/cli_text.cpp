#include "cli_text.h"

#include <array>

#include "core/text.h"
#include "display/colours.h"
#include "display/display_text.h"
#include "display/control_codes.h"

namespace orlo::cli {

namespace {

// A Latin-1 character (below U+0100) in UTF-8.
void append_latin1(std::string& out, unsigned char cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
        return;
    }
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
}

// ANSI foreground codes for the 16 palette entries; backgrounds add 10.
constexpr std::array<int, numcolors> kAnsiColour{97, 30, 34, 32, 91, 31, 35, 33, 93, 92, 36, 96, 94, 95, 90, 37};

struct Attributes {
    bool bold = false;
    bool underline = false;
    bool reverse = false;
    int fg = 1;
    int bg = -1; // -1: the Background colour
};

// An entry the user changed, as a 24-bit colour (38 foreground, 48
// background); empty for a standard one.
std::string changed_colour(const Palette& palette, int index, int selector) {
    const auto i = static_cast<std::size_t>(index);
    const Rgb c = palette.rgb[i];
    if (c == Palette::defaults()[i]) return {};
    return ";" + std::to_string(selector) + ";2;" + std::to_string(c.r) + ";" + std::to_string(c.g) + ";" +
           std::to_string(c.b);
}

// Black text and a white background are the palette's defaults for normal
// text; on a terminal they become the terminal's own colours.
std::string sgr(const Attributes& a, const Palette& palette) {
    std::string s = "\x1b[0";
    if (a.bold) s += ";1";
    if (a.underline) s += ";4";
    if (a.reverse) s += ";7";
    const int fg = ((a.fg % numcolors) + numcolors) % numcolors;
    std::string fg_code = changed_colour(palette, fg, 38);
    s += !fg_code.empty() ? fg_code : ";" + std::to_string(fg == 1 ? 39 : kAnsiColour[static_cast<std::size_t>(fg)]);
    const int bg = a.bg < 0 ? 0 : a.bg % numcolors;
    std::string bg_code = changed_colour(palette, bg, 48);
    s += !bg_code.empty() ? bg_code : ";" + std::to_string(bg == 0 ? 49 : kAnsiColour[static_cast<std::size_t>(bg)] + 10);
    return s + "m";
}

} // namespace

std::string to_utf8(std::string_view bytes, ByteCharset fallback) {
    if (is_valid_utf8(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() * 2);
    if (fallback == ByteCharset::Cp1252)
        append_display_utf8(out, bytes, false);
    else
        for (const char ch : bytes) append_latin1(out, static_cast<unsigned char>(ch));
    return out;
}

std::string ansi_text(std::string_view text, int colour, const Palette& palette) {
    Attributes a;
    a.fg = colour;
    std::string out = sgr(a, palette);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        switch (ch) {
        case boldchar: a.bold = !a.bold; break;
        case ulinechar: a.underline = !a.underline; break;
        case revchar: a.reverse = !a.reverse; break;
        case resetchar: a = Attributes{.fg = colour}; break;
        case colchar: i += excol(text.substr(i + 1), a.fg, a.bg, colour); break;
        default: out += ch; continue;
        }
        out += sgr(a, palette);
    }
    return out + "\x1b[0m";
}

} // namespace orlo::cli
