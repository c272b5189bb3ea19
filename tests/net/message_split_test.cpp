// Long messages cut into pieces that fit a relayed line: where the cuts
// fall, and how much room the own address leaves.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "net/message_split.h"
#include "support/test_client.h"

namespace orlo::test {
namespace {

using Pieces = std::vector<std::string>;

// One case: the text, the byte room for each piece, and the pieces split_message must return. An
// empty text gives one empty piece, not an empty list.
struct SplitCase {
    const char* what;
    std::string text;
    std::size_t room;
    Pieces pieces;
};

// Repeats s n times; an n of zero or less gives an empty string.
std::string times(std::string_view s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

const std::string kE = "\xc3\xa9";           // é, two bytes
const std::string kEuro = "\xe2\x82\xac";    // €, three bytes
const std::string kFace = "\xf0\x9f\x98\x80"; // four bytes

// Cuts prefer a space in the second half of the room and drop it: for "aa bbbbb cccccc" in room
// 10, the first 10 bytes end inside "cccccc", so the cut goes back to the space after "bbbbb". A
// space only in the first half is ignored and the cut stays at the room. Colour codes are one
// unit: "\x03" "04,12" is 6 bytes, and "abc" plus it would be 9 bytes in room 8, so the unit
// starts the next piece.
const SplitCase kCases[] = {
    {"fits whole", "hello world", 20, {"hello world"}},
    {"empty", "", 10, {""}},
    {"exactly the room", "abcdefghij", 10, {"abcdefghij"}},
    {"one byte over, no space", "abcdefghijk", 10, {"abcdefghij", "k"}},
    {"no space at all", std::string(25, 'x'), 10, {std::string(10, 'x'), std::string(10, 'x'), std::string(5, 'x')}},
    {"space just after the room", "aaaa bbbb cccc", 9, {"aaaa bbbb", "cccc"}},
    {"last space in the second half", "aa bbbbb cccccc", 10, {"aa bbbbb", "cccccc"}},
    {"space in the first half only", "ab " + std::string(20, 'x'), 10,
     {"ab xxxxxxx", std::string(10, 'x'), "xxx"}},
    {"two spaces: one stays", "aaaa  bbbb", 5, {"aaaa ", "bbbb"}},
    {"two-byte characters", times(kE, 5), 5, {times(kE, 2), times(kE, 2), kE}},
    {"three-byte characters", times(kEuro, 3), 4, {kEuro, kEuro, kEuro}},
    {"four-byte characters", "a" + times(kFace, 2), 6, {"a" + kFace, kFace}},
    {"not UTF-8: cut at any byte", std::string(5, '\xe9'), 2, {"\xe9\xe9", "\xe9\xe9", "\xe9"}},
    {"colour with both numbers", "abc\x03" "04,12def", 8, {"abc", "\x03" "04,12de", "f"}},
    {"colour with one digit each", "abc\x03" "4,5def", 5, {"abc", "\x03" "4,5d", "ef"}},
    {"a comma after a colour is text", "ab\x03" "4,x", 4, {"ab\x03" "4", ",x"}},
    {"bare colour code", "abcd\x03" "efg", 4, {"abcd", "\x03" "efg"}},
    {"other clients' hex colour", "ab\x04" "FF0000,00FF00cd", 15, {"ab", "\x04" "FF0000,00FF00c", "d"}},
    {"bold and underline are single bytes", "\x02" "ab\x1f" "cd", 3, {"\x02" "ab", "\x1f" "cd"}},
    {"a unit wider than the room goes alone", "\x03" "12,04x", 3, {"\x03" "12,04", "x"}},
};

// Lets gtest print a failing case by its description rather than by its raw bytes.
void PrintTo(const SplitCase& k, std::ostream* os) { *os << k.what; }

class SplitMessage : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitMessage, CutsWhereItMay) {
    const SplitCase& k = GetParam();
    EXPECT_EQ(split_message(k.text, k.room), k.pieces);
}

// Each instance is named from its description through case_name.
INSTANTIATE_TEST_SUITE_P(Cases, SplitMessage, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return case_name(info.param.what); });

TEST(SplitMessageText, NoPieceIsLongerThanTheRoomAndNothingIsLost) {
    // Words of every kind of character and colour codes, at most 17 bytes
    // long, in rooms wide enough to hold a space in their second half.
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += (i == 0 ? "" : i % 7 == 0 ? "  " : " ") + ("w" + std::to_string(i)) + kE + kEuro + "\x03" "4,12" + kFace;
    // Rooms start at 36, twice a 17-byte word with its space, and grow by 7 until they pass the
    // text length.
    for (std::size_t room = 36; room < text.size() + 2; room += 7) {
        SCOPED_TRACE(room);
        const Pieces pieces = split_message(text, room);
        std::string joined;
        for (const std::string& piece : pieces) {
            EXPECT_LE(piece.size(), room) << piece;
            // A cut at one of the double spaces must still not leave an empty piece.
            EXPECT_FALSE(piece.empty());
            // Joining with one space restores the text only because each cut drops exactly one
            // space; at a double space the other space stays inside a piece.
            joined += (joined.empty() ? "" : " ") + piece;
        }
        // Every cut fell on a space, so the spaces put back give the text.
        EXPECT_EQ(joined, text);
    }
}

// For "u@h", PRIVMSG and "#a", 8 bytes are ":me!" plus "u@h" and a space; verb 7, space 1, target
// 2, " :" 2 and CR LF 2 make 22, so the room is 512 - 22 = 490. A target too long for any text
// still leaves a room of 1.
TEST(MessageRoom, TheOwnAddressOrTheWorstCaseComesBeforeTheText) {
    struct Case {
        std::string address; // as last seen; "" unknown
        std::string verb;
        std::string target;
        // Bytes the text is wrapped in; the kActionFraming case takes 9 more from the room.
        std::size_t framing;
        std::size_t room;
    };
    // ":me!" address " " + verb " " target " :" + framing + CR LF.
    const Case cases[] = {
        {"u@h", "PRIVMSG", "#a", 0, 512 - (8 + 7 + 1 + 2 + 2 + 2)},
        {"u@h", "NOTICE", "bob", 0, 512 - (8 + 6 + 1 + 3 + 2 + 2)},
        {"u@h", "PRIVMSG", "#a", kActionFraming, 512 - (8 + 7 + 1 + 2 + 2 + 9 + 2)},
        {"~longuser@some.host.example.org", "PRIVMSG", "#a", 0, 512 - (36 + 7 + 1 + 2 + 2 + 2)},
        {"", "PRIVMSG", "#a", 0, 512 - (5 + kWorstUserLength + 1 + kWorstHostLength + 7 + 1 + 2 + 2 + 2)},
        {"u@h", "PRIVMSG", std::string(600, 'x'), 0, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.address);
        // A fresh client per case, so only own_address changes between them.
        IrcTestClient t;
        t.c.send.own_address = k.address;
        EXPECT_EQ(message_room(t.c, k.verb, k.target, k.framing), k.room);
    }
}

} // namespace
} // namespace orlo::test
