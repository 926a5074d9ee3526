#pragma once
// The soft-timer slots of the 50 ms tick: an armed flag and a counter per
// slot. The tick advances the counters; a duty runs when its slot is armed
// and its counter has reached the slot's threshold.

#include <array>
#include <cstdint>

namespace kesto::net {

enum class Slot : int {
    SendPump = 0,
    ReceivePump = 1,
    ConnectionCheck = 2,
    ChatBlink = 3,
    Watchdog = 5,
    TurnCountdown = 6,
    BidCountdown = 7,
    BubbleTimer = 9,
};

inline constexpr int kSlotCount = 10;

struct SoftTimer {
    bool armed = false;
    int counter = 0;
};

class SoftTimers {
public:
    // Threshold in ticks of each slot's duty (the countdown slots are timed
    // by the clock instead; their counters only wrap at 20).
    static constexpr int Threshold(Slot s) {
        switch (s) {
        case Slot::SendPump:
            return 1;
        case Slot::ReceivePump:
            return 2;
        case Slot::ConnectionCheck:
            return 4;
        case Slot::ChatBlink:
            return 8;
        case Slot::Watchdog:
            return 2;
        case Slot::TurnCountdown:
            return 20;
        case Slot::BidCountdown:
            return 20;
        case Slot::BubbleTimer:
            return 40;
        }
        return 1;
    }

    void Arm(Slot s) { At(s) = SoftTimer{true, 0}; }
    void Disarm(Slot s) { At(s) = SoftTimer{false, 0}; }
    void DisarmAll() { slots_.fill(SoftTimer{}); }
    bool IsArmed(Slot s) const { return At(s).armed; }
    int Counter(Slot s) const { return At(s).counter; }
    void SetCounter(Slot s, int value) { At(s).counter = value; }

    // Armed and due: the slot's counter has reached its threshold.
    bool Due(Slot s) const { return At(s).armed && At(s).counter >= Threshold(s); }

    // The start of a tick: every slot but the bubble timer counts one tick.
    void AdvanceAtTickStart() {
        for (Slot s : {Slot::SendPump, Slot::ReceivePump, Slot::ConnectionCheck, Slot::ChatBlink,
                       Slot::Watchdog, Slot::TurnCountdown, Slot::BidCountdown}) {
            ++At(s).counter;
        }
    }
    // The bubble timer counts a little later in the tick.
    void AdvanceBubble() { ++At(Slot::BubbleTimer).counter; }

    // After a duty ran: its counter starts again once it reached the threshold.
    void ResetIfReached(Slot s) {
        if (At(s).counter >= Threshold(s)) {
            At(s).counter = 0;
        }
    }

private:
    SoftTimer& At(Slot s) { return slots_[static_cast<std::size_t>(s)]; }
    const SoftTimer& At(Slot s) const { return slots_[static_cast<std::size_t>(s)]; }
    std::array<SoftTimer, kSlotCount> slots_{};
};

// The one-second countdown slots (6 and 7): due when armed and at least a
// second has passed on the clock since the last run, or the clock went back.
class SecondGate {
public:
    bool Due(std::int64_t nowMs) const { return nowMs - lastRunMs_ >= 1000 || nowMs < lastRunMs_; }
    void MarkRun(std::int64_t nowMs) { lastRunMs_ = nowMs; }
    void Restart(std::int64_t nowMs) { lastRunMs_ = nowMs; }

private:
    std::int64_t lastRunMs_ = 0;
};

} // namespace kesto::net
