#include <gtest/gtest.h>

#include <string>

#include "display/colours.h"
#include "display/control_codes.h"
#include "display/print.h"

namespace orlo {
namespace {

struct ExcolCase {
    const char* after; // text after the colour code
    int fg, bg;        // expected, with fg/bg starting at 7/9 and default 1
    std::size_t used;
};

TEST(Excol, ParsesColourPairs) {
    const ExcolCase cases[] = {
        {"4,12word", 4, 12, 4},
        {"4,word", 4, 9, 1},      // comma without a digit is text; bg unchanged
        {"word", 1, -1, 0},       // no digit: line colour and background
        {"123", 12, 9, 2},        // two digits at most
        {"99", 3, 9, 2},          // modulo the palette
        {"04,05x", 4, 5, 5},
        {"4,123", 4, 12, 4},
        {"", 1, -1, 0},
        {",4", 1, -1, 0},
    };
    for (const auto& k : cases) {
        int fg = 7, bg = 9;
        EXPECT_EQ(excol(k.after, fg, bg, 1), k.used) << k.after;
        EXPECT_EQ(fg, k.fg) << k.after;
        EXPECT_EQ(bg, k.bg) << k.after;
    }
}

TEST(Stripchars, RemovesWhatTheMaskNames) {
    const std::string text = "\x02" "b\x1Fu\x16r\x03" "4,5c\x0Fp";
    const struct {
        int mask;
        const char* expect;
    } cases[] = {
        {kStripBold, "b\x1Fu\x16r\x03" "4,5c\x0Fp"},
        {kStripColour, "\x02" "b\x1Fu\x16rc\x0Fp"},
        {kStripBold | kStripUnderline | kStripReverse, "bur\x03" "4,5c\x0Fp"}, // plain stays below 15
        {kStripAll, "burcp"},
    };
    for (const auto& k : cases) {
        std::string t = text;
        stripchars(t, k.mask);
        EXPECT_EQ(t, k.expect) << k.mask;
    }
}

TEST(ColourClasses, LookupLoadAndIndexes) {
    ColourClasses classes;
    EXPECT_EQ(gcc(classes, "info TEXT"), 2);
    EXPECT_EQ(gcc(classes, "no such class"), 1);
    classes.load("15,7, x ,20");
    EXPECT_EQ(gcc(classes, "Background"), 15);
    EXPECT_EQ(gcc(classes, "Action text"), 7);
    EXPECT_EQ(gcc(classes, "CTCP text"), 4); // not a number: kept
    EXPECT_EQ(gcc(classes, "Highlight text"), 4); // 20 mod 16
    EXPECT_EQ(classes.save().substr(0, 9), "15,7,4,4,");
    ColourIndexes idx;
    setgccvals(classes, idx);
    EXPECT_EQ(idx.BACKGROUND, 15);
    EXPECT_EQ(idx.CTCP, 4);
    EXPECT_EQ(idx.HIGHLIGHT, 4);
}

} // namespace
} // namespace orlo
