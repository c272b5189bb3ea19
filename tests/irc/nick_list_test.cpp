// Nick lists: order, statuses, refused nicks, NAMES words and the list
// box's view rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/window_maker.h"
#include "irc/channel_state.h"
#include "irc/fold.h"
#include "irc/nick_list.h"
#include "support/test_client.h"

namespace orlo::test {
namespace {

class NickListTest : public ::testing::Test {
protected:
    std::vector<std::string> rows() const {
        std::vector<std::string> out;
        for (const DisplayLine& row : w.items) out.push_back(nick_row_text(row));
        return out;
    }
    IrcTestClient t;
    Client& c = t.c;
    WindowRecord& w = *c.windows.findhwnd(MakeNewWindow(c, "#a", WindowKind::Channel, 0));
};

TEST_F(NickListTest, OrderAndStatusRules) {
    struct Step {
        std::string nick;
        int status;
        int applied;
        std::vector<std::string> rows;
    };
    const std::vector<Step> steps = {
        {"Bob", kMember, kMember, {"Bob"}},
        {"alice", kMember, kMember, {"alice", "Bob"}},
        {"zed", kOperator, kOperator, {"@zed", "alice", "Bob"}},
        {"carl", kVoiced, kVoiced, {"@zed", "+carl", "alice", "Bob"}},
        {"zed", kVoiced, kOperator, {"@zed", "+carl", "alice", "Bob"}},  // voicing an operator
        {"zed", kDevoice, kOperator, {"@zed", "+carl", "alice", "Bob"}}, // and taking the voice
        {"carl", kDevoice, kMember, {"@zed", "alice", "Bob", "carl"}},
        {"BOB", kOperator, kOperator, {"@BOB", "@zed", "alice", "carl"}},
        {"", kMember, kNotOnChannel, {"@BOB", "@zed", "alice", "carl"}},
        {std::string(100, 'n'), kMember, kNotOnChannel, {"@BOB", "@zed", "alice", "carl"}},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(set_member(c, w, s.nick, s.status), s.applied) << s.nick;
        EXPECT_EQ(rows(), s.rows) << s.nick;
    }
    EXPECT_EQ(set_member(c, w, std::string(99, 'n'), kMember), kMember);
    EXPECT_EQ(remove_member(c, w, "ZED"), kOperator);
    EXPECT_EQ(remove_member(c, w, "zed"), kNotOnChannel);
    EXPECT_EQ(user(c, "alice", "#A", 2, 0), kMember);
    EXPECT_EQ(user(c, "alice", "#none", 2, 0), kNotOnChannel);
}

TEST_F(NickListTest, NamesWordsTakeEveryPrefix) {
    c.chan.features.set_prefix("(qaohv)~&@%+");
    add_nicks(c, w, "~@owner %half +voice &admin plain @op  +" + std::string(120, 'x') + " @plain");
    // A nick listed again takes the new status.
    EXPECT_EQ(rows(), (std::vector<std::string>{"&admin", "@op", "~owner", "@plain", "%half", "+voice"}));
    EXPECT_EQ(member_status(c, w, "owner"), kOperator);
    EXPECT_EQ(member_status(c, w, "half"), kVoiced);
}

TEST_F(NickListTest, EqualNicksKeepArrivalOrderAndRowsRebuildTheIndex) {
    // Rows written by someone else: the index follows them.
    w.items.aline("x", false, kMember);
    EXPECT_EQ(member_status(c, w, "X"), kMember);
    w.items.aline("y", false, kMember);
    EXPECT_EQ(member_status(c, w, "y"), kMember);
    set_member(c, w, "w", kMember);
    EXPECT_EQ(rows(), (std::vector<std::string>{"w", "x", "y"}));
}

TEST_F(NickListTest, ViewRowsStayOnTheirNicks) {
    add_nicks(c, w, "b d f h j");
    NickRowView& v = nick_index(c, w).view;
    auto at = [&](int i) { return std::next(w.items.begin(), i); };
    v.top = at(1); // d
    v.caret = at(3); // h
    v.has_top = v.has_caret = true;
    v.visible_rows = 3;
    set_member(c, w, "a", kMember); // above both: same rows stay
    EXPECT_EQ(v.top->text, "d");
    EXPECT_EQ(v.caret->text, "h");
    set_member(c, w, "e", kMember); // between: the caret leaves the view
    EXPECT_FALSE(v.has_caret);
    v.caret = v.top;
    v.has_caret = true;
    remove_member(c, w, "d"); // removing the top row moves it up one
    EXPECT_EQ(v.top->text, "b");
    EXPECT_EQ(v.caret->text, "b");
    remove_member(c, w, "a");
    remove_member(c, w, "b"); // the first row: the next one takes its place
    EXPECT_EQ(v.top->text, "e");
}

// Index keys match ignoring ASCII case only: equal keys hash alike.
TEST(NocaseKeys, FoldAsciiLettersOnly) {
    struct Case {
        std::string a, b;
        bool equal;
    };
    const Case cases[] = {
        {"Bob", "bOB", true},
        {"n12_345", "N12_345", true},
        {"", "", true},
        {"bob", "bob_", false},
        {"[x]", "{x}", false},       // no RFC 1459 folding
        {"caf\xe9", "CAF\xc9", false}, // Latin-1 letters keep their case
    };
    for (const Case& k : cases) {
        EXPECT_EQ(NocaseEqual{}(k.a, k.b), k.equal) << k.a << " / " << k.b;
        if (k.equal) {
            EXPECT_EQ(NocaseHash{}(k.a), NocaseHash{}(k.b)) << k.a;
        }
    }
}

TEST_F(NickListTest, OnChannelLooksAtEveryChannel) {
    WindowRecord& other = *c.windows.findhwnd(MakeNewWindow(c, "#b", WindowKind::Channel, 0));
    add_nicks(c, other, "@Pat");
    EXPECT_TRUE(onchannel(c, "pat"));
    EXPECT_FALSE(onchannel(c, "nobody"));
}

TEST_F(NickListTest, AddressListFollowsTheChannels) {
    add_nicks(c, w, "bob carol");
    addnick(c, "bob", "b@h", false);
    addnick(c, "bob", "other@h", false); // the first address stays
    addnick(c, "dave", "d@h", false);
    addnick(c, "", "x@h", false);
    std::string out;
    ASSERT_TRUE(findnick(c, "BOB", out));
    EXPECT_EQ(out, "bob!b@h");
    addnick(c, "bob", "Robert", true);
    ASSERT_TRUE(findnick(c, "robert", out));
    EXPECT_EQ(out, "Robert!b@h");
    EXPECT_EQ(c.chan.ial.adl.front().value, static_cast<std::uint32_t>('r'));
    remnick(c, "carol", false);
    remnick(c, "dave", false); // on no channel: dropped
    EXPECT_FALSE(findnick(c, "dave", out));
    cleanlist(c); // Robert is on no channel either
    EXPECT_TRUE(c.chan.ial.adl.empty());
}

} // namespace
} // namespace orlo::test
