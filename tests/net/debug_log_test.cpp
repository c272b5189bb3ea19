/*
 * Checks that the debug log hides secrets. redact_for_log is tried on single-line and multi-line
 * input, and then a connected client writes its sent and received lines to debug.log while
 * dodebuglogging is on. The password appears as "****", and the file is readable and writable by
 * its owner only.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "net/debug_log.h"
#include "net/net_test_client.h"
#include "net/send_path.h"

using namespace orlo;
using orlo::test::NetTestClient;

namespace {

struct RedactCase {
    const char* line;
    const char* logged;
};

class Redaction : public ::testing::TestWithParam<RedactCase> {};

TEST_P(Redaction, SecretsNeverReachTheLog) {
    EXPECT_EQ(redact_for_log(GetParam().line), GetParam().logged);
}

// PASS (also in lower case), OPER and AUTHENTICATE are matched as the first word, and everything
// after them becomes "****", even OPER's name. Line ends are stripped, each line of a multi-line
// input is redacted on its own, and PASS with no argument or inside message text is left alone.
INSTANTIATE_TEST_SUITE_P(Cases, Redaction,
                         ::testing::Values(RedactCase{"PASS hunter2\r\n", "PASS ****"},
                                           RedactCase{"pass :two words", "pass ****"},
                                           RedactCase{"OPER me hunter2\n", "OPER ****"},
                                           RedactCase{"AUTHENTICATE aHVudGVyMg==\r\n", "AUTHENTICATE ****"},
                                           RedactCase{"PASS", "PASS"},
                                           RedactCase{"NICK a\r\nPASS b\r\n", "NICK a\nPASS ****"},
                                           RedactCase{"PASSWORD x\n", "PASSWORD x"},
                                           RedactCase{"PRIVMSG #c :PASS x\r\n", "PRIVMSG #c :PASS x"}));

struct DebugLog : NetTestClient {};

TEST_F(DebugLog, SentAndReceivedLinesAreLoggedWithThePasswordHidden) {
    connect();
    c.send.dodebuglogging = true;
    ASSERT_EQ(Sendline(c, "PASS hunter2\r\n", 0), 1);
    ASSERT_EQ(Sendline(c, "NICK me\r\n", 0), 1);
    c.send.dodebuglogging = false;
    // Sent while logging is off, so it is missing from the file.
    ASSERT_EQ(Sendline(c, "USER not logged\r\n", 0), 1);
    c.send.dodebuglogging = true;
    server.send(":irc.test NOTICE me :received\r\n");
    ASSERT_TRUE(run_until([&] { return dir.read("debug.log").find("received") != std::string::npos; }));

    EXPECT_EQ(dir.read("debug.log"), "PASS ****\nNICK me\n:irc.test NOTICE me :received\n");
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("debug.log").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

} // namespace
