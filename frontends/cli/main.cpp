// orlo-cli: the client in a terminal or a pipe. Standard input is typed into
// edit lines; the windows' text goes to standard output.
#include <sys/ioctl.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "cli_args.h"
#include "cli_host.h"
#include "core/client.h"
#include "core/shutdown.h"
#include "core/startup.h"
#include "display/colour_schemes.h"
#include "net/connection_drain.h"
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

// SIGINT and SIGTERM arrive as loop events: the first asks the client to
// close as the frame would, a second one ends the loop at once.
class SignalWatch {
public:
    explicit SignalWatch(EventLoop& loop) : loop(loop) {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGINT);
        sigaddset(&set, SIGTERM);
        // Blocked before any thread starts, so every thread inherits it.
        if (::sigprocmask(SIG_BLOCK, &set, nullptr) == 0) fd = ::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    }
    ~SignalWatch() {
        if (fd < 0) return;
        loop.unwatch(fd);
        ::close(fd);
    }
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

    void start(std::function<void()> on_signal) {
        if (fd < 0) return;
        handler = std::move(on_signal);
        if (!loop.watch(fd, EventLoop::Readable, [this](unsigned) { take(); }))
            std::fprintf(stderr, "orlo-cli: signals are not watched\n");
    }

private:
    void take() {
        signalfd_siginfo info;
        while (::read(fd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
            if (handler) handler();
        }
    }

    EventLoop& loop;
    int fd = -1;
    std::function<void()> handler;
};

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

    cli::OutputForm form;
    form.json = options.json;
    form.terminal = !options.json && ::isatty(STDOUT_FILENO) == 1;
    const winsize ws = form.terminal ? terminal_size(STDOUT_FILENO) : winsize{};
    form.width = options.width > 0 ? options.width : ws.ws_col > 0 ? ws.ws_col : kDefaultWidth;
    form.height = ws.ws_row > 0 ? ws.ws_row : kDefaultHeight;

    RealClock clock;
    EventLoop loop(clock);
    SignalWatch signals(loop);
    cli::CliHost host(form, options.answers, stdout, stderr);
    Client client(loop, host, dir);
    host.attach(client);
    bool running = true;
    client.frame.on_destroyed = [&running] { running = false; };

    bool first_run = false;
    if (const int code = start_client(client, options.client_args, &first_run); code != 0) return code;
    // A first start on a terminal with a dark background (as COLORFGBG
    // tells) takes the Dark colours.
    if (const char* fgbg = std::getenv("COLORFGBG");
        form.terminal && first_run && fgbg != nullptr && dark_terminal_background(fgbg))
        use_colour_scheme(client, ColourScheme::Dark);

    // A close the quit question refused (--answer quit=no) keeps the client
    // running; the next request ends the loop at once.
    bool close_refused = false;
    const auto close_client = [&] {
        if (client.frame.closing || client.frame.destroyed || close_refused)
            running = false;
        else
            close_refused = !request_close(client);
    };
    signals.start(close_client);
    cli::TypedInput typed(client, stderr,
                          [&host](const WindowRecord& w, std::string_view text) { host.show_edit_line(w, text); });
    host.attach_edit_lines(typed);
    cli::StdinReader reader(
        loop, STDIN_FILENO,
        [&](std::string_view line) {
            typed.type_line(line);
            if (!host.output_ok()) close_client();
        },
        [&] {
            if (!options.stay) close_client();
        });
    reader.start();
    // Window text goes out once the burst that produced it is handled, when
    // the loop has nothing else to do; a reader that went away closes the
    // client.
    bool output_lost = false;
    loop.set_before_wait([&] {
        if (!host.output_ok() || host.flush()) return true;
        output_lost = true;
        return false;
    });
    while (running) {
        loop.dispatch(-1);
        if (std::exchange(output_lost, false)) close_client();
    }
    if (!client.frame.destroyed) (void)request_close(client);
    // A QUIT on its way gets its moment (the drain ends itself in 2 s).
    while (connection_draining(client)) loop.dispatch(-1);
    (void)host.flush();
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
