#pragma once
// A real IRC server program for integration tests: its configuration is
// written into a fresh folder for a free loopback port, the program is
// started with its output in a log there, waited on until it accepts
// connections, and ended by its PID.
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace orlo::test {

// Every test server calls itself this.
inline constexpr const char* kTestServerName = "irc.orlo.test";

struct ServerLaunch {
    std::string program;     // found on PATH (or a full path)
    std::string config_name; // the configuration's file name in the folder
    // The configuration for a port, given the folder it lives in.
    std::function<std::string(std::uint16_t port, const TempDir& dir)> config;
    // The arguments after the program name, given the configuration's path.
    std::function<std::vector<std::string>(const std::string& config_path)> arguments;
};

class ServerProcess {
public:
    explicit ServerProcess(const ServerLaunch& launch);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Ends the server by its PID, as a restart would: its clients see the
    // connection closed.
    void stop();
    // Starts it again on the same port and configuration; false (error()
    // says why) when it does not listen.
    bool start();

    // Empty when the server runs and accepts connections, else why not.
    const std::string& error() const { return failure; }
    std::uint16_t port() const { return listen_port; }
    const std::string& name() const { return server_name; }
    // The server's standard output and error.
    std::string log() const;

private:
    // Spawns the program and waits until it listens on listen_port.
    bool spawn_and_wait();

    ServerLaunch launch;
    TempDir dir;
    std::string server_name = kTestServerName;
    std::string failure;
    std::uint16_t listen_port = 0;
    pid_t pid = -1;
};

// A loopback port that was free a moment ago.
std::uint16_t free_loopback_port();

} // namespace orlo::test
