#pragma once
// A real IRC server (ngIRCd) for integration tests: started on a free
// loopback port with a generated configuration, ended by its PID.
#include <sys/types.h>

#include <cstdint>
#include <string>

#include "support/temp_dir.h"

namespace orlo::test {

class NgircdServer {
public:
    // Extra lines are added to the [Global] section (e.g. "Password = x").
    explicit NgircdServer(const std::string& extra_global = "");
    ~NgircdServer();
    NgircdServer(const NgircdServer&) = delete;
    NgircdServer& operator=(const NgircdServer&) = delete;

    // Empty when the server runs and accepts connections, else why not.
    const std::string& error() const { return failure; }
    std::uint16_t port() const { return listen_port; }
    const std::string& name() const { return server_name; }
    // The server's own log (its standard output and error).
    std::string log() const;

private:
    TempDir dir;
    std::string server_name = "irc.orlo.test";
    std::string failure;
    std::uint16_t listen_port = 0;
    pid_t pid = -1;
};

// A loopback port that was free a moment ago.
std::uint16_t free_loopback_port();

} // namespace orlo::test
