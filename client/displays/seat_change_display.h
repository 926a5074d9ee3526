#pragma once
// The seat-change display: the picture and text that say the server is
// shuffling the seats, with the two flags that remember it was announced and
// is running. The only code that shows or hides it. While it shows, its text
// cycles through four captions on its own timer (TimerShuffle).

#include "client/model/session_state.h"
#include "client/net/tick/periodic_timer.h"

namespace kesto::view {
struct InformationElements;
}

namespace kesto::displays {

class SeatChangeDisplay {
public:
    static constexpr int kShuffleIntervalMs = 300;
    static constexpr int kShuffleTexts = 4;

    // In manual timer mode the cycling only advances through OnShuffleTimer.
    SeatChangeDisplay(view::InformationElements& elements, model::SessionState& session,
                      net::PeriodicTimer::Mode timerMode = net::PeriodicTimer::Mode::Real);

    void Start();
    // Hidden, and neither announced nor running any more.
    void End();
    bool Showing() const;

    // One expiry of TimerShuffle: the caption of the current text, then the
    // next text (after the last comes the first).
    void OnShuffleTimer();
    bool Cycling() const { return timer_.IsRunning(); }

private:
    view::InformationElements& elements_;
    model::SessionState& session_;
    net::PeriodicTimer timer_;
    int textIndex_ = 0;
};

} // namespace kesto::displays
