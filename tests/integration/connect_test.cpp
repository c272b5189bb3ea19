// orlo-cli connecting for real: to ngIRCd, and to scripted servers that
// ping, or refuse the logon with "ERROR :Closing Link".
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/fake_server.h"
#include "support/ngircd_server.h"
#include "support/temp_dir.h"

extern char** environ;

namespace orlo {
namespace {

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

// orlo-cli --json as a child process whose events are read as they come,
// while the test pumps its own server in between.
class CliProcess {
public:
    CliProcess(std::vector<std::string> args, const std::string& home) {
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, in[0], 0);
        posix_spawn_file_actions_adddup2(&fa, out[1], 1);
        const char* bin = std::getenv("ORLO_TEST_BIN_DIR");
        const std::string path = std::string(bin ? bin : ".") + "/frontends/cli/orlo-cli";
        args.insert(args.begin(), {path, "--json"});
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env{"ORLO_HOME=" + home};
        for (char** e = environ; *e != nullptr; ++e)
            if (std::string_view(*e).substr(0, 10) != "ORLO_HOME=") env.emplace_back(*e);
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        if (::posix_spawn(&pid, path.c_str(), &fa, nullptr, argv.data(), envp.data()) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&fa);
        ::close(in[0]);
        ::close(out[1]);
        to_child = in[1];
        from_child = out[0];
    }
    ~CliProcess() {
        close_input();
        if (pid > 0 && wait_exit(std::chrono::seconds(5)) < 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        if (from_child >= 0) ::close(from_child);
    }
    CliProcess(const CliProcess&) = delete;
    CliProcess& operator=(const CliProcess&) = delete;

    bool started() const { return pid > 0; }
    const std::vector<Json>& events() const { return seen; }

    // Reads events until done() holds (pump() runs between reads); false
    // after `limit` or at the end of output.
    bool wait_for(const std::function<bool()>& done, const std::function<void()>& pump = {},
                  std::chrono::seconds limit = std::chrono::seconds(15)) {
        const auto deadline = Clock::now() + limit;
        while (!done()) {
            if (pump) pump();
            if (Clock::now() > deadline || !read_some(20)) return done();
        }
        return true;
    }
    bool has(const std::function<bool(const Json&)>& match) const {
        for (const auto& e : seen)
            if (match(e)) return true;
        return false;
    }
    bool printed(const std::string& part) const {
        return has([&](const Json& e) { return e["ev"] == "print" && e.value("text", "").find(part) != std::string::npos; });
    }
    bool titled(const std::string& title) const {
        return has([&](const Json& e) { return e["ev"] == "title" && e["text"] == title; });
    }

    void close_input() {
        if (to_child >= 0) ::close(to_child);
        to_child = -1;
    }
    // The exit code; -1 when it did not end in time.
    int wait_exit(std::chrono::seconds limit, const std::function<void()>& pump = {}) {
        const auto deadline = Clock::now() + limit;
        while (Clock::now() < deadline) {
            if (pump) pump();
            (void)read_some(20);
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
            }
        }
        return -1;
    }

private:
    // False at the end of output.
    bool read_some(int timeout_ms) {
        if (from_child < 0) {
            ::usleep(static_cast<useconds_t>(timeout_ms) * 1000);
            return false;
        }
        pollfd p{from_child, POLLIN, 0};
        if (::poll(&p, 1, timeout_ms) <= 0) return true;
        char buffer[4096];
        const ssize_t n = ::read(from_child, buffer, sizeof buffer);
        if (n <= 0) {
            ::close(from_child);
            from_child = -1;
            return false;
        }
        pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1)) {
            Json j = Json::parse(pending.substr(0, nl), nullptr, false);
            EXPECT_FALSE(j.is_discarded()) << pending.substr(0, nl);
            seen.push_back(std::move(j));
        }
        return true;
    }

    pid_t pid = -1;
    int to_child = -1;
    int from_child = -1;
    std::string pending;
    std::vector<Json> seen;
};

std::string dump(const std::vector<Json>& events) {
    std::string out;
    for (const auto& e : events) out += e.dump() + "\n";
    return out;
}

class Connect : public ::testing::Test {
protected:
    Connect() { std::ofstream(home.path() + "/orlo.ini") << "[Orlo]\nuser=Test User\nemail=tester@example.org\n"; }
    test::TempDir home;
};

TEST_F(Connect, LogsOnToNgircdAndQuitsAtTheEndOfInput) {
    test::NgircdServer server;
    ASSERT_EQ(server.error(), "");
    const std::string port = std::to_string(server.port());
    CliProcess cli({"-n", "tester", "-s", "127.0.0.1:" + port}, home.path());
    ASSERT_TRUE(cli.started());
    ASSERT_TRUE(cli.wait_for([&] { return cli.printed("End of MOTD"); })) << dump(cli.events());
    EXPECT_TRUE(cli.printed("*** Connecting to 127.0.0.1 (" + port + ")"));
    EXPECT_TRUE(cli.titled("Status: tester"));
    EXPECT_TRUE(cli.titled("Status: tester on 127.0.0.1"));
    // Numerics show by the default rule: the welcome text.
    EXPECT_TRUE(cli.printed("Welcome to the Internet Relay Network tester"));
    cli.close_input();
    EXPECT_EQ(cli.wait_exit(std::chrono::seconds(10)), 0) << dump(cli.events());
}

TEST_F(Connect, AnswersPingAndSendsQuitBeforeClosing) {
    test::ScriptedServer server;
    ASSERT_TRUE(server.ok());
    CliProcess cli({"-n", "tester", "-s", "127.0.0.1:" + std::to_string(server.port())}, home.path());
    const auto pump = [&] { server.pump(); };
    const auto got = [&](const std::string& text) {
        return server.connections() == 1 && server.received(0).find(text) != std::string::npos;
    };
    ASSERT_TRUE(cli.wait_for([&] { return got("USER "); }, pump));
    EXPECT_NE(server.received(0).find("NICK tester\r\nUSER tester \""), std::string::npos) << server.received(0);
    server.send(0, ":fake.test 001 tester :Welcome\r\nPING :token42\r\n");
    ASSERT_TRUE(cli.wait_for([&] { return got("PONG") && got("token42"); }, pump)) << server.received(0);
    cli.close_input();
    ASSERT_TRUE(cli.wait_for([&] { return server.peer_closed(0); }, pump));
    EXPECT_NE(server.received(0).find("QUIT :Leaving\n"), std::string::npos);
    server.close(0);
    EXPECT_EQ(cli.wait_exit(std::chrono::seconds(10), pump), 0);
}

TEST_F(Connect, ClosingLinkBeforeLogonOffersHelp) {
    test::ScriptedServer server;
    ASSERT_TRUE(server.ok());
    CliProcess cli({"-n", "tester", "-s", "127.0.0.1:" + std::to_string(server.port())}, home.path());
    const auto pump = [&] { server.pump(); };
    ASSERT_TRUE(cli.wait_for(
        [&] { return server.connections() == 1 && server.received(0).find("USER ") != std::string::npos; }, pump));
    server.send(0, "ERROR :Closing Link: tester[127.0.0.1] (Banned)\r\n");
    server.close(0);
    ASSERT_TRUE(cli.wait_for(
        [&] {
            return cli.has([](const Json& e) {
                return e["ev"] == "dialog" && e["name"] == "connection-help" &&
                       e.value("text", "").find("\"Closing Link: etc.\"") != std::string::npos;
            });
        },
        pump))
        << dump(cli.events());
    EXPECT_TRUE(cli.printed("Closing Link: tester[127.0.0.1] (Banned)"));
    EXPECT_TRUE(cli.titled("Status"));
    cli.close_input();
    EXPECT_EQ(cli.wait_exit(std::chrono::seconds(10), pump), 0);
    EXPECT_EQ(server.connections(), 1u); // no retry, no reconnect
}

} // namespace
} // namespace orlo
