/*
 * Maps each window kind to a key in the `fonts` section and reads, writes and applies "face,size"
 * values stored there. stored_font splits at the last comma, so the face may contain commas, while
 * parse_font_words reads the looser "face words size" form. Applying a font updates the record,
 * tells c.ui, reloads the metrics and marks every line's metric stale so the lines re-wrap when
 * drawn.
 */
#include "display/window_fonts.h"

#include <charconv>

#include "config/profile.h"
#include "core/client.h"
#include "core/text.h"
#include "display/print.h"
#include "display/window_geometry.h"

namespace orlo {

namespace {

constexpr const char* kSection = "fonts";
// No measured metric has this value, so every line marked with it re-measures when next drawn.
constexpr std::uint32_t kStaleMetric = 0xffffffffu;

// Accepts an optional leading '+' and an int with nothing after it: "12", "+12" and "-3" parse,
// while "12pt", "" and "+" give nothing.
std::optional<int> whole_number(std::string_view word) {
    int value = 0;
    const char* first = word.data() + (!word.empty() && word.front() == '+' ? 1 : 0);
    const auto r = std::from_chars(first, word.data() + word.size(), value);
    if (first == word.data() + word.size() || r.ec != std::errc() || r.ptr != word.data() + word.size())
        return std::nullopt;
    return value;
}

} // namespace

std::string_view font_key(const WindowRecord& w) {
    switch (w.kind) {
    case WindowKind::Status: return "fstatus";
    case WindowKind::Channel: return "fchannel";
    case WindowKind::Query: return w.subkind == kSubMessage ? "fmessage" : "fquery";
    case WindowKind::Transfer: return w.subkind == kSubSend ? "fdccs" : "fdccg";
    case WindowKind::ChannelsList: return "flist";
    case WindowKind::Finger: return "ffinger";
    case WindowKind::UrlList: return "fwwwlist";
    case WindowKind::NotifyList: return "fnotify";
    case WindowKind::LinksList: return "flinks";
    case WindowKind::CustomText:
    case WindowKind::CustomList: return "fuser";
    case WindowKind::None: break;
    }
    return {};
}

std::optional<FontChoice> stored_font(Client& c, std::string_view key) {
    if (key.empty()) return std::nullopt;
    const std::string value = c.profile.gpps(kSection, key, "", c.paths.szINI);
    // With no comma, npos makes the substr take the whole value as the face, and the size keeps
    // FontChoice's default.
    const std::size_t comma = value.rfind(',');
    FontChoice font;
    font.face = std::string(skip_blanks(std::string_view(value).substr(0, comma)));
    while (!font.face.empty() && font.face.back() == ' ') font.face.pop_back();
    if (font.face.empty()) return std::nullopt;
    if (comma != std::string::npos)
        if (auto size = whole_number(skip_blanks(std::string_view(value).substr(comma + 1)))) font.size = *size;
    return font;
}

void store_font(Client& c, std::string_view key, const FontChoice& font) {
    // A value with no face would read back as nothing, so it is not written.
    if (key.empty() || font.face.empty()) return;
    const std::string value = font.face + "," + std::to_string(font.size);
    (void)c.profile.wpps(kSection, key, value, c.paths.szINI);
    if (const WriteResult r = c.profile.flush(c.paths.szINI); !r.ok())
        Print(c, c.status_window(), "* Unable to save settings: " + r.error, c.colours.INFO);
}

std::optional<FontChoice> parse_font_words(std::string_view text) {
    std::vector<std::string> words = split_blanks(text);
    FontChoice font;
    // Only the last word can be the size: "Courier New 10" gives face "Courier New" and size 10,
    // while "10" alone leaves no face and so nothing.
    if (!words.empty())
        if (auto size = whole_number(words.back())) {
            font.size = *size;
            words.pop_back();
        }
    // Words are rejoined with single spaces, so runs of blanks collapse to one.
    for (const std::string& word : words) font.face += (font.face.empty() ? "" : " ") + word;
    if (font.face.empty()) return std::nullopt;
    return font;
}

void read_window_font(Client& c, WindowRecord& w) {
    // With nothing stored the record keeps the font it already has.
    if (auto font = stored_font(c, font_key(w))) {
        w.fontname = font->face;
        w.fontsize = font->size;
    }
}

void set_window_font(Client& c, WindowRecord& w, const FontChoice& font) {
    w.fontname = font.face;
    w.fontsize = font.size;
    c.ui.font_changed(w);
    load_font_metrics(c, w);
    // A font of the same average width still draws other widths.
    for (DisplayLine& line : w.lines) line.fontmetric = kStaleMetric;
    c.ui.invalidate(w);
}

void set_kind_font(Client& c, std::string_view key, const FontChoice& font) {
    store_font(c, key, font);
    for (WindowRecord& w : c.windows.szch)
        if (w.hwnd != 0 && font_key(w) == key) set_window_font(c, w, font);
}

} // namespace orlo
