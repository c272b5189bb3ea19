/*
 * Starts orlo-cli against a loopback server after writing its identity into a private folder, and
 * checks whether one connected to ngIRCd got logged on.
 */
#include "support/cli_on_server.h"

namespace orlo::test {

namespace {

std::vector<std::string> arguments(const CliIdentity& who, std::uint16_t port, const std::vector<std::string>& more) {
    std::vector<std::string> args{"-n", who.nick, "-s", "127.0.0.1:" + std::to_string(port)};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

} // namespace

// Members are built in declaration order (dir, written, process), so orlo.ini is on disk before
// the child is spawned.
CliOnServer::CliOnServer(const CliIdentity& who, std::uint16_t port, const std::vector<std::string>& more_args)
    : written(dir.write("orlo.ini", "[Orlo]\nuser=" + who.user + "\nemail=" + who.email + "\n" + who.settings)),
      process(arguments(who, port, more_args), dir.path()) {}

bool CliOnNgircd::logged_on() {
    CliProcess& p = on.cli();
    // Fails at once on a server error or an unstarted child; otherwise reads events for up to
    // wait_for's default 15 seconds until "End of MOTD" has been printed.
    return server.error().empty() && on.started() && p.wait_for([&p] { return p.printed("End of MOTD"); });
}

std::string CliOnNgircd::why() const {
    if (!server.error().empty()) return "ngIRCd: " + server.error();
    return on.cli().transcript();
}

} // namespace orlo::test
