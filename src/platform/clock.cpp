/*
 * Backs RealClock with steady_clock cut to milliseconds and std::time, and converts wall time to
 * broken-down local time through the reentrant localtime_r.
 */
#include "platform/clock.h"

namespace orlo {

MonoTime RealClock::monotonic() const {
    return std::chrono::duration_cast<MonoTime>(
        std::chrono::steady_clock::now().time_since_epoch());
}

std::time_t RealClock::wall() const { return std::time(nullptr); }

std::tm local_time(std::time_t t) {
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

} // namespace orlo
