// A known widest character lets wrapping skip measuring pieces that must
// fit; the pieces must be exactly those of measuring every character.
#include "display/line_wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "display/control_codes.h"
#include "display/window_record.h"
#include "ui/text_metrics.h"

namespace orlo::test {
namespace {

// 'W' and the e-acute are two units wide, bold adds one; `widest` is the
// bound given (0: none, so every piece is measured).
class Metrics : public TextMetrics {
public:
    Metrics(int wide, int bold_extra, int widest) : wide(wide), bold_extra(bold_extra), widest(widest) {}
    int char_width(const WindowRecord&, char32_t ch, bool bold) override {
        return (ch == 'W' || ch == U'\u00e9' ? wide : 1) + (bold ? bold_extra : 0);
    }
    int widest_char(const WindowRecord&) override { return widest; }

private:
    int wide, bold_extra, widest;
};

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

std::vector<std::string> pieces(TextMetrics& m, const std::string& text, int width) {
    WindowRecord w;
    LineWrapper wrap(m, w, text, "", 3, 0, width);
    std::vector<std::string> out;
    while (!wrap.done()) out.push_back(wrap.next());
    return out;
}

TEST(LineWrap, AKnownWidestCharacterCutsTheSamePiecesAsMeasuringEachOne) {
    const std::string bold(1, boldchar), colour(1, colchar);
    const std::vector<std::string> texts = {
        std::string(40, 'a'),
        "a few words that wrap at a blank near the end of the line",
        bold + "bold " + bold + "then plain " + bold + "and bold again across the cut",
        colour + "4,12coloured" + colour + " text where the digits take no width",
        "caf\xc3\xa9 na\xc3\xafve r\xc3\xa9sum\xc3\xa9 WWWW \xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9 and more",
        "not utf-8 \xff\xfe bytes in a line long enough to wrap",
    };
    // Two units per character at most, and three with bold: the bound is
    // tight for the first and loose for the second.
    for (const auto& [wide, bold_extra, widest] : {std::tuple{1, 0, 1}, std::tuple{2, 1, 3}}) {
        Metrics measured(wide, bold_extra, 0), bounded(wide, bold_extra, widest);
        for (const std::string& text : texts)
            for (int width = 12; width <= 70; ++width)
                EXPECT_EQ(pieces(bounded, text, width), pieces(measured, text, width))
                    << "width " << width << ", widest " << widest << ": " << text;
    }
}

// Where texts break: at the last blank that fits, whatever its distance from
// the limit, so a word moves whole to the next line; inside a word only when
// it is longer than the line. Codes are characters of no width and stay with
// their word; UTF-8 characters are never split. `mw` > 0 wraps by characters,
// else by width (from x = 2; 'W' and the e-acute two units wide).
TEST(LineWrap, BreaksAtTheLastBlankAndCutsOnlyWordsLongerThanTheLine) {
    const std::string e = "\xc3\xa9"; // e-acute
    const struct {
        const char* name;
        int mw, width, tab;
        std::string prefix, text;
        std::vector<std::string> expect;
    } cases[] = {
        {"a long word moves whole", 36, 0, 0, "", "Lorem ipsum dolor sit amet, consectetur adipiscing elit",
         {"Lorem ipsum dolor sit amet, ", "consectetur adipiscing elit"}},
        {"measured the same", 0, 40, 0, "", "Lorem ipsum dolor sit amet, consectetur adipiscing elit",
         {"Lorem ipsum dolor sit amet, ", "consectetur adipiscing elit"}},
        {"a word after colour codes", 0, 30, 0, "",
         "\x03" "4,1yellow on black\x03 and \x04" "000080green words",
         {"\x03" "4,1yellow on black\x03 and ", "\x04" "000080green words"}},
        {"a colour code stays with its word", 20, 0, 0, "", "aaaa bbbbbbbb \x03" "12,4cccccccccc",
         {"aaaa bbbbbbbb ", "\x03" "12,4cccccccccc"}},
        {"wide utf-8 characters", 0, 30, 0, "", "caf" + e + " r" + e + "sum" + e + " " + repeat(e, 7),
         {"caf" + e + " r" + e + "sum" + e + " ", repeat(e, 7)}},
        {"a word longer than the line", 20, 0, 0, "", "short " + std::string(30, 'x'),
         {"short ", std::string(20, 'x'), std::string(10, 'x')}},
        {"a long utf-8 word cut between characters", 0, 30, 0, "", "a " + repeat(e, 20),
         {"a ", repeat(e, 12), repeat(e, 8)}},
        {"indent blanks are no break points", 20, 0, 4, "", "aaaa " + std::string(30, 'b'),
         {"aaaa ", "    " + std::string(16, 'b'), "    " + std::string(14, 'b')}},
        {"nor is the timestamp's blank", 20, 0, 0, "[9:05] ", std::string(20, 'x'),
         {"[9:05] " + std::string(13, 'x'), std::string(7, 'x')}},
        {"nor a blank that starts the text", 10, 0, 0, "", " " + std::string(12, 'x'),
         {" " + std::string(9, 'x'), "xxx"}},
    };
    for (const auto& k : cases) {
        Metrics m(2, 0, 0);
        WindowRecord w;
        LineWrapper wrap(m, w, k.text, k.prefix, k.tab, k.mw, k.width);
        std::vector<std::string> got;
        while (!wrap.done()) got.push_back(wrap.next());
        EXPECT_EQ(got, k.expect) << k.name;
    }
}

} // namespace
} // namespace orlo::test
