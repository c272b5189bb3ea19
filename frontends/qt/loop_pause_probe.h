#pragma once
// Measures how long the Qt loop goes without turning: a short periodic timer
// notes every gap between its ticks that is far longer than its interval (a
// step, a layout or a paint that held the loop), one line per gap,
// "END_MS GAP_MS" on the monotonic clock, appended to a file. Benchmarks
// enable it with ORLO_LOOP_PAUSES=FILE; unset, nothing runs.
#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <memory>

#include "platform/paths.h"

namespace orlo::qt {

class LoopPauseProbe : public QObject {
public:
    // The probe ORLO_LOOP_PAUSES asks for, or none. A file that cannot be
    // opened is reported on stderr and measures nothing.
    static std::unique_ptr<LoopPauseProbe> from_environment(const EnvLookup& env);

    explicit LoopPauseProbe(std::FILE* out);
    ~LoopPauseProbe() override;
    LoopPauseProbe(const LoopPauseProbe&) = delete;
    LoopPauseProbe& operator=(const LoopPauseProbe&) = delete;

private:
    void tick();

    std::FILE* out;
    QTimer timer;
    std::chrono::steady_clock::time_point last;
};

} // namespace orlo::qt
