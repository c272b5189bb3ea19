// Ignore, protect and auto-op lists: entries, merging, reports and the
// timed ignores of the main timer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/client.h"
#include "core/main_timer.h"
#include "irc/parser.h"
#include "irc/protection_lists.h"
#include "support/test_client.h"

namespace orlo::test {
namespace {

// Drives the ignore, protect and auto-op commands and the lower-level arignore, doignore and
// doprotectnick on one test client per test, then reads the stored lists and the reported lines.
// reports() returns the shown texts without separators and clears them, so each call sees only
// what came after the previous one. Ignore entries are stored as the mask followed by
// comma-separated types. Timed ignores also sit in protection.szunignore until enough main-timer
// ticks remove them.
class ProtectionTest : public ::testing::Test {
protected:
    std::vector<std::string> entries(const LineList& list) const {
        std::vector<std::string> out;
        for (const DisplayLine& e : list) out.push_back(e.text);
        return out;
    }
    std::vector<std::string> reports() {
        std::vector<std::string> out;
        for (const Shown& s : t.ui.shown)
            if (s.text != kSeparator) out.push_back(s.text);
        t.ui.shown.clear();
        return out;
    }
    void ignore(const std::vector<std::string>& words) { ignore_command(c, words, true); }
    IrcTestClient t;
    Client& c = t.c;
};

TEST_F(ProtectionTest, IgnoredSenderIsDroppedOnlyForItsTypes) {
    // -p ignores private messages only, so the ignored message opens no query window while erin's
    // does.
    ignore({"-p", "dave!*@*"});
    t.ui.shown.clear();
    parseline(c, ":dave!~d@host.example.net PRIVMSG me :hidden");
    EXPECT_EQ(c.windows.exists("dave"), nullptr) << "an ignored private message opens no query";
    parseline(c, ":erin!~e@host.example.net PRIVMSG me :shown");
    EXPECT_NE(c.windows.exists("erin"), nullptr);

    // -n ignores notices only; frank's private message still opens a query.
    ignore({"-n", "frank!*@*"});
    t.ui.shown.clear();
    parseline(c, ":frank!~f@h.example.net NOTICE me :quiet");
    EXPECT_TRUE(reports().empty()) << "an ignored notice is not shown";
    parseline(c, ":frank!~f@h.example.net PRIVMSG me :still talking");
    EXPECT_NE(c.windows.exists("frank"), nullptr) << "the notice type does not ignore messages";
}

TEST_F(ProtectionTest, TimedIgnoreRunsOutOnTheThirtiethTick) {
    // -pu30 means the private type, removed after 30 seconds; a bare nick is stored as Nick!*@*.
    ignore({"-pu30", "Nick"});
    EXPECT_EQ(entries(c.settings.szignore), std::vector<std::string>{"Nick!*@*,private"});
    EXPECT_EQ(reports(), std::vector<std::string>{"*** Added Nick!*@* to ignore list for 30 secs"});
    EXPECT_EQ(c.settings.ignore, 1);
    // The main timer counts them, connected or not.
    for (int i = 0; i < 29; ++i) ProcessMainTimer(c);
    // After 29 ticks the entry still matches, without regard to case. The 30th tick removes it
    // from both lists.
    EXPECT_NE(doignore(c, "nick!u@h", "private"), nullptr);
    ProcessMainTimer(c);
    EXPECT_EQ(doignore(c, "nick!u@h", "private"), nullptr);
    EXPECT_TRUE(c.settings.szignore.empty());
    EXPECT_TRUE(c.protection.szunignore.empty());
}

TEST_F(ProtectionTest, ReAddingWithoutSecondsKeepsTheIgnore) {
    // Re-adding the same mask with -a and no seconds drops the pending removal, so ten ticks leave
    // it in place, and the entry now matches ctcp too.
    ignore({"-pu5", "bob"});
    ignore({"-a", "bob"});
    EXPECT_TRUE(c.protection.szunignore.empty());
    for (int i = 0; i < 10; ++i) timed_ignore_tick(c);
    EXPECT_NE(doignore(c, "bob!x@y", "ctcp"), nullptr);
}

TEST_F(ProtectionTest, TypesMergeAndReduce) {
    std::string mask = "*!*@bad.net";
    // Mode 1 adds types, merged in first-seen order without duplicates; the leading comma adds no
    // empty type.
    arignore(c, 1, mask, ",private", 0, true);
    arignore(c, 1, mask, "ctcp,private", 0, true);
    EXPECT_EQ(entries(c.settings.szignore), std::vector<std::string>{"*!*@bad.net,private,ctcp"});
    // Mode 2 removes the given types. Removing the last type removes the entry, and removing from
    // a missing entry is reported.
    arignore(c, 2, mask, "ctcp", 0, true);
    EXPECT_EQ(entries(c.settings.szignore), std::vector<std::string>{"*!*@bad.net,private"});
    arignore(c, 2, mask, "private", 0, true);
    EXPECT_TRUE(c.settings.szignore.empty());
    arignore(c, 2, mask, "", 0, true);
    EXPECT_EQ(reports(), (std::vector<std::string>{"*** Added *!*@bad.net to ignore list",
                                                   "*** Updated ignore switches for *!*@bad.net",
                                                   "*** Updated ignore switches for *!*@bad.net",
                                                   "*** Removed *!*@bad.net from ignore list",
                                                   "*** *!*@bad.net isn't in ignore list"}));
}

TEST_F(ProtectionTest, IgnoreTypesDecideWhatIsDropped) {
    std::string mask = "*!*@host.net";
    arignore(c, 1, mask, "ctcp", 0, false);
    EXPECT_NE(doignore(c, "anyone!u@host.net", "ctcp"), nullptr);
    EXPECT_EQ(doignore(c, "anyone!u@host.net", "channel"), nullptr);
    std::string all = "loud";
    // A bare nick with type "all" matches that nick for any type, here invite.
    arignore(c, 1, all, "all", 0, false);
    EXPECT_NE(doignore(c, "loud!u@h", "invite"), nullptr);
    // An empty address matches nothing.
    EXPECT_EQ(doignore(c, "", "ctcp"), nullptr);
    // The sender of a line.
    ParsedLine line;
    // ignoring() tests the parsed line's sender, matched without regard to case.
    ASSERT_EQ(cut_line(c, line, ":Anyone!u@HOST.net PRIVMSG me :hi"), LineRoute::Dispatch);
    EXPECT_TRUE(ignoring(c, line, "ctcp"));
    // With the ignore switch off, nothing is ignored even though the entry remains.
    c.settings.ignore = 0;
    EXPECT_FALSE(ignoring(c, line, "ctcp"));
}

TEST_F(ProtectionTest, ProtectEntriesByChannel) {
    // Channels after the nick restrict the entry to them; with none, eve is protected everywhere.
    protect_command(c, {"-a", "Bob", "#a"}, true);
    protect_command(c, {"-a", "eve"}, true);
    EXPECT_NE(doprotectnick(c, "BOB", "#A"), nullptr);
    EXPECT_EQ(doprotectnick(c, "bob", "#b"), nullptr);
    EXPECT_NE(doprotectnick(c, "eve", "#b"), nullptr);
    // Re-adding bob merges the new channels into the existing entry, found without regard to case,
    // and the stored name takes the new spelling.
    protect_command(c, {"-a", "bob", "#b", "#c"}, true);
    EXPECT_EQ(entries(c.settings.szprotect), (std::vector<std::string>{"eve", "bob,#a,#b,#c"}));
    // With no words the command reports the current state; "off" clears settings.protect.
    protect_command(c, {}, true);
    protect_command(c, {"off"}, true);
    EXPECT_EQ(c.settings.protect, 0);
    EXPECT_EQ(reports(), (std::vector<std::string>{"*** Added Bob to protect list", "*** Added eve to protect list",
                                                   "*** Updated protect channels for bob", "*** Protect is ON",
                                                   "*** Protect is OFF"}));
}

TEST_F(ProtectionTest, AutoRemoveNeedsTheSameMask) {
    // -r removes only an entry whose mask equals the stored one apart from letter case. A mask the
    // stored wildcard would match is reported as missing.
    auto_command(c, {"-a", "*!*@*.friend.net", "#a"}, false);
    auto_command(c, {"-r", "*!*@host.friend.net"}, true);
    EXPECT_EQ(entries(c.settings.szop).size(), 1u);
    auto_command(c, {"-r", "*!*@*.FRIEND.net"}, true);
    EXPECT_TRUE(c.settings.szop.empty());
    EXPECT_EQ(reports(), (std::vector<std::string>{"*** *!*@host.friend.net isn't in auto-op list",
                                                   "*** Removed *!*@*.FRIEND.net from auto-op list"}));
}

TEST_F(ProtectionTest, MaskTypeNeedsAConnection) {
    // A mask type number after the nick is refused while not connected, and nothing is added.
    ignore({"bob", "3"});
    EXPECT_EQ(reports(), std::vector<std::string>{"*** Not connected to server"});
    EXPECT_TRUE(c.settings.szignore.empty());
}

TEST_F(ProtectionTest, FloodIgnoreIsTimed) {
    ASSERT_TRUE(c.send.add_flood_ignore);
    // The flood hook adds an entry with all five types and a 10-second timed removal; unignoreall
    // then empties the ignore list.
    c.send.add_flood_ignore(c, "*!*@flood.net", 10);
    EXPECT_EQ(entries(c.settings.szignore), std::vector<std::string>{"*!*@flood.net,private,channel,notice,ctcp,invite"});
    ASSERT_EQ(c.protection.szunignore.size(), 1u);
    EXPECT_EQ(c.protection.szunignore.front().value, 10u);
    unignoreall(c);
    EXPECT_TRUE(c.settings.szignore.empty());
}

} // namespace
} // namespace orlo::test
