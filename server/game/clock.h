#pragma once
// Time for the game engine comes from one injectable clock, so tests step
// time instead of sleeping through it.

#include <chrono>
#include <cstdint>

namespace kesto::server {

using Millis = std::int64_t;

class Clock {
public:
    virtual ~Clock() = default;
    virtual Millis NowMs() const = 0;
};

class SteadyClock final : public Clock {
public:
    Millis NowMs() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

class ManualClock final : public Clock {
public:
    Millis NowMs() const override { return now_; }
    void Advance(Millis ms) { now_ += ms; }
    void Set(Millis ms) { now_ = ms; }

private:
    Millis now_ = 0;
};

} // namespace kesto::server
