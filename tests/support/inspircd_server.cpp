#include "support/inspircd_server.h"

#include <unistd.h>

namespace orlo::test {

namespace {

constexpr const char* kProgram = "/usr/sbin/inspircd";
constexpr const char* kModuleDir = "/usr/lib/inspircd/modules";

ServerLaunch inspircd_launch(const std::string& extra_config) {
    ServerLaunch launch;
    launch.program = kProgram;
    launch.config_name = "inspircd.conf";
    // extra_config is copied into the lambda. That copy lives on after the constructor's reference
    // argument, because ServerProcess calls the lambda once per start attempt with that attempt's
    // port.
    launch.config = [extra_config](std::uint16_t port, const TempDir& dir) {
        const std::string& d = dir.path();
        return "<server name=\"" + std::string(kTestServerName) + "\" description=\"Orlo test server\" network=\"OrloTest\">\n"
               "<admin name=\"Orlo tests\" nick=\"orlo\" email=\"nobody@orlo.test\">\n"
               "<bind address=\"127.0.0.1\" port=\"" + std::to_string(port) + "\" type=\"clients\">\n"
               "<connect allow=\"*\" timeout=\"60\" pingfreq=\"120\" hardsendq=\"1048576\" softsendq=\"65536\""
               " recvq=\"65536\" threshold=\"1000\" commandrate=\"100000\" fakelag=\"no\" localmax=\"1000\""
               " globalmax=\"1000\" useident=\"no\" resolvehostnames=\"no\">\n"
               "<path configdir=\"" + d + "\" datadir=\"" + d + "\" logdir=\"" + d + "\" moduledir=\"" + kModuleDir + "\">\n"
               "<pid file=\"" + d + "/inspircd.pid\">\n"
               "<log method=\"file\" type=\"* -USERINPUT -USEROUTPUT\" level=\"default\" target=\"" + d + "/inspircd.log\">\n"
               "<dns server=\"127.0.0.1\" timeout=\"1\">\n"
               "<options hostintopic=\"no\" syntaxhints=\"no\">\n"
               "<security userstats=\"Pu\">\n"
               "<module name=\"customprefix\">\n"
               "<customprefix name=\"founder\" letter=\"q\" prefix=\"~\" rank=\"50000\" ranktoset=\"30000\""
               " ranktounset=\"30000\" depriv=\"yes\">\n"
               "<customprefix name=\"admin\" letter=\"a\" prefix=\"&amp;\" rank=\"40000\" ranktoset=\"30000\""
               " ranktounset=\"30000\" depriv=\"yes\">\n"
               "<customprefix name=\"halfop\" letter=\"h\" prefix=\"%\" rank=\"20000\" ranktoset=\"30000\""
               " ranktounset=\"30000\" depriv=\"yes\">\n" +
               extra_config;
    };
    // --nofork keeps the server in the foreground, so the PID returned by spawning is the one
    // stop() signals and reaps.
    launch.arguments = [](const std::string& config_path) {
        std::vector<std::string> args{"--nofork", "--config", config_path};
        // It refuses to run as root unless told; the tests may run as root.
        if (geteuid() == 0) args.emplace_back("--runasroot");
        return args;
    };
    return launch;
}

} // namespace

// The launch is built before the base constructor runs, and that constructor already starts the
// server. error() then says whether it is running.
InspircdServer::InspircdServer(const std::string& extra_config) : ServerProcess(inspircd_launch(extra_config)) {}

} // namespace orlo::test
