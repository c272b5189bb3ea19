#include "support/ngircd_server.h"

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

} // namespace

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

NgircdServer::NgircdServer(const std::string& extra_global) {
    // The port can be taken between the probe and ngIRCd's bind: try a few.
    for (int attempt = 0; attempt < 5 && pid < 0; ++attempt) {
        listen_port = free_loopback_port();
        const std::string conf =
            "[Global]\n"
            "\tName = " + server_name + "\n"
            "\tInfo = Orlo test server\n"
            "\tAdminInfo1 = Orlo tests\n"
            "\tAdminInfo2 = loopback\n"
            "\tAdminEMail = nobody@orlo.test\n"
            "\tListen = 127.0.0.1\n"
            "\tPorts = " + std::to_string(listen_port) + "\n"
            "\tMotdPhrase = \"Orlo test server\"\n" +
            extra_global +
            "[Limits]\n"
            "\tMaxConnectionsIP = 0\n"
            "\tMaxJoins = 0\n"
            "\tMaxNickLength = 30\n"
            "\tMaxPenaltyTime = 0\n"
            "\tPingTimeout = 120\n"
            "\tPongTimeout = 20\n"
            "[Options]\n"
            "\tDNS = no\n"
            "\tIdent = no\n"
            "\tPAM = no\n"
            "\tRequireAuthPing = no\n";
        if (!dir.write("ngircd.conf", conf)) {
            failure = "cannot write the ngIRCd configuration";
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string log_path = dir.file("ngircd.log");
        posix_spawn_file_actions_addopen(&actions, 1, log_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        const std::string conf_path = dir.file("ngircd.conf");
        const char* argv[] = {"ngircd", "--nodaemon", "--config", conf_path.c_str(), nullptr};
        pid_t child = -1;
        const int rc = posix_spawnp(&child, "ngircd", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) {
            failure = "cannot start ngircd (is the ngircd package installed?)";
            return;
        }
        // Wait (bounded) until it listens, or until it has exited.
        for (int i = 0; i < 100; ++i) {
            if (port_accepts(listen_port)) {
                pid = child;
                break;
            }
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (pid < 0) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
    }
    if (pid < 0) failure = "ngircd did not start listening: " + log();
}

NgircdServer::~NgircdServer() {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

std::string NgircdServer::log() const { return dir.read("ngircd.log"); }

} // namespace orlo::test
