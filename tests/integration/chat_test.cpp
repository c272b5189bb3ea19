// Two orlo-cli clients on a real ngIRCd talk through a channel and a
// query; each checks that what the other typed arrived.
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

#include "support/ngircd_server.h"
#include "support/temp_dir.h"

extern char** environ;

namespace orlo {
namespace {

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

// One orlo-cli process in JSON mode, fed through its standard input.
class CliClient {
public:
    CliClient(const std::string& nick, std::uint16_t port) {
        std::ofstream(home.path() + "/orlo.ini") << "[Orlo]\nuser=" << nick << " Test\nemail=" << nick
                                                  << "@example.net\nnick=" << nick << "\nanick=" << nick << "_\n";
        const char* bin = std::getenv("ORLO_TEST_BIN_DIR");
        const std::string path = std::string(bin ? bin : ".") + "/frontends/cli/orlo-cli";
        std::vector<std::string> args{path, "--json", "-n", nick, "-s", "127.0.0.1:" + std::to_string(port)};
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, in[0], 0);
        posix_spawn_file_actions_adddup2(&fa, out[1], 1);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env{"ORLO_HOME=" + home.path()};
        for (char** e = environ; *e != nullptr; ++e)
            if (std::string_view(*e).substr(0, 10) != "ORLO_HOME=") env.emplace_back(*e);
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        if (::posix_spawn(&pid, path.c_str(), &fa, nullptr, argv.data(), envp.data()) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&fa);
        ::close(in[0]);
        ::close(out[1]);
        to_cli = in[1];
        from_cli = out[0];
        ::fcntl(from_cli, F_SETFL, O_NONBLOCK);
    }
    ~CliClient() {
        if (to_cli >= 0) ::close(to_cli);
        if (pid > 0) {
            // Closing standard input quits; give it a moment, then insist.
            for (int i = 0; i < 50 && ::waitpid(pid, nullptr, WNOHANG) == 0; ++i) ::usleep(100000);
            if (::waitpid(pid, nullptr, WNOHANG) == 0) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
            }
        }
        if (from_cli >= 0) ::close(from_cli);
    }
    CliClient(const CliClient&) = delete;
    CliClient& operator=(const CliClient&) = delete;

    bool started() const { return pid > 0; }

    void type(const std::string& line) {
        const std::string l = line + "\n";
        ASSERT_EQ(::write(to_cli, l.data(), l.size()), static_cast<ssize_t>(l.size()));
    }

    // Reads events until one satisfies `match` or `seconds` pass.
    bool wait_for(const std::function<bool(const Json&)>& match, int seconds = 15) {
        for (; seen < events.size(); ++seen)
            if (match(events[seen])) return ++seen, true;
        const auto deadline = Clock::now() + std::chrono::seconds(seconds);
        while (Clock::now() < deadline) {
            pollfd p{from_cli, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char buf[4096];
            const ssize_t n = ::read(from_cli, buf, sizeof buf);
            if (n <= 0) return false;
            pending.append(buf, static_cast<std::size_t>(n));
            for (auto nl = pending.find('\n'); nl != std::string::npos; nl = pending.find('\n')) {
                events.push_back(Json::parse(pending.substr(0, nl), nullptr, false));
                pending.erase(0, nl + 1);
            }
            for (; seen < events.size(); ++seen)
                if (match(events[seen])) return ++seen, true;
        }
        return false;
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
    // Every event so far, for failure messages.
    std::string transcript() const {
        std::string out;
        for (const auto& e : events) out += e.dump() + "\n";
        return out;
    }

private:
    test::TempDir home;
    pid_t pid = -1;
    int to_cli = -1;
    int from_cli = -1;
    std::string pending;
    std::vector<Json> events;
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
    alice.type("/join #chat");
    ASSERT_TRUE(alice.wait_for_open("#chat")) << alice.transcript();
    bob.type("/join #chat");
    ASSERT_TRUE(bob.wait_for_open("#chat")) << bob.transcript();
    ASSERT_TRUE(alice.wait_for_print("#chat", "bob")) << alice.transcript();

    alice.type("#chat\thello from alice");
    ASSERT_TRUE(bob.wait_for_print("#chat", "hello from alice")) << bob.transcript();
    bob.type("#chat\thello back");
    ASSERT_TRUE(alice.wait_for_print("#chat", "hello back")) << alice.transcript();
}

} // namespace
} // namespace orlo
