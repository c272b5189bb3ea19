/*
 * Checks how frame_lines turns raw reads into lines. Each read joins one buffer carried between
 * calls, complete lines go to a handler, and whatever has no line end yet stays in the buffer for
 * the next read. The cases cover line ends split across reads, stray carriage returns, empty
 * lines, NUL bytes, and the cut of a line with no line feed at 680 bytes, which must not split a
 * UTF-8 character. A last test stops the handler partway through a read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/receiver.h"

using namespace orlo;

namespace {

// Feeds the reads in order through one line buffer; returns the lines.
std::vector<std::string> frame(const std::vector<std::string>& reads, std::string* rest = nullptr) {
    // One buffer serves every read, so a line split across reads is joined before the handler sees
    // it; the handler always returns true, so no line is refused.
    std::string buf;
    std::vector<std::string> lines;
    for (const auto& r : reads) {
        frame_lines(buf, r, [&](std::string line) {
            lines.push_back(std::move(line));
            return true;
        });
    }
    // The bytes left unframed after the last read, compared with the case's rest.
    if (rest) *rest = buf;
    return lines;
}

struct FramingCase {
    const char* name;
    std::vector<std::string> reads;
    std::vector<std::string> lines;
    std::string rest;
};

const std::string k1000(1000, 'x');
const std::string e_acute = "\xC3\xA9";

class Framing : public ::testing::TestWithParam<FramingCase> {};

TEST_P(Framing, CutsTheStreamIntoLines) {
    const auto& tc = GetParam();
    std::string rest;
    EXPECT_EQ(frame(tc.reads, &rest), tc.lines);
    EXPECT_EQ(rest, tc.rest);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Framing,
    ::testing::Values(
        FramingCase{"LongLineWithoutLineFeed", {k1000}, {std::string(680, 'x')}, std::string(320, 'x')},
        FramingCase{"LongLineEndedLater", {k1000, "\r\n"}, {std::string(680, 'x'), std::string(320, 'x')}, ""},
        FramingCase{"ExactlyFullLineThenLineFeed", {std::string(680, 'y') + "\n"}, {std::string(680, 'y')}, ""},
        FramingCase{"CrLfInALaterRead", {"PING :irc.test", "\r", "\nNEXT"}, {"PING :irc.test"}, "NEXT"},
        FramingCase{"CrLfSplitBetweenReads", {"PING :a\r", "\n"}, {"PING :a"}, ""},
        FramingCase{"BareLineFeedsGiveNoEmptyLines", {"A\n\n\r\n\nB\n"}, {"A", "B"}, ""},
        FramingCase{"CarriageReturnsAnywhereAreDropped", {"a\rb\r\r\n"}, {"ab"}, ""},
        FramingCase{"PartialLineWaits", {"abc", "def"}, {}, "abcdef"},
        FramingCase{"NulBytesStayInTheLine", {std::string("a\0b\n", 4)}, {std::string("a\0b", 3)}, ""},
        // 679 ASCII bytes and a two-byte character: the character moves to
        // the next line rather than being split.
        FramingCase{"Utf8CharacterIsNotSplit",
                    {std::string(679, 'u') + e_acute + "z\n"},
                    {std::string(679, 'u'), e_acute + "z"},
                    ""},
        // Not UTF-8: the cut stays at the byte.
        FramingCase{"NonUtf8IsCutAtTheByte",
                    {"\xFF" + std::string(678, 'b') + e_acute + "\n"},
                    {"\xFF" + std::string(678, 'b') + "\xC3", "\xA9"},
                    ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FramingStop, RemainingBytesAreLeftWhenTheHandlerStops) {
    std::string buf;
    std::vector<std::string> lines;
    const std::string bytes = "one\ntwo\nthree\n";
    // Returning false after "two" stops the framing: taken counts "one\n" and "two\n", 4 + 4 = 8
    // bytes, and the empty buffer shows "three\n" is not kept for a later call.
    const auto taken = frame_lines(buf, bytes, [&](std::string line) {
        lines.push_back(line);
        return line != "two";
    });
    EXPECT_EQ(taken, 8u);
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(buf.empty());
}

} // namespace
