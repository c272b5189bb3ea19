#pragma once
// orlo-cli --json as a child process: lines typed into its standard input,
// its events read as they come while the test pumps its own servers in
// between. The process sees ORLO_HOME set to the given folder.
#include <spawn.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace orlo::test {

// The orlo-cli program under test, from ORLO_TEST_BIN_DIR.
std::string cli_path();

// Starts orlo-cli with `args` after the program name, ORLO_HOME set to
// `home` and the rest of this environment, its streams as `fa` arranges.
// The process id, or -1 when it could not start.
pid_t spawn_cli(const std::vector<std::string>& args, const std::string& home, const posix_spawn_file_actions_t& fa);

class CliProcess {
public:
    using Json = nlohmann::json;

    // args follow "--json"; the program comes from ORLO_TEST_BIN_DIR.
    CliProcess(std::vector<std::string> args, const std::string& home);
    // Closes standard input (orlo-cli quits), waits a little, then kills.
    ~CliProcess();
    CliProcess(const CliProcess&) = delete;
    CliProcess& operator=(const CliProcess&) = delete;

    bool started() const { return pid > 0; }
    pid_t process_id() const { return pid; }
    const std::vector<Json>& events() const { return seen; }
    // Every event so far, one per line, for failure messages.
    std::string transcript() const;

    // One line into standard input; false when it could not be written.
    [[nodiscard]] bool type(const std::string& line);

    // Reads events until done() holds (pump() runs between reads); false
    // after `limit` or at the end of output.
    bool wait_for(const std::function<bool()>& done, const std::function<void()>& pump = {},
                  std::chrono::seconds limit = std::chrono::seconds(15));
    bool has(const std::function<bool(const Json&)>& match) const;
    bool printed(const std::string& part) const;
    bool titled(const std::string& title) const;

    void close_input();
    // The exit code; -1 when it did not end in time.
    int wait_exit(std::chrono::seconds limit, const std::function<void()>& pump = {});

private:
    // False at the end of output.
    bool read_some(int timeout_ms);

    pid_t pid = -1;
    int to_child = -1;
    int from_child = -1;
    std::string pending;
    std::vector<Json> seen;
};

} // namespace orlo::test
