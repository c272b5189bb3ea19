#pragma once
// Text forms of orlo-cli's output: bytes to UTF-8, and control codes to
// ANSI terminal attributes.
#include <string>
#include <string_view>

namespace orlo {
struct Palette;
}

namespace orlo::cli {

enum class ByteCharset { Latin1, Cp1252 };

// Text that is valid UTF-8 is returned as it is; otherwise every byte is
// taken as one character of `fallback` and encoded in UTF-8.
std::string to_utf8(std::string_view bytes, ByteCharset fallback);

// The text with its control codes turned into ANSI attributes (SGR),
// starting in palette colour `colour` and ending with a reset. Palette
// entries changed from the standard ones ([rgb]) are sent as 24-bit colours.
std::string ansi_text(std::string_view text, int colour, const Palette& palette);

} // namespace orlo::cli
