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

} // namespace
} // namespace orlo::test
