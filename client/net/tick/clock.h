#pragma once
// The one clock the client reads. Tests hand in a ManualClock and step it, so
// countdowns and time-outs are tested without sleeping.

#include <chrono>
#include <cstdint>

namespace kesto::net {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds on a wall clock (it may jump, also backwards).
    virtual std::int64_t NowMs() const = 0;
};

class SystemClock final : public Clock {
public:
    std::int64_t NowMs() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
};

class ManualClock final : public Clock {
public:
    explicit ManualClock(std::int64_t startMs = 1'000'000) : now_(startMs) {}
    std::int64_t NowMs() const override { return now_; }
    void Advance(std::int64_t ms) { now_ += ms; }
    void Set(std::int64_t ms) { now_ = ms; }

private:
    std::int64_t now_;
};

} // namespace kesto::net
