/*
 * Runs a real IRC server program for integration tests. The constructor probes a free loopback
 * port and writes the configuration for it into the TempDir. It then spawns the program with
 * stdout and stderr sent to a log in that folder. If the server exits or never listens, it retries
 * on a new port, up to five times. spawn_and_wait() counts a successful TCP connect to the port as
 * ready. stop() sends SIGTERM and falls back to SIGKILL; start() respawns on the same port and
 * configuration.
 */
#include "support/server_process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace orlo::test {

namespace {

constexpr const char* kLogName = "server.log";

// A completed connect means something accepts on the port; the probe socket is closed at once.
bool port_accepts(std::uint16_t port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    close(fd);
    return ok;
}

// The child's PID, or -1 when it could not be started.
pid_t spawn(const std::string& program, const std::vector<std::string>& args, const std::string& log_path) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The log file becomes the child's fd 1 and is duplicated onto fd 2, so both streams land in
    // one file, truncated at each spawn.
    posix_spawn_file_actions_addopen(&actions, 1, log_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t child = -1;
    // posix_spawnp searches PATH when the program name contains no slash.
    const int rc = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? child : -1;
}

} // namespace

// Binding port 0 lets the kernel pick a free port, which is read back before the socket is closed.
// The port is then free but not reserved, and 0 means the probe failed.
std::uint16_t free_loopback_port() {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    std::uint16_t port = 0;
    if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    if (fd >= 0) close(fd);
    return port;
}

ServerProcess::ServerProcess(const ServerLaunch& launch) : launch(launch) {
    // The port can be taken between the probe and the server's bind: try a few.
    for (int attempt = 0; attempt < 5 && pid < 0; ++attempt) {
        listen_port = free_loopback_port();
        if (!dir.write(launch.config_name, launch.config(listen_port, dir))) {
            failure = "cannot write the " + launch.program + " configuration";
            return;
        }
        // A spawn failure sets failure and ends the retries. A server that exited or never
        // listened returns false with failure empty, so the loop probes a new port.
        if (!spawn_and_wait() && !failure.empty()) return;
    }
    if (pid < 0) failure = launch.program + " did not start listening: " + log();
}

bool ServerProcess::spawn_and_wait() {
    const pid_t child = spawn(launch.program, launch.arguments(dir.file(launch.config_name)), dir.file(kLogName));
    if (child < 0) {
        failure = "cannot start " + launch.program + " (is its package installed?)";
        return false;
    }
    // Wait (bounded) until it listens, or until it has exited.
    for (int i = 0; i < 200; ++i) {
        if (port_accepts(listen_port)) {
            pid = child;
            return true;
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // On timeout the child is killed and reaped so no zombie remains; the caller sees false with
    // failure still empty.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return false;
}

void ServerProcess::stop() {
    // pid <= 0 covers both never started and already stopped, so a second stop() or the destructor
    // after a stop does nothing.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    // Allows about two seconds (100 polls of 20 ms) after SIGTERM, then sends SIGKILL and blocks
    // until the child is reaped.
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

bool ServerProcess::start() {
    if (pid > 0) return true;
    failure.clear();
    // No retry on a new port here: listen_port is kept so clients can reconnect to the same
    // address. The message is set only when spawn_and_wait left none.
    if (!spawn_and_wait() && failure.empty()) failure = launch.program + " did not listen again: " + log();
    return pid > 0;
}

ServerProcess::~ServerProcess() { stop(); }

std::string ServerProcess::log() const { return dir.read(kLogName); }

} // namespace orlo::test
