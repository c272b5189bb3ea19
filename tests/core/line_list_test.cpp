/*
 * Exercises LineList, a list of DisplayLine nodes walked through iterators, and the text helpers
 * it uses: compare_nocase, is_valid_utf8 and utf8_safe_cut. aline appends or inserts in a name
 * order and cuts long text at 690 bytes on a UTF-8 boundary; the other members insert at the
 * front, remove, splice a detached list in, move a node to the front, clear, copy a whole line in
 * and find by text ignoring case. texts() is called after each change and checks that forward and
 * backward walks, numlines, empty, front and back all agree, so every case also checks the links.
 * Several cases keep an iterator across later changes and expect it still to reach its node.
 */
#include "core/line_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "core/text.h"

namespace orlo {
namespace {

using Texts = std::vector<std::string>;

// The texts front to back. Also checks that walking back from the end meets
// the same nodes and that numlines, front and back agree with the walk.
Texts texts(const LineList& list) {
    // Collects the texts front to back, then walks back from end() and reverses that walk so the
    // two can be compared.
    Texts forward;
    for (const DisplayLine& node : list)
        forward.push_back(node.text);
    Texts backward;
    // The iterator is decremented before use because end() itself holds no node.
    for (auto it = list.end(); it != list.begin();)
        backward.push_back((--it)->text);
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(backward, forward) << "backward walk differs";
    EXPECT_EQ(list.numlines(), forward.size());
    EXPECT_EQ(list.empty(), forward.empty());
    if (!forward.empty()) {
        EXPECT_EQ(list.front().text, forward.front());
        EXPECT_EQ(list.back().text, forward.back());
    }
    return forward;
}

// Unsorted appends keep the given order and give every node value 0.
LineList make_list(const Texts& items) {
    LineList list;
    for (const std::string& text : items)
        list.aline(text, false, 0);
    return list;
}

LineList::iterator nth(LineList& list, std::size_t index) {
    return std::next(list.begin(), static_cast<std::ptrdiff_t>(index));
}

// Marks "use end()" in the case tables, where no real index can be this large.
constexpr std::size_t npos = static_cast<std::size_t>(-1);

// aline returns the new node and stores the given value; the layout fields are summed and compared
// with zero as one check on a fresh node.
TEST(LineListAline, AppendsInOrderWithValueAndZeroedFields) {
    LineList list;
    const auto first = list.aline("one", false, 7);
    list.aline("two", false, 8);
    const auto third = list.aline("three", false, 9);

    EXPECT_EQ(texts(list), (Texts{"one", "two", "three"}));
    EXPECT_EQ(first->value, 7u);
    EXPECT_EQ(third->text, "three");
    EXPECT_EQ(third->value, 9u);
    for (const DisplayLine& node : list) {
        EXPECT_EQ(node.group + node.wrapchars + node.indent + node.wrapwidth + node.fontmetric, 0u);
        EXPECT_EQ(node.flag, 0u);
        EXPECT_EQ(node.reserved[0] + node.reserved[1], 0u);
    }
}

struct CutCase {
    const char* name;
    std::string text;
    std::size_t kept;
};

// The cut keeps at most 690 bytes and, in valid UTF-8, backs off to the start of a split
// character: 688 'a' plus a 3-byte euro would end at byte 691, so only 688 bytes stay, while 687
// 'a' plus the euro end exactly at 690 and all stay. When the text is not valid UTF-8 the cut
// lands at 690 even inside a character.
TEST(LineListAline, CutsLongTextUtf8Aware) {
    const std::string euro = "\xE2\x82\xAC";         // 3 bytes
    const std::string face = "\xF0\x9F\x98\x80";     // 4 bytes
    const CutCase cases[] = {
        {"1000 ASCII bytes keep the first 690", std::string(1000, 'x'), 690},
        {"exactly 690 bytes stay whole", std::string(690, 'x'), 690},
        {"3-byte char over bytes 688-690 is dropped", std::string(688, 'a') + euro + "bbb", 688},
        {"3-byte char over bytes 689-691 is dropped", std::string(689, 'a') + euro, 689},
        {"char ending at byte 689 is kept", std::string(687, 'a') + euro + "zz", 690},
        {"4-byte char over bytes 687-690 is dropped", std::string(687, 'a') + face + "z", 687},
        {"invalid UTF-8 cuts at 690 exactly", std::string(688, 'a') + euro + "\xFF", 690},
        {"truncated sequence is invalid, cut at 690", std::string(689, 'a') + "\xE2\x82z", 690},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        LineList list;
        const auto node = list.aline(c.text, false, 0);
        EXPECT_EQ(node->text, c.text.substr(0, c.kept));
        // atopline stores through the same cut.
        EXPECT_EQ(list.atopline(c.text, false)->text.size(), c.kept);
    }
}

struct SortedCase {
    const char* name;
    Texts before;
    std::string text;
    Texts after;
};

TEST(LineListAline, SortedInsertWalk) {
    // Read together, the cases show that a lower-case name passes upper-case nodes, an upper-case
    // one stops at the first lower-case node, letters compare ignoring case, an equal name goes
    // after the existing one, and a name starting with a letter passes nodes whose first byte is
    // not a letter.
    const SortedCase cases[] = {
        {"into an empty list", {}, "bob", {"bob"}},
        {"lower-case passes upper-case, stops at greater first byte",
         {"Alice", "carol"}, "bob", {"Alice", "bob", "carol"}},
        {"upper-case stops at the first lower-case node", {"alice"}, "Zed", {"Zed", "alice"}},
        {"lower-case passes every upper-case node", {"Alice", "Bob"}, "alice",
         {"Alice", "Bob", "alice"}},
        {"upper-case among upper-case", {"Bob", "Dave"}, "Carl", {"Bob", "Carl", "Dave"}},
        {"a prefix sorts first", {"Alice", "Alicia"}, "Ali", {"Ali", "Alice", "Alicia"}},
        {"nodes starting with other bytes are passed over", {"alice", "_zed", "carol"}, "bob",
         {"alice", "_zed", "bob", "carol"}},
        {"only passed-over nodes: append", {"[a]", "9lives"}, "Zed", {"[a]", "9lives", "Zed"}},
        {"empty node text is passed over", {"", "bob"}, "alice", {"", "alice", "bob"}},
        {"digit-first text stops at the first letter node", {"alice", "bob"}, "1abc",
         {"1abc", "alice", "bob"}},
        {"'_' folds below upper-case letters too", {"Alice", "Bob"}, "_x", {"_x", "Alice", "Bob"}},
        {"'%' names compare among themselves", {"%op", "Alice", "bob"}, "%abc",
         {"%abc", "%op", "Alice", "bob"}},
        {"a '%' name stops at the first letter node", {"%op", "Alice", "bob"}, "%zz",
         {"%op", "%zz", "Alice", "bob"}},
        {"letter names go after '%' names", {"%op", "Alice"}, "Carl", {"%op", "Alice", "Carl"}},
        {"equal ignoring case goes after the existing name", {"Alice", "Bob", "Carl"}, "BOB",
         {"Alice", "Bob", "BOB", "Carl"}},
        {"equal lower-case name goes after", {"bob", "carol"}, "bOb", {"bob", "bOb", "carol"}},
        {"bytes above 127 compare unsigned", {"alice", "bob"}, "\xC3\xA9ric",
         {"alice", "bob", "\xC3\xA9ric"}},
    };
    for (const SortedCase& c : cases) {
        SCOPED_TRACE(c.name);
        LineList list = make_list(c.before);
        const auto node = list.aline(c.text, true, 3);
        EXPECT_EQ(node->text, c.text);
        EXPECT_EQ(node->value, 3u);
        EXPECT_EQ(texts(list), c.after);
    }
}

TEST(LineListAline, SortedInsertsBuildTheWalkOrder) {
    LineList list;
    for (const char* name : {"carol", "Bob", "%v", "alice", "Alice", "_x", "dave", "1st"})
        list.aline(name, true, 0);
    // The three names that start with a non-letter end up ahead of every letter name in the order
    // they were inserted, followed by the upper-case names and then the lower-case ones.
    EXPECT_EQ(texts(list), (Texts{"%v", "_x", "1st", "Alice", "Bob", "alice", "carol", "dave"}));
}

// Traced: b,c; m sorted in gives b,c,m; a and z give a,b,c,m,z; removing b and the front gives
// c,m,z; moving z up gives z,c,m; splicing x,y before m gives z,c,x,y,m, and the handle to m still
// reads m and 42.
TEST(LineListHandles, StayValidWhileOtherNodesChange) {
    LineList list = make_list({"b", "c"});
    const auto held = list.aline("m", true, 42);
    list.aline("a", true, 0);
    list.aline("z", true, 0);
    list.rline(list.find_nocase("b"));
    list.rtopline();
    list.movetotop(list.find_nocase("z"));
    LineList more = make_list({"x", "y"});
    list.iline(held, std::move(more));

    EXPECT_EQ(texts(list), (Texts{"z", "c", "x", "y", "m"}));
    EXPECT_EQ(held->text, "m");
    EXPECT_EQ(held->value, 42u);
    EXPECT_EQ(std::next(held), list.end());
}

struct TopCase {
    const char* name;
    Texts before;
    std::string text;
    bool unique;
    Texts after;
};

// With unique set, only the first node after the new front that equals the text ignoring case is
// removed, so bob,x,BOB plus Bob gives Bob,x,BOB; the new node always gets value 0.
TEST(LineListAtopline, InsertsAtFrontAndDropsFirstLaterDuplicate) {
    const TopCase cases[] = {
        {"into an empty list", {}, "a", true, {"a"}},
        {"no duplicate", {"x"}, "y", true, {"y", "x"}},
        {"duplicate in the middle", {"x", "Bob", "y"}, "BOB", true, {"BOB", "x", "y"}},
        {"duplicate at the tail", {"x", "y", "bob"}, "Bob", true, {"Bob", "x", "y"}},
        {"only the first later duplicate", {"bob", "x", "BOB"}, "Bob", true,
         {"Bob", "x", "BOB"}},
        {"without unique duplicates stay", {"bob"}, "bob", false, {"bob", "bob"}},
    };
    for (const TopCase& c : cases) {
        SCOPED_TRACE(c.name);
        LineList list = make_list(c.before);
        const auto node = list.atopline(c.text, c.unique);
        EXPECT_EQ(node, list.begin());
        EXPECT_EQ(node->value, 0u);
        EXPECT_EQ(texts(list), c.after);
    }
}

// Removing the old tail as a duplicate must update the tail, or z would be linked after the
// removed node.
TEST(LineListAtopline, AppendAfterRemovedTailUsesNewTail) {
    LineList list = make_list({"x", "y", "bob"});
    list.atopline("bob", true);
    list.aline("z", false, 0);
    EXPECT_EQ(texts(list), (Texts{"bob", "x", "y", "z"}));
}

// rtopline on an empty list does nothing, and removing the front leaves a held handle to another
// node usable.
TEST(LineListRtopline, RemovesFrontAndLeavesEmptyListEmpty) {
    LineList list;
    list.rtopline();
    EXPECT_EQ(texts(list), Texts{});

    list = make_list({"a", "b", "c"});
    const auto tail = std::prev(list.end());
    list.rtopline();
    EXPECT_EQ(texts(list), (Texts{"b", "c"}));
    EXPECT_EQ(tail->text, "c");
    list.rtopline();
    list.rtopline();
    EXPECT_EQ(texts(list), Texts{});
}

struct RemoveCase {
    const char* name;
    Texts before;
    std::size_t index;  // npos: end()
    Texts after;
    const char* next;   // nullptr: end()
};

// rline returns the node after the removed one, or end() after removing the tail; passing end()
// removes nothing.
TEST(LineListRline, RemovesNodeAndReturnsFollower) {
    const RemoveCase cases[] = {
        {"head", {"a", "b", "c"}, 0, {"b", "c"}, "b"},
        {"middle", {"a", "b", "c"}, 1, {"a", "c"}, "c"},
        {"tail", {"a", "b", "c"}, 2, {"a", "b"}, nullptr},
        {"only node", {"a"}, 0, {}, nullptr},
        {"end() changes nothing", {"a", "b"}, npos, {"a", "b"}, nullptr},
        {"end() of an empty list", {}, npos, {}, nullptr},
    };
    for (const RemoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        LineList list = make_list(c.before);
        const auto node = c.index == npos ? list.end() : nth(list, c.index);
        const auto next = list.rline(node);
        EXPECT_EQ(texts(list), c.after);
        if (c.next == nullptr)
            EXPECT_EQ(next, list.end());
        else
            EXPECT_EQ(next->text, c.next);
    }
}

// After the tail is removed, an append must link after the new tail b.
TEST(LineListRline, AppendAfterRemovingTailFollowsNewTail) {
    LineList list = make_list({"a", "b", "c"});
    list.rline(std::prev(list.end()));
    list.aline("d", false, 0);
    EXPECT_EQ(texts(list), (Texts{"a", "b", "d"}));
}

struct InsertCase {
    const char* name;
    Texts target;
    std::size_t position;  // npos: end()
    Texts detached;
    Texts after;
};

// iline splices every node of the detached list in before position and returns the first spliced
// node, or position itself when nothing was spliced; the moved-from list is left empty.
TEST(LineListIline, SplicesDetachedListBeforePosition) {
    const InsertCase cases[] = {
        {"into an empty list", {}, npos, {"x", "y"}, {"x", "y"}},
        {"before the head", {"a", "b"}, 0, {"x", "y"}, {"x", "y", "a", "b"}},
        {"in the middle", {"a", "b"}, 1, {"x", "y"}, {"a", "x", "y", "b"}},
        {"at the end", {"a", "b"}, npos, {"x", "y"}, {"a", "b", "x", "y"}},
        {"single node", {"a", "b"}, 1, {"x"}, {"a", "x", "b"}},
        {"empty detached list", {"a", "b"}, 1, {}, {"a", "b"}},
    };
    for (const InsertCase& c : cases) {
        SCOPED_TRACE(c.name);
        LineList list = make_list(c.target);
        LineList detached = make_list(c.detached);
        const auto position = c.position == npos ? list.end() : nth(list, c.position);
        const auto first = list.iline(position, std::move(detached));
        EXPECT_EQ(texts(list), c.after);
        EXPECT_TRUE(detached.empty()); // NOLINT(bugprone-use-after-move): left empty by contract
        if (c.detached.empty())
            EXPECT_EQ(first, position);
        else
            EXPECT_EQ(first->text, c.detached.front());
    }
}

// A handle taken in the detached list keeps pointing at its node once that node belongs to the
// target, so rline on the target can remove it.
TEST(LineListIline, HandlesIntoDetachedListMoveAlong) {
    LineList list = make_list({"a"});
    LineList detached = make_list({"x", "y"});
    const auto held = std::next(detached.begin());
    list.iline(list.begin(), std::move(detached));
    list.rline(held);
    EXPECT_EQ(texts(list), (Texts{"x", "a"}));
}

struct MoveCase {
    const char* name;
    std::size_t index;  // npos: end()
    Texts after;
};

// movetotop returns the new front, and the caller's own handle now sits at begin(); end() moves
// nothing.
TEST(LineListMovetotop, MovesNodeToFront) {
    const MoveCase cases[] = {
        {"head stays", 0, {"a", "b", "c"}},
        {"middle", 1, {"b", "a", "c"}},
        {"tail", 2, {"c", "a", "b"}},
        {"end() changes nothing", npos, {"a", "b", "c"}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        LineList list = make_list({"a", "b", "c"});
        const auto node = c.index == npos ? list.end() : nth(list, c.index);
        const auto front = list.movetotop(node);
        EXPECT_EQ(texts(list), c.after);
        if (c.index != npos) {
            EXPECT_EQ(front, list.begin());
            EXPECT_EQ(node, list.begin()); // the caller's handle follows the node
        }
    }
}

// Moving the tail up must update the tail, so d is appended after b.
TEST(LineListMovetotop, AppendAfterMovingTailFollowsNewTail) {
    LineList list = make_list({"a", "b", "c"});
    list.movetotop(std::prev(list.end()));
    list.aline("d", false, 0);
    EXPECT_EQ(texts(list), (Texts{"c", "a", "b", "d"}));
}

// After freelines the same list accepts new nodes.
TEST(LineListFreelines, EmptiesTheListWhichStaysUsable) {
    LineList list = make_list({"a", "b", "c"});
    list.freelines();
    EXPECT_EQ(texts(list), Texts{});
    list.aline("d", true, 0);
    EXPECT_EQ(texts(list), Texts{"d"});
}

// Unlike aline, push_back stores all 1000 bytes of text and every layout field as given, and
// returns the new last node.
TEST(LineListPushBack, KeepsEveryFieldAndTheWholeText) {
    LineList list = make_list({"a"});
    DisplayLine line;
    line.group = 5000;
    line.wrapchars = 80;
    line.indent = 2;
    line.wrapwidth = 640;
    line.fontmetric = 8;
    line.value = 4;
    line.text = std::string(1000, 'w');
    const auto node = list.push_back(line);
    EXPECT_EQ(node, std::prev(list.end()));
    EXPECT_EQ(node->text.size(), 1000u);
    EXPECT_EQ(node->group, 5000u);
    EXPECT_EQ(node->wrapchars, 80u);
    EXPECT_EQ(node->indent, 2u);
    EXPECT_EQ(node->wrapwidth, 640u);
    EXPECT_EQ(node->fontmetric, 8u);
    EXPECT_EQ(node->value, 4u);
}

// Only whole texts match, so "nic" finds nothing; of "nick" and "NICK" the first one wins; the
// const overload finds the same node.
TEST(LineListFind, FindsFirstMatchIgnoringAsciiCase) {
    LineList list = make_list({"#Chan", "nick", "NICK"});
    EXPECT_EQ(list.find_nocase("NiCk"), nth(list, 1));
    EXPECT_EQ(list.find_nocase("#chan"), list.begin());
    EXPECT_EQ(list.find_nocase("nic"), list.end());
    const LineList& view = list;
    EXPECT_EQ(view.find_nocase("nick")->text, "nick");
}

// The shared text helpers the list relies on.

TEST(TextCompare, FoldsAsciiLettersOnly) {
    struct Case {
        std::string a, b;
        int sign;
    };
    // Only ASCII letters fold, to lower case, so '_' (0x5F) sorts below 'A', which compares as 'a'
    // (0x61); bytes above 127 compare unsigned and unfolded, so 0xE9 is greater than 'z' and 0xC9
    // less than 0xE9.
    const Case cases[] = {
        {"abc", "ABC", 0},   {"", "", 0},          {"a", "b", -1},
        {"B", "a", 1},       {"ab", "abc", -1},    {"abc", "ab", 1},
        {"_", "A", -1},      {"[x]", "a", -1},     {"\xE9", "z", 1},
        {"\xC9", "\xE9", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + " vs " + c.b);
        const int r = compare_nocase(c.a, c.b);
        // Only the sign of compare_nocase is fixed, so it is reduced to -1, 0 or 1 before
        // comparing.
        EXPECT_EQ((r > 0) - (r < 0), c.sign);
        EXPECT_EQ(equals_nocase(c.a, c.b), c.sign == 0);
    }
    EXPECT_EQ(to_lower_ascii('Q'), 'q');
    EXPECT_EQ(to_lower_ascii('\xC9'), '\xC9');
}

TEST(TextUtf8, ValidatesStrictly) {
    struct Case {
        const char* name;
        std::string text;
        bool valid;
    };
    // The cases pair the edges of each allowed range with the first forms just past them, such as
    // overlong, surrogate and out-of-range sequences, and an undecodable single byte.
    const Case cases[] = {
        {"empty", "", true},
        {"ASCII", "plain text", true},
        {"2-byte", "caf\xC3\xA9", true},
        {"3-byte", "\xE2\x82\xAC", true},
        {"4-byte", "\xF0\x9F\x98\x80", true},
        {"last before surrogates", "\xED\x9F\xBF", true},
        {"U+FFFF", "\xEF\xBF\xBF", true},
        {"U+10FFFF", "\xF4\x8F\xBF\xBF", true},
        {"lone continuation", "\x80", false},
        {"truncated at end", "ab\xC3", false},
        {"bad continuation", "\xE2\x82z", false},
        {"overlong 2-byte", "\xC0\xAF", false},
        {"overlong 3-byte", "\xE0\x80\xAF", false},
        {"overlong 4-byte", "\xF0\x80\x80\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false},
        {"F5 lead", "\xF5\x80\x80\x80", false},
        {"CP1252 byte", "caf\xE9", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(is_valid_utf8(c.text), c.valid);
    }
}

// utf8_safe_cut gives the longest prefix not over the limit that ends on a character boundary:
// with "abc" plus a 2-byte character, limit 4 would split it and gives 3, while limit 5 takes all
// 5.
TEST(TextUtf8, SafeCutNeverExceedsLimit) {
    const std::string e_acute = "\xC3\xA9";
    EXPECT_EQ(utf8_safe_cut("short", 10), 5u);
    EXPECT_EQ(utf8_safe_cut("abc" + e_acute, 4), 3u);
    EXPECT_EQ(utf8_safe_cut("abc" + e_acute, 5), 5u);
    EXPECT_EQ(utf8_safe_cut(e_acute, 1), 0u);
    EXPECT_EQ(utf8_safe_cut("abc", 0), 0u);
    // Text with an invalid trailing byte is still cut no further than the limit.
    EXPECT_EQ(utf8_safe_cut("abc\xE9", 3), 3u);
}

} // namespace
} // namespace orlo
