#include "input/nick_completion.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/client.h"
#include "irc/nick_list.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "support/test_client.h"

namespace orlo {
namespace {

class NickCompletionTest : public ::testing::Test {
protected:
    NickCompletionTest() { c.settings.szNickName = {"me", "me_"}; }

    WindowRecord& window(const std::string& name, WindowKind kind, std::uint32_t subkind = 0) {
        WindowRecord& w = c.windows.chnew();
        w.hwnd = c.windows.new_handle();
        w.name = name;
        w.kind = kind;
        w.subkind = subkind;
        return w;
    }
    WindowRecord& channel() {
        WindowRecord& w = window("#orlo", WindowKind::Channel);
        add_nicks(c, w, "@Alice +alfred albert bob Bobby me @meg _alt");
        return w;
    }
    // Types `typed` (caret at its end, or at `caret`) and presses Tab
    // `tabs` times (Shift+Tab for negative counts).
    std::string complete(const WindowRecord& w, const std::string& typed, int tabs, std::size_t caret = std::string::npos) {
        edit.text = typed;
        edit.sel_start = edit.sel_end = caret == std::string::npos ? typed.size() : caret;
        for (int i = 0; i < std::abs(tabs); ++i) completed = complete_nick(c, w, edit, cycle, tabs < 0);
        return edit.text;
    }

    test::TestClient t;
    Client& c = t.c;
    EditBuffer edit;
    CompletionCycle cycle;
    bool completed = false;
};

struct Case {
    const char* typed;
    int tabs; // negative: Shift+Tab
    const char* expected;
    bool matched;
};

TEST_F(NickCompletionTest, ChannelTable) {
    const WindowRecord& w = channel();
    const Case cases[] = {
        // At the start of the line ": " follows; the status prefix is not typed.
        {"ali", 1, "Alice: ", true},
        {"ALI", 1, "Alice: ", true},
        {"bob", 1, "bob: ", true},
        // Several matches: alphabetical ignoring case, Tab cycles and wraps.
        {"al", 1, "albert: ", true},
        {"al", 2, "alfred: ", true},
        {"al", 3, "Alice: ", true},
        {"al", 4, "albert: ", true},
        // Shift+Tab goes back, starting from the last match.
        {"al", -1, "Alice: ", true},
        {"al", -2, "alfred: ", true},
        // Inside a line a blank follows.
        {"hi al", 1, "hi albert ", true},
        {"/msg bo", 2, "/msg Bobby ", true},
        {"one\nbo", 1, "one\nbob: ", true},
        {"_a", 1, "_alt: ", true},
        // The own nick is not offered; no match leaves the line alone.
        {"me", 1, "meg: ", true},
        {"me", 2, "meg: ", true},
        {"zed", 1, "zed", false},
        {"hi ", 1, "hi ", false},
        {"", 1, "", false},
        {"@ali", 1, "@ali", false},
    };
    for (const Case& k : cases) {
        cycle = {};
        EXPECT_EQ(complete(w, k.typed, k.tabs), k.expected) << k.typed << " x" << k.tabs;
        EXPECT_EQ(completed, k.matched) << k.typed;
        if (k.matched) {
            EXPECT_EQ(edit.sel_end, edit.text.size()) << k.typed;
        }
    }
}

TEST_F(NickCompletionTest, CompletesBeforeTheCaretAndKeepsTheRest) {
    const WindowRecord& w = channel();
    EXPECT_EQ(complete(w, "hi bo there", 1, 5), "hi bob there");
    EXPECT_EQ(edit.sel_end, 6u);
    // Cycling replaces the previous nick, not the text after it.
    EXPECT_TRUE(complete_nick(c, w, edit, cycle));
    EXPECT_EQ(edit.text, "hi Bobby there");
    EXPECT_EQ(complete(w, "bo, x", 1, 2), "bob: , x");
}

TEST_F(NickCompletionTest, ChangedLineStartsAFreshCompletion) {
    const WindowRecord& w = channel();
    complete(w, "al", 1);
    ASSERT_EQ(edit.text, "albert: ");
    // Typing after a completion: the next Tab completes the new word.
    edit.set_text(edit.text + "bo");
    EXPECT_TRUE(complete_nick(c, w, edit, cycle));
    EXPECT_EQ(edit.text, "albert: bob ");
    // The same text in another window does not continue the cycle.
    WindowRecord& other = window("#two", WindowKind::Channel);
    add_nicks(c, other, "bob bonnie");
    edit.set_text("bo");
    ASSERT_TRUE(complete_nick(c, w, edit, cycle));
    ASSERT_EQ(edit.text, "bob: ");
    edit.set_text("bo");
    ASSERT_TRUE(complete_nick(c, other, edit, cycle));
    EXPECT_EQ(edit.text, "bob: ");
}

TEST_F(NickCompletionTest, QueryCompletesItsPartner) {
    const WindowRecord& q = window("Carol", WindowKind::Query, kSubQuery);
    EXPECT_EQ(complete(q, "ca", 1), "Carol: ");
    EXPECT_EQ(complete(q, "ca", 2), "Carol: ");
    EXPECT_EQ(complete(q, "bo", 1), "bo");
    const WindowRecord& chat = window("Chat dave", WindowKind::Query, kSubChat);
    EXPECT_EQ(complete(chat, "thanks d", 1), "thanks dave ");
}

TEST_F(NickCompletionTest, OtherWindowsOfferEveryChannelAndQuery) {
    channel();
    WindowRecord& two = window("#two", WindowKind::Channel);
    add_nicks(c, two, "bob eve");
    window("Erin", WindowKind::Query, kSubQuery);
    const WindowRecord& status = *c.status_window();
    // One entry per nick, in name order, the own nick left out.
    const std::vector<std::string> all = completion_candidates(c, status);
    EXPECT_EQ(all, (std::vector<std::string>{"_alt", "albert", "alfred", "Alice", "bob", "Bobby", "Erin", "eve", "meg"}));
    EXPECT_EQ(complete(status, "/msg e", 1), "/msg Erin ");
    EXPECT_EQ(complete(status, "/msg e", 2), "/msg eve ");
}

} // namespace
} // namespace orlo
