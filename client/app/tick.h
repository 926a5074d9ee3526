#pragma once
// TimerBong's handler, the client's main loop: every 50 ms, in this order,
// the send pump, the receive pump, the connection check, the countdown and
// display duties, the watchdog, the bubble timer and the plug-in polling.
// Step() is one tick; tests call it directly with a stepped clock.

#include "client/session/client_context.h"
#include "client/session/dispatcher.h"

#include <functional>

namespace kesto::app {

// The duties later modules hang on the tick's slots; empty ones are skipped.
struct TickDuties {
    std::function<void()> chatBlink;     // Slot::ChatBlink
    std::function<void()> turnCountdown; // Slot::TurnCountdown
    std::function<void()> bidCountdown;  // Slot::BidCountdown
    std::function<void()> bubbleTimer;   // Slot::BubbleTimer
    std::function<void()> plugin;        // polling, score information, treasure box
};

class Tick {
public:
    Tick(session::ClientContext& ctx, const session::MessageRoutes& routes, TickDuties duties = {});

    void Step();
    // How many messages the receive pump has handed on since start-up.
    int DispatchCount() const { return dispatchCount_; }

private:
    void RunDuties();
    void RunSlotDuty(net::Slot slot, const std::function<void()>& duty);
    void RunCountdown(net::Slot slot, std::int64_t& lastStepMs, const std::function<void()>& duty);

    session::ClientContext& ctx_;
    const session::MessageRoutes& routes_;
    TickDuties duties_;
    int dispatchCount_ = 0;
};

} // namespace kesto::app
