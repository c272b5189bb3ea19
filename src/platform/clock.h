#pragma once
// Time sources. The core never reads the system clock directly: every timed
// behaviour goes through a Clock so tests can drive time by hand.
#include <chrono>
#include <cstdint>
#include <ctime>

namespace orlo {

// Milliseconds on a monotonic scale with an arbitrary origin.
using MonoTime = std::chrono::milliseconds;

class Clock {
public:
    virtual ~Clock() = default;
    virtual MonoTime monotonic() const = 0;
    // Seconds since the Unix epoch.
    virtual std::time_t wall() const = 0;
};

class RealClock final : public Clock {
public:
    MonoTime monotonic() const override;
    std::time_t wall() const override;
};

// A clock that moves only when told to.
class ManualClock final : public Clock {
public:
    explicit ManualClock(std::time_t wall_start = 1'000'000'000) : wall_start(wall_start) {}
    MonoTime monotonic() const override { return now; }
    std::time_t wall() const override {
        return wall_start + static_cast<std::time_t>(now.count() / 1000);
    }
    void advance(MonoTime by) { now += by; }
    void set_wall(std::time_t t) {
        wall_start = t - static_cast<std::time_t>(now.count() / 1000);
    }

private:
    std::time_t wall_start;
    MonoTime now{0};
};

// Broken-down local time of a wall-clock value (thread-safe).
std::tm local_time(std::time_t t);

} // namespace orlo
