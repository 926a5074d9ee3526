#pragma once
// Brings a session whose connection was lost back: 21 attempts, 3 seconds
// apart, the first 3 seconds after the loss was noticed. Owned by the
// client; started by the watchdog; ends itself when the socket is up again
// or when it gives up with the notice.

#include "client/net/tick/periodic_timer.h"
#include "client/session/client_context.h"

namespace kesto::session {

class ReconnectionController {
public:
    static constexpr int kMaxAttempts = 21;
    static constexpr int kAttemptIntervalMs = 3000;

    ReconnectionController(ClientContext& ctx, net::PeriodicTimer::Mode mode);

    void Start();
    // No further attempt and no give-up notice: the visit has ended.
    void Stop();
    bool IsRunning() const { return startTimer_.IsRunning() || attemptTimer_.IsRunning(); }
    int Attempts() const { return attempts_; }

    // The two timers, for tests that step them.
    net::PeriodicTimer& StartTimer() { return startTimer_; }
    net::PeriodicTimer& AttemptTimer() { return attemptTimer_; }

private:
    void OnStartTimer();
    void OnAttemptTimer();
    void Finish();

    ClientContext& ctx_;
    net::PeriodicTimer startTimer_;
    net::PeriodicTimer attemptTimer_;
    int attempts_ = 0;
};

} // namespace kesto::session
