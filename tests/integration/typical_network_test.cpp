// orlo-cli on a real InspIRCd with the prefixes and STATUSMSG of a typical
// network (~ & @ % +), a raw connection as the other user: CTCP requests,
// messages to one status of a channel, members holding several statuses,
// the channel modes learnt on joining, and the nick prompt at logon.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dcc/ctcp.h"
#include "support/cli_client.h"
#include "support/inspircd_server.h"
#include "support/irc_peer.h"

namespace orlo::test {
namespace {

using Json = CliClient::Json;

// Window name used both for status prints and for the status window's title events.
constexpr const char* kStatus = "Status Window";

// True when an event has the given kind and window; a missing field reads as an empty string, so
// it never matches a nonempty name.
bool is(const Json& e, const std::string& ev, const std::string& win) {
    return e.value("ev", "") == ev && e.value("win", "") == win;
}

// ann (orlo-cli) and bob (a raw connection) on one server; bob made #test
// and is its operator.
class TypicalNetwork : public ::testing::Test {
protected:
    // Every test starts from bob logged on and in #test; 366 is the end-of-NAMES numeric, so
    // seeing it means the server has completed bob's join.
    void SetUp() override {
        ASSERT_EQ(server.error(), "");
        ASSERT_TRUE(bob.ok());
        ASSERT_TRUE(bob.log_on("bob")) << bob.received;
        ASSERT_TRUE(bob.send("JOIN #test"));
        ASSERT_TRUE(bob.wait_for(" 366 bob #test ")) << bob.received;
    }

    // ann logged on and in #test.
    void start_ann(const std::string& settings = "") {
        // Each wait is given pump, so bob's connection keeps being read while the test waits on
        // ann's events.
        ann = std::make_unique<CliClient>("ann", server.port(), settings);
        ASSERT_TRUE(ann->started());
        ASSERT_TRUE(ann->wait_for_logon(pump)) << ann->transcript();
        ASSERT_TRUE(ann->type("/join #test"));
        ASSERT_TRUE(ann->wait_for_open("#test", pump)) << ann->transcript();
        // The test goes on only once bob has seen ann's join, so both sides agree ann is in the
        // channel.
        ASSERT_TRUE(bob.wait_for(":ann!")) << bob.received;
    }

    // Waits for the given text in the named window, pumping bob while waiting.
    bool printed(const std::string& window, const std::string& text) { return ann->wait_for_print(window, text, pump); }

    // Waits, with 15 as the limit, for a nick-list event for #test whose rows equal the given ones
    // in the same order.
    bool nick_list(const std::vector<std::string>& rows) {
        return ann->wait_for(
            [&](const Json& e) { return is(e, "nicks", "#test") && e["nicks"].get<std::vector<std::string>>() == rows; },
            15, pump);
    }

    // Members are built in declaration order: server must exist before bob, whose constructor
    // takes server.port(), and pump reads bob through this.
    InspircdServer server;
    IrcPeer bob{server.port()};
    std::unique_ptr<CliClient> ann;
    std::function<void()> pump = [this] { bob.pump(); };
};

TEST_F(TypicalNetwork, OtherUsersActionsAreShownInTheChannelAndInAQuery) {
    ASSERT_NO_FATAL_FAILURE(start_ann());
    // The string is split after \x01 because 'A' is a hex digit: "\x01ACTION" would be read as a
    // single escape with a different value.
    ASSERT_TRUE(bob.send("PRIVMSG #test :\x01" "ACTION waves\x01"));
    EXPECT_TRUE(printed("#test", "* bob waves")) << ann->transcript();
    ASSERT_TRUE(bob.send("PRIVMSG ann :\x01" "ACTION nods\x01"));
    // A private action opens a query window named after the sender before its line is shown there.
    EXPECT_TRUE(ann->wait_for_open("bob", pump)) << ann->transcript();
    EXPECT_TRUE(printed("bob", "* bob nods")) << ann->transcript();
}

TEST_F(TypicalNetwork, CtcpRequestsAreAnsweredThroughTheServerOrOnlyShown) {
    ASSERT_NO_FATAL_FAILURE(start_ann());
    struct Case {
        std::string request;
        std::string reply; // what bob gets back; empty: no reply
        std::string shown; // in ann's status window
    };
    // Both spellings of the VERSION request expect this same reply, built from kCtcpVersion.
    const std::string version = "\x01VERSION " + std::string(kCtcpVersion) + "\x01";
    // The first three requests must get no answer at all. The USERINFO, FINGER and TIME entries
    // hold only the opening of the reply, without the closing \x01.
    const std::vector<Case> cases{
        {"PING abc", "", "[bob PING]"},
        {"PING 1234567890123456789012345", "", "[bob PING]"},
        {"FOO bar", "", "[bob FOO] bar"},
        {"VERSION", version, "[bob VERSION]"},
        {"version", version, "[bob VERSION]"},
        {"PING 12345", "\x01PING 12345\x01", "[bob PING]"},
        {"CLIENTINFO", "\x01" "CLIENTINFO ACTION CLIENTINFO FINGER PING TIME USERINFO VERSION\x01",
         "[bob CLIENTINFO]"},
        {"USERINFO", "\x01USERINFO ann Test (ann@example.net) Idle ", "[bob USERINFO]"},
        {"FINGER", "\x01" "FINGER ann Test (ann@example.net) Idle ", "[bob FINGER]"},
        {"TIME", "\x01TIME ", "[bob TIME]"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.request);
        ASSERT_TRUE(bob.send("PRIVMSG ann :\x01" + k.request + "\x01"));
        // Each request is shown in the status window, whether it is answered or not.
        ASSERT_TRUE(printed(kStatus, k.shown)) << ann->transcript();
        if (!k.reply.empty()) {
            // An answer reaches bob as a NOTICE carrying the CTCP reply text.
            ASSERT_TRUE(bob.wait_for("NOTICE bob :" + k.reply)) << bob.received;
        }
    }
    // The requests without an answer came first: an answer to one of them
    // would have reached bob before the answers that came.
    EXPECT_EQ(bob.received.find("NOTICE bob :\x01PING abc"), std::string::npos) << bob.received;
    // Matching the first ten digits catches any answer to the long PING, whatever happened to the
    // rest of its argument.
    EXPECT_EQ(bob.received.find("NOTICE bob :\x01PING 1234567890"), std::string::npos) << bob.received;
    EXPECT_EQ(bob.received.find("NOTICE bob :\x01" "FOO"), std::string::npos) << bob.received;
}

TEST_F(TypicalNetwork, MessagesToEachStatusOfAChannelShowInTheChannel) {
    ASSERT_NO_FATAL_FAILURE(start_ann());
    // The founder status reaches every status message.
    ASSERT_TRUE(bob.send("MODE #test +q ann"));
    // The list shows one status per member: ~ for ann and @ for bob.
    ASSERT_TRUE(nick_list({"~ann", "@bob"})) << ann->transcript();
    // Each prefix forms a STATUSMSG target such as "@#test"; ann, as founder, receives all five.
    for (const char prefix : std::string("~&@%+")) {
        const std::string target = std::string(1, prefix) + "#test";
        SCOPED_TRACE(target);
        ASSERT_TRUE(bob.send("PRIVMSG " + target + " :said to " + target));
        // A message to a status target is shown as "*bob:@#test* text" and a notice as
        // "-bob:@#test- text", in the channel window.
        ASSERT_TRUE(printed("#test", "*bob:" + target + "* said to " + target)) << ann->transcript();
        ASSERT_TRUE(bob.send("NOTICE " + target + " :noted to " + target));
        ASSERT_TRUE(printed("#test", "-bob:" + target + "- noted to " + target)) << ann->transcript();
    }
    // No query for bob may have opened, and every print of these messages must be in #test rather
    // than elsewhere.
    for (const Json& e : ann->events()) {
        EXPECT_FALSE(is(e, "open", "bob")) << "a query opened";
        const std::string text = e.value("text", "");
        const bool message = text.find("said to") != std::string::npos || text.find("noted to") != std::string::npos;
        if (e.value("ev", "") == "print" && message) {
            EXPECT_EQ(e.value("win", ""), "#test") << e.dump();
        }
    }
}

TEST_F(TypicalNetwork, AMemberKeepsEachStatusItHoldsAndShowsTheHighest) {
    ASSERT_NO_FATAL_FAILURE(start_ann());
    IrcPeer carol(server.port());
    ASSERT_TRUE(carol.log_on("carol")) << carol.received;
    ASSERT_TRUE(carol.send("JOIN #test"));
    // Rows are sorted by status first and then by nick, so carol without status comes after ann.
    ASSERT_TRUE(nick_list({"@bob", "ann", "carol"})) << ann->transcript();

    struct Step {
        std::string line; // typed by ann, or sent by bob ("MODE ...")
        std::vector<std::string> rows;
    };
    // Each step gives the rows expected after it. "+hv-v" leaves carol with halfop only; the later
    // "+v" adds voice under the halfop, so "-h" then shows "+carol".
    const std::vector<Step> steps{
        {"MODE #test +ov carol carol", {"@bob", "@carol", "ann"}},
        {"MODE #test -o carol", {"@bob", "+carol", "ann"}},
        {"/names #test", {"@bob", "+carol", "ann"}},
        {"MODE #test +hv-v carol carol carol", {"@bob", "%carol", "ann"}},
        {"MODE #test +v carol", {"@bob", "%carol", "ann"}},
        {"MODE #test -h carol", {"@bob", "+carol", "ann"}},
        {"MODE #test +o carol", {"@bob", "@carol", "ann"}},
        // A NAMES reply lists only the highest status; the voice stays known.
        {"/names #test", {"@bob", "@carol", "ann"}},
        {"MODE #test -o carol", {"@bob", "+carol", "ann"}},
        {"MODE #test -v carol", {"@bob", "ann", "carol"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.line);
        if (s.line.front() == '/') {
            // A typed line starts with "#test" and a tab, so the command runs in the channel
            // window.
            ASSERT_TRUE(ann->type("#test\t" + s.line));
        } else {
            ASSERT_TRUE(bob.send(s.line));
        }
        ASSERT_TRUE(nick_list(s.rows)) << ann->transcript();
    }
}

TEST_F(TypicalNetwork, ModesAskedForOnJoiningSetTheTitleWithoutAReplyShown) {
    // The limit is set before ann joins, so ann can learn it only from the mode request made on
    // joining.
    ASSERT_TRUE(bob.send("MODE #test +l 50"));
    ASSERT_TRUE(bob.wait_for("MODE #test +l")) << bob.received;
    ASSERT_NO_FATAL_FAILURE(start_ann());
    // The title lists the modes in the client's own order, "+tnl 50", while the server's reply
    // reads "+lnt 50".
    EXPECT_TRUE(ann->wait_for([](const Json& e) { return is(e, "title", "#test") && e.value("text", "") == "#test [+tnl 50]"; },
                              15, pump))
        << ann->transcript();
    // Typed, the same request is answered on screen.
    ASSERT_TRUE(ann->type("/mode #test"));
    EXPECT_TRUE(printed(kStatus, "#test +lnt 50")) << ann->transcript();
    // Exactly one print containing "+lnt" means the reply to the join's own request was never
    // printed.
    int shown = 0;
    for (const Json& e : ann->events())
        if (e.value("ev", "") == "print" && e.value("text", "").find("+lnt") != std::string::npos) ++shown;
    EXPECT_EQ(shown, 1) << ann->transcript();
}

TEST_F(TypicalNetwork, TheStatusTitleFollowsTheOwnNick) {
    ASSERT_NO_FATAL_FAILURE(start_ann());
    ASSERT_TRUE(ann->type("/nick ann2"));
    EXPECT_TRUE(ann->wait_for(
        [](const Json& e) { return is(e, "title", kStatus) && e.value("text", "").starts_with("Status: ann2 on "); }, 15,
        pump))
        << ann->transcript();
}

TEST_F(TypicalNetwork, ARefusedNickPutsTheNickCommandIntoTheEditLineOnce) {
    // Both of ann's nicks are taken.
    IrcPeer taken1(server.port()), taken2(server.port());
    // Both nicks ann tries are in use, so every attempt at logon is refused.
    ASSERT_TRUE(taken1.log_on("ann")) << taken1.received;
    ASSERT_TRUE(taken2.log_on("ann_")) << taken2.received;
    ann = std::make_unique<CliClient>("ann", server.port());
    ASSERT_TRUE(ann->started());
    // The title shows the second nick, ann_, being tried after the first was refused.
    EXPECT_TRUE(ann->wait_for([](const Json& e) { return is(e, "title", kStatus) && e.value("text", "").find("ann_") != std::string::npos; },
                              15, pump))
        << ann->transcript();
    ASSERT_TRUE(ann->wait_for_print(kStatus, "ann_ Nickname is already in use", pump)) << ann->transcript();

    // A bare word is typed in answer to the prompt, and logon then completes with ann3.
    ASSERT_TRUE(ann->type("ann3"));
    ASSERT_TRUE(ann->wait_for_logon(pump)) << ann->transcript();
    ASSERT_TRUE(ann->type("/join #test"));
    // bob sees ann3's join to #test, so the logon went through under the typed nick.
    ASSERT_TRUE(bob.wait_for(":ann3!")) << bob.received << ann->transcript();
    EXPECT_TRUE(bob.wait_for(" JOIN :#test")) << bob.received << ann->transcript();
}

} // namespace
} // namespace orlo::test
