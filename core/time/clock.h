#pragma once
// The one clock interface of every program here. Game logic reads time only
// through it, so tests hand in a ManualClock and step it instead of sleeping
// through countdowns and time-outs.

#include <chrono>
#include <cstdint>

namespace kesto::core {

using Millis = std::int64_t;

class Clock {
public:
    virtual ~Clock() = default;
    virtual Millis NowMs() const = 0;
};

// Milliseconds on the wall clock: it may jump, also backwards.
class SystemClock final : public Clock {
public:
    Millis NowMs() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
};

// Milliseconds that only ever move forward, for deadlines.
class SteadyClock final : public Clock {
public:
    Millis NowMs() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

// A stepped clock starts well past zero, so a time stored as 0 ("never yet")
// reads as long ago rather than as now.
inline constexpr Millis kManualClockStartMs = 1'000'000;

class ManualClock final : public Clock {
public:
    explicit ManualClock(Millis startMs = kManualClockStartMs) : now_(startMs) {}
    Millis NowMs() const override { return now_; }
    void Advance(Millis ms) { now_ += ms; }
    void Set(Millis ms) { now_ = ms; }

private:
    Millis now_;
};

} // namespace kesto::core
