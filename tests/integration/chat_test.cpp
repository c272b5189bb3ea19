// Two orlo-cli clients on a real ngIRCd talk through a channel and a
// query; each checks that what the other typed arrived.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "support/cli_process.h"
#include "support/ngircd_server.h"
#include "support/temp_dir.h"

namespace orlo {
namespace {

using Json = test::CliProcess::Json;

// One orlo-cli logged on as `nick`, with its own Orlo folder. The waits
// move through the events in order: each match is passed only once.
class CliClient {
public:
    CliClient(const std::string& nick, std::uint16_t port)
        : written(home.write("orlo.ini", "[Orlo]\nuser=" + nick + " Test\nemail=" + nick + "@example.net\nnick=" + nick +
                                             "\nanick=" + nick + "_\n")),
          cli({"-n", nick, "-s", "127.0.0.1:" + std::to_string(port)}, home.path()) {}

    bool started() const { return written && cli.started(); }
    void type(const std::string& line) { ASSERT_TRUE(cli.type(line)); }

    // Reads events until one after the last match satisfies `match`.
    bool wait_for(const std::function<bool(const Json&)>& match, int seconds = 15) {
        return cli.wait_for(
            [&] {
                for (; seen < cli.events().size(); ++seen)
                    if (match(cli.events()[seen])) return ++seen, true;
                return false;
            },
            {}, std::chrono::seconds(seconds));
    }
    bool wait_for_print(const std::string& window, const std::string& text) {
        return wait_for([&](const Json& e) {
            return e.value("ev", "") == "print" && e.value("win", "") == window &&
                   e.value("text", "").find(text) != std::string::npos;
        });
    }
    bool wait_for_open(const std::string& window) {
        return wait_for([&](const Json& e) { return e.value("ev", "") == "open" && e.value("win", "") == window; });
    }
    std::string transcript() const { return cli.transcript(); }

private:
    test::TempDir home;
    bool written; // the settings file, before the process starts
    test::CliProcess cli;
    std::size_t seen = 0;
};

// Two clients logged on to one server.
class Chat : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(server.error(), "");
        ASSERT_TRUE(alice.started() && bob.started());
        const auto welcomed = [](const Json& e) {
            return e.value("ev", "") == "print" && e.value("text", "").find("Welcome") != std::string::npos;
        };
        ASSERT_TRUE(alice.wait_for(welcomed)) << alice.transcript();
        ASSERT_TRUE(bob.wait_for(welcomed)) << bob.transcript();
    }

    // Both join #chat; alice sees bob arrive.
    void join_both() {
        alice.type("/join #chat");
        ASSERT_TRUE(alice.wait_for_open("#chat")) << alice.transcript();
        bob.type("/join #chat");
        ASSERT_TRUE(bob.wait_for_open("#chat")) << bob.transcript();
        ASSERT_TRUE(alice.wait_for_print("#chat", "bob")) << alice.transcript();
    }

    test::NgircdServer server;
    CliClient alice{"alice", server.port()};
    CliClient bob{"bob", server.port()};
};

TEST_F(Chat, TwoClientsTalkThroughAQuery) {
    bob.type("/msg alice a private word");
    ASSERT_TRUE(alice.wait_for_print("bob", "a private word")) << alice.transcript();
    alice.type("bob\tand one back");
    ASSERT_TRUE(bob.wait_for_print("alice", "and one back")) << bob.transcript();
    bob.type("alice\tand a third");
    ASSERT_TRUE(alice.wait_for_print("bob", "and a third")) << alice.transcript();
}

TEST_F(Chat, TwoClientsTalkThroughAChannel) {
    join_both();
    if (HasFatalFailure()) return;

    alice.type("#chat\thello from alice");
    ASSERT_TRUE(bob.wait_for_print("#chat", "hello from alice")) << bob.transcript();
    bob.type("#chat\thello back");
    ASSERT_TRUE(alice.wait_for_print("#chat", "hello back")) << alice.transcript();
}

// Line breaks a script puts into a command's text must not reach the server
// as a command of their own: each QUIT here would end alice's connection.
TEST_F(Chat, LineBreaksBuiltByAScriptSendNoSecondCommand) {
    join_both();
    if (HasFatalFailure()) return;

    const std::string quit = " $+ $chr(13) $+ $chr(10) $+ QUIT :gone";
    alice.type("//msg #chat by msg" + quit);
    ASSERT_TRUE(bob.wait_for_print("#chat", "by msg")) << bob.transcript();
    alice.type("#chat\t//say by say $+ $chr(10) $+ QUIT :gone");
    ASSERT_TRUE(bob.wait_for_print("#chat", "by say")) << bob.transcript();
    alice.type("//topic #chat by topic" + quit);
    ASSERT_TRUE(bob.wait_for_print("#chat", "by topic")) << bob.transcript();
    alice.type("//raw PRIVMSG #chat :by raw $+ $chr(13) $+ QUIT :gone");
    ASSERT_TRUE(bob.wait_for_print("#chat", "by raw")) << bob.transcript();
    ASSERT_TRUE(alice.wait_for_print("Status Window", "Text after a line break or NUL was not sent"))
        << alice.transcript();

    alice.type("#chat\tstill here");
    ASSERT_TRUE(bob.wait_for_print("#chat", "still here")) << bob.transcript();
    EXPECT_EQ(bob.transcript().find("gone"), std::string::npos) << bob.transcript();
}

} // namespace
} // namespace orlo
