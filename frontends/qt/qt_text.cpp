/*
 * Converts between the core's byte strings and QString, maps positions in a QString to UTF-8 byte
 * offsets and back, and turns palette indexes into QColors.
 */
#include "qt_text.h"

#include "core/text.h"
#include "display/colours.h"
#include "display/display_text.h"

namespace orlo::qt {

QString to_qstring(std::string_view bytes) {
    // Only invalid input takes the core's display conversion to UTF-8 first, so both paths hand Qt
    // UTF-8.
    if (is_valid_utf8(bytes)) return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    std::string utf8;
    append_display_utf8(utf8, bytes, false);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string to_bytes(const QString& text) { return text.toUtf8().toStdString(); }

std::size_t byte_offset(const QString& text, int pos) {
    // Counts the UTF-8 bytes of the first pos UTF-16 units; a pos past the end counts the whole
    // text.
    return static_cast<std::size_t>(text.left(pos).toUtf8().size());
}

int char_position(std::string_view utf8, std::size_t byte) {
    // Clamping keeps the fromUtf8 length inside the view.
    if (byte > utf8.size()) byte = utf8.size();
    return static_cast<int>(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(byte)).size());
}

QColor palette_colour(const Palette& palette, int index) {
    // Wraps negative indexes too: with numcolors 16, index -1 gives (-1 + 16) % 16 = 15.
    const int i = ((index % numcolors) + numcolors) % numcolors;
    const Rgb c = palette.rgb[static_cast<std::size_t>(i)];
    return QColor(c.r, c.g, c.b);
}

} // namespace orlo::qt
