// Every command word and numeric this client handles, fed with every
// shorter parameter list, empty parameters, odd prefixes and over-long
// names: nothing crashes (run under the sanitizers), and nothing is stored
// that must never be (empty or 100-character names in windows or lists).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "irc/handlers.h"
#include "irc/number.h"
#include "irc/parser.h"
#include "support/test_client.h"

namespace orlo {
namespace {

const std::string kLongNick(150, 'n');
const std::string kHostileChannel = "#" + std::string(300, 'c');

// A full parameter list for each handled word; shorter lists are cut from it.
struct FullLine {
    const char* word;
    std::vector<std::string> params; // the last one is sent as trailing
};

// Every word of the dispatch table needs at least one entry here (checked
// below); the parser answers PING and ERROR itself.
const std::vector<FullLine> kFull = {
    {"PRIVMSG", {"#a", "hello"}},
    {"PRIVMSG", {"@#a", "\x01PING 1\x01"}},
    {"PRIVMSG", {"me", "hi"}},
    {"PRIVMSG", {"$*.net", "x"}},
    {"NOTICE", {"me", "\x01PING 1\x01"}},
    {"NOTICE", {"@#a", "DCC Send x"}},
    {"NOTICE", {"#*.net", "x"}},
    {"JOIN", {"#a"}},
    {"PART", {"#a", "bye"}},
    {"KICK", {"#a", "me", "out"}},
    {"KICK", {"#a", "bob", "out"}},
    {"QUIT", {"gone"}},
    {"NICK", {"zed"}},
    {"MODE", {"#a", "+ovbklk-ovbkl", "bob", "bob", "m", "k", "5"}},
    {"MODE", {"me", "+iw-s"}},
    {"TOPIC", {"#a", "t"}},
    {"INVITE", {"me", "#b"}},
    {"KILL", {"me", "why"}},
    {"KILL", {"bob", "why"}},
    {"WALLOPS", {"text"}},
    {"PONG", {"irc.x.net", "x"}},
    {"PING", {"x"}},
    {"ERROR", {"Closing Link: x"}},
};

// The handled numerics and one that nobody handles.
std::vector<int> numerics_list() {
    std::vector<int> all = handled_numerics();
    all.push_back(999);
    return all;
}

void check_client_stored(const Client& c) {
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
                    if (variant == 2) p = (i % 2 == 0) ? kHostileChannel : kLongNick;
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
    for (const ServerCommand& command : server_commands()) {
        const bool listed = std::any_of(kFull.begin(), kFull.end(), [&](const FullLine& f) { return f.word == command.word; });
        EXPECT_TRUE(listed) << "no parameters for " << command.word;
    }
    for (const FullLine& f : kFull) feed_variants(client, f.word, f.params);
    const std::vector<std::string> generic = {"me", "#a", "bob", "~b", "host.net", "irc.x.net", "bob", "H@", "0 Bob B"};
    for (int n : numerics_list()) {
        char word[8];
        std::snprintf(word, sizeof word, "%03d", n);
        std::vector<std::string> params = generic;
        if (n == 353) params = {"me", "=", "#a", "@bob +" + kLongNick + " ~&"};
        if (n == 322) params = {"me", kHostileChannel, "10", "topic"};
        feed_variants(client, word, params);
        // The same numeric with its parameters in a trailing text only.
        parseline(c, std::string(":irc.x.net ") + word + " me :");
    }
    check_client_stored(c);
    EXPECT_EQ(c.uhl.uhc, 0);
}

} // namespace
} // namespace orlo
