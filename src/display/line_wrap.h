#pragma once
// Cuts one printed text into display-line pieces: by characters (a
// positive wrap limit) or by measured width, breaking at the last blank that
// fits, and inside a word only when it is longer than the line.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orlo {

class TextMetrics;
struct WindowRecord;

inline constexpr int kMinPixelWrap = 10; // characters, whatever the width
inline constexpr int kPixelWrapStartX = 2;

// A continuation piece without the blanks (at most `indent`) that lead it.
std::string_view without_indent(std::string_view piece, std::size_t indent);

class LineWrapper {
public:
    // `first_prefix` (a timestamp) leads the first piece; `tab` blanks
    // (at most 25) lead every later one. `mw` > 0 wraps at that many
    // characters, or fewer where they would not fit a known `width`;
    // otherwise the pieces are measured against `width` with the window's
    // font through `metrics`.
    LineWrapper(TextMetrics& metrics, const WindowRecord& w, std::string_view text, std::string_view first_prefix,
                int tab, int mw, int width);

    bool done() const { return pos >= text.size() && !first_pending; }
    // The next piece. Only valid while !done().
    std::string next();

private:
    std::size_t limit_chars(std::string_view piece);
    std::size_t pixel_limit(std::string_view piece);

    TextMetrics& metrics;
    const WindowRecord& w;
    std::string_view text;
    std::string first_prefix;
    std::string indent;
    int mw;
    int width;
    bool utf8;
    std::size_t pos = 0;
    bool first_pending = true;
    bool bold = false; // the weight the next piece starts in

    std::vector<std::size_t> offsets; // byte offset of each character of a piece
};

} // namespace orlo
