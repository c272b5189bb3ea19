// orlo-cli connecting for real: to ngIRCd, and to scripted servers that
// ping, or refuse the logon with "ERROR :Closing Link".
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>

#include "support/cli_on_server.h"
#include "support/fake_server.h"

namespace orlo {
namespace {

using test::CliProcess;
using Json = CliProcess::Json;

// write-type system calls the process has made so far (-1 unreadable).
long write_calls(pid_t pid) {
    // Reads the Linux /proc/<pid>/io file as key and value pairs until the "syscw:" key; a file
    // that cannot be read or has no such key gives -1.
    std::ifstream io("/proc/" + std::to_string(pid) + "/io");
    for (std::string key; io >> key;) {
        long value = 0;
        io >> value;
        if (key == "syscw:") return value;
    }
    return -1;
}

// orlo-cli connecting to a scripted server, which the waits pump.
class Connect : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.ok());
        ASSERT_TRUE(run.started());
    }
    // The first connection has received `text`.
    bool got(const std::string& text) const {
        // Only the first connection is checked, and a second connection makes this false.
        return server.connections() == 1 && server.received(0).find(text) != std::string::npos;
    }
    bool logon_sent() {
        // Waits pass pump so the scripted server accepts, reads and writes in this thread while
        // orlo-cli runs.
        return cli.wait_for([&] { return got("USER "); }, pump);
    }

    test::ScriptedServer server;
    test::CliOnServer run{{}, server.port()};
    CliProcess& cli = run.cli();
    // Without this pump, the scripted server would never read what orlo-cli sends or deliver what
    // the test queued.
    const std::function<void()> pump = [this] { server.pump(); };
};

TEST(ConnectToNgircd, LogsOnAndQuitsAtTheEndOfInput) {
    test::CliOnNgircd run;
    ASSERT_TRUE(run.logged_on()) << run.why();
    CliProcess& cli = run.cli();
    const std::string port = std::to_string(run.port());
    EXPECT_TRUE(cli.printed("*** Connecting to 127.0.0.1 (" + port + ")"));
    EXPECT_TRUE(cli.titled("Status: tester"));
    EXPECT_TRUE(cli.titled("Status: tester on 127.0.0.1"));
    // Numerics show by the default rule: the welcome text.
    EXPECT_TRUE(cli.printed("Welcome to the Internet Relay Network tester"));
    cli.close_input();
    EXPECT_EQ(cli.wait_exit(std::chrono::seconds(10)), 0) << cli.transcript();
}

TEST_F(Connect, AnswersPingAndSendsQuitBeforeClosing) {
    ASSERT_TRUE(logon_sent());
    // NICK and USER arrive back to back, each ending in CR LF.
    EXPECT_NE(server.received(0).find("NICK tester\r\nUSER tester \""), std::string::npos) << server.received(0);
    server.send(0, ":fake.test 001 tester :Welcome\r\nPING :token42\r\n");
    // The PONG must carry the ping's token.
    ASSERT_TRUE(cli.wait_for([&] { return got("PONG") && got("token42"); }, pump)) << server.received(0);
    cli.close_input();
    // Closing standard input makes orlo-cli send QUIT and then close its side of the connection.
    ASSERT_TRUE(cli.wait_for([&] { return server.peer_closed(0); }, pump));
    // The QUIT line ends in a bare line feed.
    EXPECT_NE(server.received(0).find("QUIT :Leaving\n"), std::string::npos);
    server.close(0);
    EXPECT_EQ(cli.wait_exit(std::chrono::seconds(10), pump), 0);
}

TEST_F(Connect, ClosingLinkBeforeLogonOffersHelp) {
    ASSERT_TRUE(logon_sent());
    server.send(0, "ERROR :Closing Link: tester[127.0.0.1] (Banned)\r\n");
    server.close(0);
    // A Closing Link error before the logon completes raises the connection-help dialog, whose
    // text quotes "Closing Link: etc.".
    ASSERT_TRUE(cli.wait_for(
        [&] {
            return cli.has([](const Json& e) {
                return e["ev"] == "dialog" && e["name"] == "connection-help" &&
                       e.value("text", "").find("\"Closing Link: etc.\"") != std::string::npos;
            });
        },
        pump))
        << cli.transcript();
    EXPECT_TRUE(cli.printed("Closing Link: tester[127.0.0.1] (Banned)"));
    // After the link closes, the title falls back to plain "Status".
    EXPECT_TRUE(cli.titled("Status"));
    cli.close_input();
    EXPECT_EQ(cli.wait_exit(std::chrono::seconds(10), pump), 0);
    EXPECT_EQ(server.connections(), 1u); // no retry, no reconnect
}

TEST_F(Connect, ABurstOfServerLinesIsWrittenOutInAFewLargeWrites) {
    ASSERT_TRUE(logon_sent());
    server.send(0, ":fake.test 001 tester :Welcome\r\n");
    ASSERT_TRUE(cli.wait_for([&] { return cli.printed("Welcome"); }, pump)) << cli.transcript();
    // Counting starts after the welcome so the logon's writes are left out.
    const long before = write_calls(cli.process_id());
    ASSERT_GE(before, 0);

    constexpr int kLines = 500;
    std::string burst;
    // All 500 notices go out in one send, so they arrive at orlo-cli as a burst.
    for (int i = 0; i < kLines; ++i) burst += ":fake.test NOTICE tester :line " + std::to_string(i) + "\r\n";
    server.send(0, burst);
    ASSERT_TRUE(cli.wait_for([&] { return cli.printed("line " + std::to_string(kLines - 1)); }, pump))
        << cli.transcript();
    for (int i = 0; i < kLines; ++i) ASSERT_TRUE(cli.printed("line " + std::to_string(i))) << i;
    // 500 printed lines must take fewer than 50 write calls, so output is batched rather than
    // written line by line.
    EXPECT_LT(write_calls(cli.process_id()) - before, kLines / 10);
    cli.close_input();
    EXPECT_EQ(cli.wait_exit(std::chrono::seconds(10), pump), 0) << cli.transcript();
}

} // namespace
} // namespace orlo
