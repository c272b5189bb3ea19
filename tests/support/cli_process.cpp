/*
 * Runs orlo-cli as a child with its standard input and output on pipes, writes typed lines to it
 * and parses each output line as a JSON event into `seen`. read_some is the only reader: wait_for
 * and wait_exit call it in 20 ms polls and run the caller's pump between polls, so the test's own
 * servers keep moving while the child is waited on. The destructor closes input, waits up to five
 * seconds for the exit and kills the child otherwise.
 */
#include "support/cli_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

extern char** environ;

namespace orlo::test {

using Clock = std::chrono::steady_clock;

std::string cli_path() {
    // With ORLO_TEST_BIN_DIR unset the program is looked up under the current directory.
    const char* bin = std::getenv("ORLO_TEST_BIN_DIR");
    return std::string(bin ? bin : ".") + "/frontends/cli/orlo-cli";
}

pid_t spawn_cli(const std::vector<std::string>& args, const std::string& home, const posix_spawn_file_actions_t& fa) {
    // A test may still be writing to a child that has already exited (one
    // refusing its arguments): that write must fail with EPIPE, not kill the
    // test program.
    ::signal(SIGPIPE, SIG_IGN);
    std::string path = cli_path();
    std::vector<std::string> all{path};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The child gets this process's environment with every existing ORLO_HOME entry skipped (ten
    // characters is the length of "ORLO_HOME="), so only the given `home` is seen.
    std::vector<std::string> env{"ORLO_HOME=" + home};
    for (char** e = environ; *e != nullptr; ++e)
        if (std::string_view(*e).substr(0, 10) != "ORLO_HOME=") env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawn(&pid, path.c_str(), &fa, nullptr, argv.data(), envp.data()) != 0) return -1;
    return pid;
}

CliProcess::CliProcess(std::vector<std::string> args, const std::string& home) {
    int in[2], out[2];
    // Both pipes are close-on-exec so the parent's ends don't leak into the child; the dup2
    // actions copy the child's ends onto 0 and 1, and those copies lose close-on-exec.
    if (::pipe2(in, O_CLOEXEC) != 0) return;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        // pid stays -1 here, so started() reports false.
        return;
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    // "--json" always goes first, ahead of the caller's arguments.
    args.insert(args.begin(), "--json");
    pid = spawn_cli(args, home, fa);
    posix_spawn_file_actions_destroy(&fa);
    ::close(in[0]);
    ::close(out[1]);
    // The child's pipe ends were closed above, so once the child exits, reading from_child gives
    // end of file.
    to_child = in[1];
    from_child = out[0];
}

CliProcess::~CliProcess() {
    close_input();
    // wait_exit returns -1 both on timeout and when the child never started; the pid check keeps
    // kill away from the second case.
    if (pid > 0 && wait_exit(std::chrono::seconds(5)) < 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    if (from_child >= 0) ::close(from_child);
}

std::string CliProcess::transcript() const {
    std::string out;
    for (const auto& e : seen) out += e.dump() + "\n";
    return out;
}

bool CliProcess::type(const std::string& line) {
    if (to_child < 0) return false;
    const std::string l = line + "\n";
    // A short write counts as failure; with SIGPIPE ignored, writing to an exited child fails with
    // EPIPE instead of ending the test program.
    return ::write(to_child, l.data(), l.size()) == static_cast<ssize_t>(l.size());
}

bool CliProcess::wait_for(const std::function<bool()>& done, const std::function<void()>& pump,
                          std::chrono::seconds limit) {
    const auto deadline = Clock::now() + limit;
    while (!done()) {
        if (pump) pump();
        // At the deadline or at end of output done() is checked once more, so events read by the
        // last poll still count.
        if (Clock::now() > deadline || !read_some(20)) return done();
    }
    return true;
}

bool CliProcess::has(const std::function<bool(const Json&)>& match) const {
    for (const auto& e : seen)
        if (match(e)) return true;
    return false;
}

bool CliProcess::printed(const std::string& part) const {
    return has([&](const Json& e) { return e["ev"] == "print" && e.value("text", "").find(part) != std::string::npos; });
}

bool CliProcess::titled(const std::string& title) const {
    return has([&](const Json& e) { return e["ev"] == "title" && e["text"] == title; });
}

void CliProcess::close_input() {
    if (to_child >= 0) ::close(to_child);
    to_child = -1;
}

int CliProcess::wait_exit(std::chrono::seconds limit, const std::function<void()>& pump) {
    if (pid <= 0) return -1;
    const auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        if (pump) pump();
        (void)read_some(20);
        int status = 0;
        // WNOHANG keeps the loop polling; clearing pid stops the destructor waiting on a reaped
        // child, and a death by signal is reported as 128.
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        }
    }
    return -1;
}

bool CliProcess::read_some(int timeout_ms) {
    if (from_child < 0) {
        ::usleep(static_cast<useconds_t>(timeout_ms) * 1000);
        return false;
    }
    pollfd p{from_child, POLLIN, 0};
    // A poll timeout or error returns true, meaning "not at end", so callers keep waiting until
    // their own deadline.
    if (::poll(&p, 1, timeout_ms) <= 0) return true;
    char buffer[4096];
    const ssize_t n = ::read(from_child, buffer, sizeof buffer);
    if (n <= 0) {
        ::close(from_child);
        from_child = -1;
        return false;
    }
    pending.append(buffer, static_cast<std::size_t>(n));
    // Only complete lines are parsed; a partial line stays in `pending` until the rest arrives.
    // Parsing without exceptions yields a discarded value, which fails the test but is still
    // stored.
    for (std::size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1)) {
        Json j = Json::parse(pending.substr(0, nl), nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << pending.substr(0, nl);
        seen.push_back(std::move(j));
    }
    return true;
}

} // namespace orlo::test
