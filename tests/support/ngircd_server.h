#pragma once
// A real IRC server (ngIRCd) for integration tests: started on a free
// loopback port with a generated configuration, ended by its PID.
#include <string>

#include "support/server_process.h"

namespace orlo::test {

class NgircdServer : public ServerProcess {
public:
    // Extra lines are added to the [Global] section (e.g. "Password = x").
    explicit NgircdServer(const std::string& extra_global = "");
};

} // namespace orlo::test
