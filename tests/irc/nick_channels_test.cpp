// The channels each nick is on, as QUIT and NICK find them, agree with the
// channels' rows after any sequence of joins, parts, kicks, quits, nick and
// mode changes, NAMES replies and window closes.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/text.h"
#include "display/window_close.h"
#include "irc/nick_list.h"
#include "channel_fixture.h"

namespace orlo::test {
namespace {

class NickChannelsTest : public ChannelTest {
protected:
    // The channels whose rows hold the nick, in window order.
    std::vector<std::string> channels_in_rows(const std::string& nick) {
        std::vector<std::string> out;
        for (const WindowRecord& w : c.windows.szch) {
            if (w.kind != WindowKind::Channel) continue;
            for (const DisplayLine& row : w.items)
                if (equals_nocase(row.text, nick)) {
                    out.push_back(w.name);
                    break;
                }
        }
        return out;
    }

    std::vector<std::string> channels_found(const std::string& nick) {
        std::vector<std::string> out;
        for (const WindowRecord* w : member_channels(c, nick)) out.push_back(w->name);
        return out;
    }
};

TEST_F(NickChannelsTest, AgreeWithTheRowsAfterRandomEvents) {
    const std::vector<std::string> channels = {"#a", "#b", "#c", "#d"};
    const std::vector<std::string> nicks = {"me", "Ann", "bob", "CARL", "dee", "Eve", "fay", "gus", "Hal"};
    std::mt19937 rng(20261213);
    auto pick = [&](const std::vector<std::string>& from) { return from[rng() % from.size()]; };
    // The nick in another case now and then: servers may change it.
    auto spelled = [&](std::string nick) {
        if (rng() % 4 == 0)
            for (char& ch : nick) ch = static_cast<char>(rng() % 2 ? ch ^ 0x20 : ch);
        return nick;
    };
    auto open_channels = [&] {
        std::vector<WindowRecord*> out;
        for (WindowRecord& w : c.windows.szch)
            if (w.kind == WindowKind::Channel) out.push_back(&w);
        return out;
    };

    for (int step = 0; step < 3000; ++step) {
        const std::string chan = pick(channels);
        const std::string nick = pick(nicks);
        const std::string who = spelled(nick) + "!u@h";
        switch (rng() % 11) {
        case 0: {
            // The user joins, and the NAMES reply lists a few members.
            feed(":me!u@h JOIN :" + chan);
            std::string names = "@me";
            for (int i = 0; i < 4; ++i) names += (rng() % 3 == 0 ? " @" : " ") + spelled(pick(nicks));
            feed(":irc.example.net 353 me = " + chan + " :" + names);
            feed(":irc.example.net 366 me " + chan + " :End of /NAMES list.");
            break;
        }
        case 1:
        case 2: feed(":" + who + " JOIN :" + chan); break;
        case 3: feed(":" + who + " PART " + chan + " :bye"); break;
        case 4: feed(":me!u@h KICK " + chan + " " + spelled(nick) + " :out"); break;
        case 5: feed(":" + who + " QUIT :gone"); break;
        case 6: {
            // A nick change to a nick no channel holds, or to another case.
            const std::string to = pick(nicks);
            if (!equals_nocase(to, nick) && onchannel(c, to)) break;
            feed(":" + who + " NICK :" + spelled(to));
            break;
        }
        case 7: feed(":me!u@h MODE " + chan + (rng() % 2 ? " +o " : " -o ") + spelled(nick)); break;
        case 8:
            if (rng() % 3 == 0) feed(":me!u@h PART " + chan);
            break;
        case 9: {
            // The user closes a channel window.
            const std::vector<WindowRecord*> open = open_channels();
            if (!open.empty() && rng() % 3 == 0) (void)closewindow(c, open[rng() % open.size()]->hwnd);
            break;
        }
        default: feed(":irc.example.net KILL " + spelled(nick) + " :killed"); break;
        }
        for (const std::string& n : nicks) {
            const std::vector<std::string> expected = channels_in_rows(n);
            ASSERT_EQ(channels_found(n), expected) << "step " << step << ", nick " << n;
            ASSERT_EQ(onchannel(c, spelled(n)), !expected.empty()) << "step " << step << ", nick " << n;
        }
    }
}

// Rows written by someone else count as soon as the channels are asked.
TEST_F(NickChannelsTest, RowsWrittenBehindTheIndexCount) {
    WindowRecord& a = joined("#a", "ann bob");
    a.items.aline("zed", false, kMember);
    EXPECT_EQ(channels_found("ZED"), std::vector<std::string>{"#a"});
    a.items.freelines();
    EXPECT_TRUE(channels_found("ann").empty());
    EXPECT_FALSE(onchannel(c, "bob"));
}

} // namespace
} // namespace orlo::test
