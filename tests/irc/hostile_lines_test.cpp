// Every command word and numeric this client handles, fed with every
// shorter parameter list, empty parameters, odd prefixes and over-long
// names: nothing crashes (run under the sanitizers), and nothing is stored
// that must never be (empty or 100-character names in windows or lists).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "irc/parser.h"
#include "irc_test_client.h"

namespace orlo {
namespace {

const std::string kLongNick(150, 'n');
const std::string kLongChannel = "#" + std::string(300, 'c');

// A full parameter list for each handled word; shorter lists are cut from it.
struct Full {
    const char* word;
    std::vector<std::string> params; // the last one is sent as trailing
};

std::vector<Full> handled() {
    std::vector<Full> all = {
        {"PRIVMSG", {"#a", "hello"}},         {"PRIVMSG", {"@#a", "\x01PING 1\x01"}},
        {"PRIVMSG", {"me", "hi"}},           {"PRIVMSG", {"$*.net", "x"}},
        {"NOTICE", {"me", "\x01PING 1\x01"}}, {"NOTICE", {"@#a", "DCC Send x"}},
        {"NOTICE", {"#*.net", "x"}},
    };
    return all;
}

std::vector<int> numerics_list() {
    return {1,   4,   5,   200, 211, 219, 221, 250, 251, 263, 301, 302, 303, 305, 306, 311, 312, 314, 315, 317,
            318, 319, 321, 322, 323, 324, 328, 329, 332, 333, 334, 341, 352, 353, 364, 365, 366, 367, 368, 371,
            372, 374, 375, 376, 377, 381, 401, 405, 422, 432, 433, 436, 437, 471, 473, 474, 475, 999};
}

void check_stored(const Client& c) {
    for (const WindowRecord& w : c.windows.szch) {
        if (w.hwnd == 0) continue;
        EXPECT_FALSE(w.name.empty());
        EXPECT_LT(w.name.size(), 100u) << w.name.substr(0, 20);
        for (const DisplayLine& row : w.items)
            if (w.kind == WindowKind::Channel) {
                EXPECT_FALSE(row.text.empty());
                EXPECT_LT(row.text.size(), 100u);
            }
    }
}

void feed_variants(test::IrcTestClient& client, const std::string& word, const std::vector<std::string>& params) {
    const std::vector<std::string> prefixes = {":irc.x.net ", ": ", ":bob!b@h ", ":" + kLongNick + "!u@h ",
                                               ":bob ", ""};
    for (const std::string& prefix : prefixes) {
        for (std::size_t n = 0; n <= params.size(); ++n) {
            for (int variant = 0; variant < 4; ++variant) {
                std::string line = prefix + word;
                for (std::size_t i = 0; i < n; ++i) {
                    std::string p = params[i];
                    if (variant == 1) p.clear();
                    if (variant == 2) p = (i % 2 == 0) ? kLongChannel : kLongNick;
                    if (variant == 3 && i == 0) p = "me";
                    line += (i + 1 == n) ? " :" + p : " " + p;
                }
                parseline(client.c, line);
            }
        }
    }
}

TEST(HostileLines, NothingCrashesAndNothingForbiddenIsStored) {
    test::IrcTestClient client;
    Client& c = client.c;
    WindowRecord& a = client.add_channel("#a");
    a.hwnd = c.windows.new_handle();
    a.items.aline("bob", false, 1);
    c.settings.mil = 1;
    c.settings.ipmethod = 1;
    c.server.LoggingNick = true;
    c.server.FirstMOTD = 1;
    for (const Full& f : handled())
        if (f.word != nullptr) feed_variants(client, f.word, f.params);
    const std::vector<std::string> generic = {"me", "#a", "bob", "~b", "host.net", "irc.x.net", "bob", "H@", "0 Bob B"};
    for (int n : numerics_list()) {
        char word[8];
        std::snprintf(word, sizeof word, "%03d", n);
        std::vector<std::string> params = generic;
        if (n == 353) params = {"me", "=", "#a", "@bob +" + kLongNick + " ~&"};
        if (n == 322) params = {"me", kLongChannel, "10", "topic"};
        feed_variants(client, word, params);
        // The same numeric with its parameters in a trailing text only.
        parseline(c, std::string(":irc.x.net ") + word + " me :");
    }
    check_stored(c);
    EXPECT_EQ(c.uhl.uhc, 0);
}

} // namespace
} // namespace orlo
