#include "loop_pause_probe.h"

#include <cerrno>
#include <cstring>

namespace orlo::qt {

namespace {

constexpr int kIntervalMs = 5;
// Gaps up to this long are the timer's own jitter, not a held loop.
constexpr double kReportedGapMs = 10.0;

double to_ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

} // namespace

std::unique_ptr<LoopPauseProbe> LoopPauseProbe::from_environment(const EnvLookup& env) {
    const char* path = env("ORLO_LOOP_PAUSES");
    if (path == nullptr || *path == '\0') return nullptr;
    std::FILE* out = std::fopen(path, "a");
    if (out == nullptr) {
        std::fprintf(stderr, "orlo: ORLO_LOOP_PAUSES: cannot open %s: %s\n", path, std::strerror(errno));
        return nullptr;
    }
    return std::make_unique<LoopPauseProbe>(out);
}

LoopPauseProbe::LoopPauseProbe(std::FILE* out) : out(out), last(std::chrono::steady_clock::now()) {
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, this, [this] { tick(); });
    timer.start(kIntervalMs);
}

LoopPauseProbe::~LoopPauseProbe() { std::fclose(out); }

void LoopPauseProbe::tick() {
    const auto now = std::chrono::steady_clock::now();
    const double gap = to_ms(now - last);
    last = now;
    if (gap <= kReportedGapMs) return;
    // Flushed at once: the reader watches the file while the program runs.
    std::fprintf(out, "%.3f %.3f\n", to_ms(now.time_since_epoch()), gap);
    std::fflush(out);
}

} // namespace orlo::qt
