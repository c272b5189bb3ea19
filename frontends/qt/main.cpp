// orlo: the desktop program. The core's loop runs inside Qt's; the frame
// shows every window record.
#include <QApplication>
#include <QMdiSubWindow>
#include <QTimer>
#include <csignal>
#include <cstdio>

#include "app_args.h"
#include "core/client.h"
#include "core/shutdown.h"
#include "desktop_start.h"
#include "frame_window.h"
#include "loop_driver.h"
#include "loop_pause_probe.h"
#include "net/connection_drain.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/paths.h"
#include "qt_host.h"

namespace {

using namespace orlo;

// Starts the desktop client: run finds and creates the Orlo directory, builds the clock, event
// loop, Qt host, client and frame, then drives the core's loop from inside Qt's event loop through
// a LoopDriver, refreshing the frame's state after every step. The run ends in one of two ways. If
// the core destroys its frame record, the frame hides and Qt quits. If the user closes the frame
// instead, run asks the core to close after exec returns. In both cases run then dispatches the
// loop while a connection is still draining. A screenshot option turns off questions, fixes the
// size, tiles every window and saves a PNG before closing.
int run(QApplication& app, const qt::AppOptions& options) {
    const std::string dir = orlo_directory(system_env());
    if (dir.empty()) {
        std::fprintf(stderr, "orlo: no Orlo directory: set ORLO_HOME or HOME\n");
        return 1;
    }
    // The directory is created with owner-only permissions; any error text stops the start with
    // exit code 1.
    if (const std::string error = ensure_directory(dir, 0700); !error.empty()) {
        std::fprintf(stderr, "orlo: %s\n", error.c_str());
        return 1;
    }

    RealClock clock;
    EventLoop loop(clock);
    qt::QtHost host;
    // With a screenshot requested nobody answers dialogs, so the host records them instead of
    // showing them.
    host.ask_user = options.screenshot.empty();
    Client client(loop, host, dir);
    qt::FrameWindow frame(host);
    frame.attach(client);
    // The lambdas capture frame and app by reference; both outlive app.exec(), which is the only
    // place these callbacks can run.
    client.frame.on_destroyed = [&] {
        frame.hide();
        app.quit();
    };
    qt::LoopDriver driver(loop);
    driver.set_after_step([&] { frame.refresh_frame_state(); });
    const auto pause_probe = qt::LoopPauseProbe::from_environment(system_env());

    // A non-zero code from the start returns before the frame is ever shown.
    if (const int code = qt::start_in_frame(client, frame, options.client_args, QApplication::palette()); code != 0)
        return code;
    frame.restore_position();
    if (!options.screenshot.empty()) frame.resize(960, 640); // the same picture on any screen
    frame.show();
    if (!options.screenshot.empty()) {
        // Every window in view, tiled, then drawn once more before the grab.
        QTimer::singleShot(options.screenshot_delay, &frame, [&] {
            for (QMdiSubWindow* sub : frame.area()->subWindowList())
                if (sub->isMinimized()) sub->showNormal();
            frame.area()->tileSubWindows();
            QTimer::singleShot(300, &frame, [&] {
                if (!frame.grab().save(QString::fromLocal8Bit(options.screenshot.c_str()), "PNG"))
                    std::fprintf(stderr, "orlo: cannot write %s\n", options.screenshot.c_str());
                frame.close();
            });
        });
    }
    app.exec();
    // Only when the frame was closed from Qt's side; a core that destroyed its own frame record
    // has already gone through its close.
    if (!client.frame.destroyed) (void)request_close(client);
    // A QUIT on its way gets its moment (the drain ends itself in 2 s).
    while (connection_draining(client)) loop.dispatch(-1);
    return 0;
}

} // namespace

// Argument errors exit with 2 and usage; version and help exit with 0, all before any QApplication
// exists.
int main(int argc, char** argv) {
    const qt::AppOptions options = qt::parse_app_args(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.error.empty()) {
        std::fprintf(stderr, "orlo: %s\n%s", options.error.c_str(), qt::app_usage().c_str());
        return 2;
    }
    if (options.version) {
        std::printf("orlo %s\n", ORLO_VERSION);
        return 0;
    }
    if (options.help) {
        std::printf("%s", qt::app_usage().c_str());
        return 0;
    }
    // Ignored so that writing to a closed socket returns an error instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orlo"));
    return run(app, options);
}
