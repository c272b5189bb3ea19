// Channels kept across a lost connection: their windows lose the members,
// keep their text and are joined again, keyed ones with their keys, when
// the next logon completes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "irc/channel_fixture.h"
#include "irc/channel_rejoin.h"

namespace orlo::test {
namespace {

using Lines = std::vector<std::string>;

class ChannelRejoin : public ChannelTest {};

TEST_F(ChannelRejoin, KeptWindowsAreJoinedWithTheirKeysAtTheNextLogon) {
    WindowRecord& a = joined("#a", "me bob");
    WindowRecord& b = joined("#b", "me @carol");
    // The +k records the key on #b's window, and the rejoin line has to carry it.
    feed(":carol!c@h MODE #b +k sesame");
    feed(":bob!b@h PRIVMSG #a :before the loss");
    ASSERT_EQ(b.key, "sesame");
    (void)t.sent();

    // Both kept windows lose their members but stay open, so neither bob nor carol counts as on a
    // channel any more.
    keep_channels_for_rejoin(c);
    EXPECT_TRUE(rows("#a").empty());
    EXPECT_TRUE(rows("#b").empty());
    EXPECT_FALSE(onchannel(c, "bob"));
    EXPECT_FALSE(onchannel(c, "carol"));

    c.server.FirstMOTD = 1; // the next connection is logging on
    feed(":irc.example.net 376 me :End of MOTD");
    // The keyed #b leads so that its key lines up with the first name; #a follows with no key.
    EXPECT_EQ(t.sent(), Lines{"JOIN #b,#a sesame"});

    clear();
    feed(":me!u@h JOIN :#b");
    feed(":irc.example.net 353 me = #b :me @carol");
    feed(":irc.example.net 366 me #b :End of NAMES list.");
    EXPECT_EQ(c.windows.exists("#b"), &b);
    EXPECT_EQ(rows("#b"), (Lines{"@carol", "me"}));
    // Once NAMES ends for the rejoined channel, the client asks for its modes again.
    EXPECT_EQ(t.sent(), Lines{"MODE #b"}); // the modes may have changed meanwhile
    const auto said = shown();
    EXPECT_NE(std::find(said.begin(), said.end(), std::pair<std::string, std::string>{"#b", "*** Rejoined channel #b"}),
              said.end());
    bool kept = false;
    // Text shown in #a before the loss must still be in its window.
    for (const DisplayLine& line : a.lines) kept = kept || line.text.find("before the loss") != std::string::npos;
    EXPECT_TRUE(kept);

    // Once joined, a later logon does not join it again.
    c.server.FirstMOTD = 1;
    feed(":irc.example.net 376 me :End of MOTD");
    // #b, joined again above, is left out; only #a is still waiting.
    EXPECT_EQ(t.sent(), Lines{"JOIN #a"});
}

TEST(JoinLines, KeyedChannelsLeadEachLineWithTheirKeys) {
    EXPECT_EQ(join_lines({{"#a", ""}}), Lines{"JOIN #a"});
    // Keyed channels come first in their given order with their keys in the same order, then the
    // unkeyed ones.
    EXPECT_EQ(join_lines({{"#a", ""}, {"#b", "k1"}, {"#c", ""}, {"#d", "k2"}}), Lines{"JOIN #b,#d,#a,#c k1,k2"});
    EXPECT_TRUE(join_lines({}).empty());
}

// Keeps empty parts: "a,b" gives "a" and "b", "a," gives "a" and "", and an empty text gives no
// parts.
Lines split(const std::string& text) {
    Lines out;
    for (std::size_t at = 0; !text.empty() && at <= text.size();) {
        const std::size_t end = std::min(text.find(',', at), text.size());
        out.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

// Every third channel has a key: "k" and the channel's name.
TEST(JoinLines, ManyChannelsGoInLinesAServerTakes) {
    const std::string prefix = "#channel-with-a-long-name-";
    std::vector<ChannelKey> channels;
    Lines all;
    for (int i = 0; i < 60; ++i) {
        const std::string name = prefix + std::to_string(i);
        // Channel i is keyed when i is a multiple of 3, with key "k" plus its name without '#', so
        // each key can be matched to the name it pairs with.
        channels.push_back({name, i % 3 == 0 ? "k" + name.substr(1) : ""});
        all.push_back(name);
    }
    const Lines lines = join_lines(channels);
    ASSERT_GT(lines.size(), 1u);
    Lines joined;
    for (const std::string& line : lines) {
        // 510 characters leaves room for CR LF within IRC's 512-byte line.
        EXPECT_LE(line.size(), 510u) << line;
        ASSERT_EQ(line.rfind("JOIN ", 0), 0u) << line;
        // The first blank after "JOIN " ends the channel list; with none, the line has no keys.
        const std::size_t blank = line.find(' ', 5);
        const Lines names = split(line.substr(5, blank == std::string::npos ? std::string::npos : blank - 5));
        const Lines keys = blank == std::string::npos ? Lines{} : split(line.substr(blank + 1));
        ASSERT_LE(keys.size(), names.size());
        // Keys pair with the leading names in order, and each name past the last key must belong
        // to an unkeyed channel.
        for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(keys[i], "k" + names[i].substr(1)) << line;
        for (std::size_t i = keys.size(); i < names.size(); ++i)
            EXPECT_NE(std::stoi(names[i].substr(prefix.size())) % 3, 0) << "keyed channel without its key: " << line;
        joined.insert(joined.end(), names.begin(), names.end());
    }
    std::sort(all.begin(), all.end());
    std::sort(joined.begin(), joined.end());
    // After sorting, the joined names must equal the input names, so none is lost or sent twice.
    EXPECT_EQ(joined, all); // every channel, once
}

} // namespace
} // namespace orlo::test
