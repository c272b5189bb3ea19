// The channel and user events fed with every shorter parameter list, empty
// parameters, odd prefixes and over-long names: nothing crashes (run under
// the sanitizers) and no empty or 100-character nick is ever stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "channel_fixture.h"
#include "irc/channel_events.h"

namespace orlo::test {
namespace {

// At 150 and 301 characters both names exceed the 100-character limit that check_stored enforces,
// so any path that stores one uncut fails.
const std::string kLongNick(150, 'n');
const std::string kLongChannel = "#" + std::string(300, 'c');

// One command word with its longest parameter list; the loop sends the first n of them for each n
// from zero to all.
struct Full {
    const char* word;
    std::vector<std::string> params;
};

const std::vector<Full> kLines = {
    {"JOIN", {"#a"}},          {"JOIN", {"#a\x07o"}},        {"JOIN", {"#a\x07"}},
    {"PART", {"#a", "bye"}},   {"KICK", {"#a", "me", "out"}}, {"KICK", {"#a", "bob", "out"}},
    {"QUIT", {"gone"}},        {"NICK", {"zed"}},             {"MODE", {"#a", "+ovbklk-ovbkl", "bob", "bob", "m", "k", "5"}},
    {"MODE", {"me", "+iw-s"}}, {"TOPIC", {"#a", "t"}},        {"INVITE", {"me", "#b"}},
    {"KILL", {"bob", "why"}},  {"WALLOPS", {"text"}},
};

class HostileChannelLines : public ChannelTest {
protected:
    // Only channel windows are checked: the name and every member row must be under 100
    // characters, and no row may be empty.
    void check_stored() {
        for (const WindowRecord& w : c.windows.szch) {
            if (w.kind != WindowKind::Channel) continue;
            EXPECT_LT(w.name.size(), 100u);
            for (const DisplayLine& row : w.items) {
                EXPECT_FALSE(row.text.empty());
                EXPECT_LT(row.text.size(), 100u);
            }
        }
        // Every address is nick!user@host with a nick.
        for (const DisplayLine& node : c.chan.ial.adl) {
            const std::size_t bang = node.text.find('!');
            EXPECT_NE(bang, std::string::npos) << node.text;
            EXPECT_NE(bang, 0u) << node.text;
            // With no '!' the search for '@' starts at 0, since the two checks above have already
            // reported that line.
            EXPECT_NE(node.text.find('@', bang == std::string::npos ? 0 : bang), std::string::npos) << node.text;
        }
    }
};

TEST_F(HostileChannelLines, NothingBadIsStored) {
    c.settings.mil = 1;
    c.settings.rcwk = 1;
    c.settings.protect = 1;
    c.settings.doop = 1;
    c.settings.raod = 0;
    // ": " gives an empty prefix, ":!@ " a prefix with an empty nick and address, and "" sends no
    // prefix at all.
    const std::vector<std::string> prefixes = {":irc.x.net ", ": ", ":bob!b@h ", ":" + kLongNick + "!u@h ",
                                               ":bob ", ":me!u@h ", "", ":!@ "};
    for (const Full& full : kLines) {
        for (const std::string& prefix : prefixes) {
            for (std::size_t n = 0; n <= full.params.size(); ++n) {
                // Variant 0 sends the parameters as given, 1 empties them, 2 swaps in the long
                // channel or long nick, and 3 drops the trailing colon from the last one.
                for (int variant = 0; variant < 4; ++variant) {
                    // A PART or KICK of me may have removed #a, so it is joined again and given
                    // its members before every line.
                    if (c.windows.exists("#a") == nullptr) feed(":me!u@h JOIN #a");
                    if (WindowRecord* w = c.windows.exists("#a")) add_nicks(c, *w, "@me bob");
                    std::string line = prefix + full.word;
                    for (std::size_t i = 0; i < n; ++i) {
                        std::string p = full.params[i];
                        if (variant == 1) p = "";
                        if (variant == 2) p = p[0] == '#' ? kLongChannel : kLongNick;
                        // For KICK with n = 2, variant 0 gives "KICK #a :me" and variant 3 gives
                        // "KICK #a me".
                        line += (i + 1 == n && variant != 3 ? " :" : " ") + p;
                    }
                    feed(line);
                    check_stored();
                }
            }
        }
    }
    // The auto-op and unban timers meet whatever was queued.
    for (int i = 0; i < 20; ++i) {
        // The ticks work through whatever the fed lines queued, and the stored state is checked
        // once more after them.
        auto_op_tick(c);
        unban_tick(c);
    }
    check_stored();
}

} // namespace
} // namespace orlo::test
