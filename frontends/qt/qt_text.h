#pragma once
// Conversions between the core's byte strings and Qt's strings and colours.
#include <QColor>
#include <QString>
#include <cstddef>
#include <string>
#include <string_view>

namespace orlo {
struct Palette;
}

namespace orlo::qt {

// Valid UTF-8 is read as UTF-8, anything else byte by byte as Windows-1252,
// as the core displays it.
QString to_qstring(std::string_view bytes);
// What the user typed, as UTF-8 bytes.
std::string to_bytes(const QString& text);

// Byte offset in to_bytes(text) of the character at `pos`, and back.
std::size_t byte_offset(const QString& text, int pos);
int char_position(std::string_view utf8, std::size_t byte);

// Palette entry `index` (taken modulo the palette size).
QColor palette_colour(const Palette& palette, int index);

} // namespace orlo::qt
