/*
 * Builds the ServerLaunch that ServerProcess uses to run ngIRCd, with the program looked up on
 * PATH. The configuration generator writes [Global], [Limits] and [Options] sections for the port
 * it is given. The caller's lines go at the end of [Global], just before [Limits], so they must be
 * [Global] settings.
 */
#include "support/ngircd_server.h"

namespace orlo::test {

namespace {

ServerLaunch ngircd_launch(const std::string& extra_global) {
    ServerLaunch launch;
    launch.program = "ngircd";
    launch.config_name = "ngircd.conf";
    // The folder is unused here because this configuration names no file paths.
    launch.config = [extra_global](std::uint16_t port, const TempDir&) {
        return "[Global]\n"
               "\tName = " + std::string(kTestServerName) + "\n"
               "\tInfo = Orlo test server\n"
               "\tAdminInfo1 = Orlo tests\n"
               "\tAdminInfo2 = loopback\n"
               "\tAdminEMail = nobody@orlo.test\n"
               "\tListen = 127.0.0.1\n"
               "\tPorts = " + std::to_string(port) + "\n"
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
    };
    launch.arguments = [](const std::string& config_path) {
        // --nodaemon keeps the server in the foreground, so the spawned PID is the server's own.
        return std::vector<std::string>{"--nodaemon", "--config", config_path};
    };
    return launch;
}

} // namespace

NgircdServer::NgircdServer(const std::string& extra_global) : ServerProcess(ngircd_launch(extra_global)) {}

} // namespace orlo::test
