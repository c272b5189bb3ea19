#pragma once
// One orlo-cli --json logged on to a test server as `nick`, with its own
// Orlo folder. The waits move through the events in order: each match is
// passed only once.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "support/cli_on_server.h"

namespace orlo::test {

class CliClient {
public:
    using Json = CliProcess::Json;

    // `settings` are more lines of the [Orlo] section.
    CliClient(const std::string& nick, std::uint16_t port, const std::string& settings = "");

    bool started() const { return on.started(); }
    [[nodiscard]] bool type(const std::string& line) { return on.cli().type(line); }

    // Reads events until one after the last match satisfies `match`;
    // `pump` runs between reads (a peer's socket, for instance).
    bool wait_for(const std::function<bool(const Json&)>& match, int seconds = 15,
                  const std::function<void()>& pump = {});
    bool wait_for_print(const std::string& window, const std::string& text, const std::function<void()>& pump = {});
    bool wait_for_open(const std::string& window, const std::function<void()>& pump = {});
    // The welcome of the server.
    bool wait_for_logon(const std::function<void()>& pump = {});

    const std::vector<Json>& events() const { return on.cli().events(); }
    std::string transcript() const { return on.cli().transcript(); }

private:
    CliOnServer on;
    std::size_t seen = 0;
};

} // namespace orlo::test
