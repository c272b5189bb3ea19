#pragma once
// A real IRC server (InspIRCd) for integration tests that need what a
// typical network offers and ngIRCd lacks: the prefixes ~ & @ % + (modes
// q a o h v; channel operators may give and take all of them) and STATUSMSG
// for each. Started on a free loopback port with a generated configuration
// whose pid file, log and data stay in its own folder; ended by its PID.
#include <string>

#include "support/server_process.h"

namespace orlo::test {

class InspircdServer : public ServerProcess {
public:
    // Extra configuration tags are appended (e.g. "<module name=\"namesx\">").
    explicit InspircdServer(const std::string& extra_config = "");
};

} // namespace orlo::test
