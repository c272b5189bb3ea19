// orlo-cli: the client in a terminal or a pipe. Standard input is typed into
// edit lines; the windows' text goes to standard output.
#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "cli_args.h"
#include "cli_host.h"
#include "core/client.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/paths.h"
#include "stdin_reader.h"
#include "typed_input.h"

namespace {

using namespace orlo;

constexpr int kDefaultWidth = 80;

constexpr int kDefaultHeight = 24;

winsize terminal_size(int fd) {
    winsize ws{};
    if (::ioctl(fd, TIOCGWINSZ, &ws) != 0) return {};
    return ws;
}

int run(const cli::CliOptions& options) {
    const std::string dir = orlo_directory(system_env());
    if (dir.empty()) {
        std::fprintf(stderr, "orlo-cli: no Orlo directory: set ORLO_HOME or HOME\n");
        return 1;
    }
    if (const std::string error = ensure_directory(dir, 0700); !error.empty()) {
        std::fprintf(stderr, "orlo-cli: %s\n", error.c_str());
        return 1;
    }
    if (!options.client_args.empty())
        std::fprintf(stderr, "orlo-cli: the client's own arguments are not used yet\n");

    cli::OutputForm form;
    form.json = options.json;
    form.terminal = !options.json && ::isatty(STDOUT_FILENO) == 1;
    const winsize ws = form.terminal ? terminal_size(STDOUT_FILENO) : winsize{};
    form.width = options.width > 0 ? options.width : ws.ws_col > 0 ? ws.ws_col : kDefaultWidth;
    form.height = ws.ws_row > 0 ? ws.ws_row : kDefaultHeight;

    RealClock clock;
    EventLoop loop(clock);
    cli::CliHost host(form, stdout, stderr);
    Client client(loop, host, dir);
    host.attach(client);

    cli::TypedInput typed(client, stderr);
    cli::StdinReader reader(
        loop, STDIN_FILENO,
        [&](std::string_view line) {
            typed.type_line(line);
            if (!host.output_ok()) loop.quit();
        },
        [&] {
            if (!options.stay) loop.quit();
        });
    reader.start();
    loop.run();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const cli::ParsedArgs parsed = cli::parse_cli_args(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "orlo-cli: %s\n%s", parsed.error.c_str(), cli::usage_text().c_str());
        return 2;
    }
    if (parsed.options.version) {
        std::printf("orlo-cli %s\n", ORLO_VERSION);
        return 0;
    }
    if (parsed.options.help) {
        std::printf("%s", cli::usage_text().c_str());
        return 0;
    }
    // A reader that goes away ends the program through a failed write, not
    // a signal.
    std::signal(SIGPIPE, SIG_IGN);
    return run(parsed.options);
}
