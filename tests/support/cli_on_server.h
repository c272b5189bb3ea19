#pragma once
// orlo-cli under test in an Orlo folder of its own that holds an identity,
// connecting to a server on loopback.
#include <cstdint>
#include <string>
#include <vector>

#include "support/cli_process.h"
#include "support/ngircd_server.h"
#include "support/temp_dir.h"

namespace orlo::test {

struct CliIdentity {
    std::string nick = "tester";
    std::string user = "Test User";           // the real name a whois shows
    std::string email = "tester@example.org"; // its user part names the USER line
    std::string settings;                     // more lines of the [Orlo] section
};

// orlo-cli -n nick -s 127.0.0.1:port, then `more_args`, with the identity
// written before it starts.
class CliOnServer {
public:
    CliOnServer(const CliIdentity& who, std::uint16_t port, const std::vector<std::string>& more_args = {});

    bool started() const { return written && process.started(); }
    CliProcess& cli() { return process; }
    const CliProcess& cli() const { return process; }
    const TempDir& home() const { return dir; }

private:
    TempDir dir;
    bool written; // the settings file, before the process starts
    CliProcess process;
};

// orlo-cli logged on to a fresh ngIRCd.
class CliOnNgircd {
public:
    explicit CliOnNgircd(const CliIdentity& who = {}, const std::vector<std::string>& more_args = {})
        : on(who, server.port(), more_args) {}

    // The server runs, orlo-cli started and was shown the end of the MOTD;
    // why() says what failed.
    [[nodiscard]] bool logged_on();
    std::string why() const;

    CliProcess& cli() { return on.cli(); }
    std::uint16_t port() const { return server.port(); }
    const TempDir& home() const { return on.home(); }

private:
    NgircdServer server;
    CliOnServer on;
};

} // namespace orlo::test
