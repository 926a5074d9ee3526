#include "client/app/tick.h"

#include "client/session/connection.h"
#include "client/session/failure_policy.h"
#include "client/session/pump_duties.h"

namespace kesto::app {

using net::Slot;

namespace {

// Restarts TimerBong on every way out of the tick.
class RestartOnExit {
public:
    explicit RestartOnExit(net::PeriodicTimer& timer) : timer_(timer) {}
    ~RestartOnExit() { timer_.Start(); }
    RestartOnExit(const RestartOnExit&) = delete;
    RestartOnExit& operator=(const RestartOnExit&) = delete;

private:
    net::PeriodicTimer& timer_;
};

} // namespace

Tick::Tick(session::ClientContext& ctx, const session::MessageRoutes& routes, TickDuties duties)
    : ctx_(ctx), routes_(routes), duties_(std::move(duties)) {}

void Tick::Step() {
    // Stopped first: a duty that lets events run cannot start another tick.
    ctx_.timerBong.Stop();
    RestartOnExit restart(ctx_.timerBong);
    // A duty that fails (a settlement the plug-in held back, a countdown's
    // time-out) ends the client as a failing message does.
    session::RunUnderFailurePolicy(ctx_, [this] { RunDuties(); });
}

void Tick::RunDuties() {
    net::SoftTimers& timers = ctx_.transport.timers;
    timers.AdvanceAtTickStart();
    session::SendPumpDuty(ctx_);
    if (session::ReceivePumpDuty(ctx_, routes_)) {
        ++dispatchCount_;
    }
    session::ConnectionCheckDuty(ctx_);
    RunSlotDuty(Slot::ChatBlink, duties_.chatBlink);
    model::TableState& table = ctx_.records.table;
    RunCountdown(Slot::TurnCountdown, table.turnCountdownLastStepMs, duties_.turnCountdown);
    RunCountdown(Slot::BidCountdown, table.bidCountdownLastStepMs, duties_.bidCountdown);
    session::WatchdogDuty(ctx_);
    timers.AdvanceBubble();
    RunSlotDuty(Slot::BubbleTimer, duties_.bubbleTimer);
    if (duties_.plugin) {
        duties_.plugin();
    }
}

void Tick::RunSlotDuty(Slot slot, const std::function<void()>& duty) {
    net::SoftTimers& timers = ctx_.transport.timers;
    if (!timers.Due(slot)) {
        return;
    }
    if (duty) {
        duty();
    }
    timers.ResetIfReached(slot);
}

void Tick::RunCountdown(Slot slot, std::int64_t& lastStepMs, const std::function<void()>& duty) {
    net::SoftTimers& timers = ctx_.transport.timers;
    if (timers.Counter(slot) >= 20) {
        timers.SetCounter(slot, 0);
    }
    if (!timers.IsArmed(slot) || !ctx_.records.session.countdownsActive) {
        return;
    }
    // A second by the wall clock since the last step; a clock that went back
    // counts as a second too.
    const std::int64_t now = ctx_.clock.NowMs();
    if (now - lastStepMs < 1000 && now >= lastStepMs) {
        return;
    }
    lastStepMs = now;
    if (duty) {
        duty();
    }
}

} // namespace kesto::app
