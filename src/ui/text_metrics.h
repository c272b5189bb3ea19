#pragma once
// Text measurement the core asks of a front end. Units are the front end's
// own ("pixels" on the desktop, character cells in a terminal); the core only
// compares and adds them, and compares them with the text-area sizes the
// front end reports for each window (window_sized).
#include <cstddef>
#include <string>
#include <string_view>

namespace orlo {

struct WindowRecord;

struct FontMetrics {
    int charwidth = 1;  // average character width; stored in display lines
    int lineheight = 1; // height of one text line
    int overhang = 0;   // subtracted from every measured character or run
};

// A font as stored: its face and size (negative: pixels; above 100 the
// weight in hundreds, 712 = weight 700 at 12).
struct FontChoice {
    std::string face;
    int size = -12;
};

class TextMetrics {
public:
    virtual ~TextMetrics() = default;

    // Metrics of the window's font (its `fontname` and `fontsize`: "FixedSys"
    // or a face that is missing means the system's fixed-width font; a
    // negative size is pixels; a size above 100 carries the weight in
    // hundreds, 712 = weight 700 at 12 pixels).
    virtual FontMetrics font_metrics(const WindowRecord&) { return {}; }

    // Width of one character (a Unicode code point) in the window's font,
    // normal or bold weight. The default is one cell per character.
    virtual int char_width(const WindowRecord&, char32_t /*ch*/, bool /*bold*/) { return 1; }

    // The most char_width gives for any character in either weight, or 0
    // when that is not known. Wrapping measures no text that would fit even
    // if every byte of it were that wide.
    virtual int widest_char(const WindowRecord&) { return 0; }

    // Width of a run of UTF-8 text without control codes. The default sums
    // char_width over the run's code points.
    virtual int text_width(const WindowRecord& w, std::string_view utf8, bool bold) {
        int width = 0;
        for (std::size_t i = 0; i < utf8.size();) {
            const auto lead = static_cast<unsigned char>(utf8[i]);
            const std::size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            char32_t ch = len == 1 ? lead : lead & (0x7F >> len);
            for (std::size_t k = 1; k < len && i + k < utf8.size(); ++k)
                ch = (ch << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
            width += char_width(w, ch, bold);
            i += len;
        }
        return width;
    }

    // Width of the vertical scroll bar beside each text area.
    virtual int scrollbar_width() { return 0; }
};

} // namespace orlo
