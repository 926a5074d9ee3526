#pragma once

// The course of an animated picture, without pictures or timers: which frame
// shows, how long it stays, when a pass ends and when the requested passes
// are over. The animated picture control owns one and does what each answer
// says (repaint, arm or stop its timer, raise LoopsEnded), so the rules are
// tested here without a window.

#include <vector>

namespace kesto::view {

class GifPlayback {
public:
    enum class State { Empty, Stopped, Playing, Paused };

    // The write-only commands of the control's Action property.
    enum Command : int { kStop = 0, kPlay = 1, kPause = 2, kStepAndPause = 3, kRestart = 4 };

    static constexpr int kMinFrameDelayFloor = 10;
    static constexpr int kMinFrameDelayCeiling = 32700;
    static constexpr int kDefaultMinFrameDelay = 50;

    enum class Timer {
        Keep, // leave the timer as it is (it keeps the time already run)
        Stop,
        Arm, // (re)start it for armMs
    };

    // What the owner does after a change.
    struct Step {
        bool repaint = false;
        Timer timer = Timer::Keep;
        int armMs = 0;
        bool loopsEnded = false; // raise LoopsEnded (after everything else)
    };

    // A new animation: frame 1 shown, passes counted from 0; plays at once
    // when `start` (and when there is more than one frame).
    Step Load(std::vector<int> frameDelaysMs, bool start);
    // Nothing loaded any more.
    Step Clear();

    // One of the commands above; other values do nothing, and nothing acts
    // on an empty control.
    Step Act(int command);
    // The frame's time has run out.
    Step TimerExpired();

    State CurrentState() const { return state_; }
    bool Loaded() const { return !delays_.empty(); }
    int FrameCount() const { return static_cast<int>(delays_.size()); }
    // 1-based; 0 while nothing is shown.
    int CurrentFrame() const { return frame_; }
    int LoopsDone() const { return loopsDone_; }

    int Loops() const { return loops_; }
    // A negative count means as many passes as its absolute value.
    void SetLoops(int loops);
    // -1 while nothing is shown, 0 when playing without end, else the passes
    // still to come.
    int LoopsRemaining() const;

    int MinFrameDelay() const { return minFrameDelay_; }
    void SetMinFrameDelay(int ms);
    // How long frame (1-based) stays: its own delay, at least MinFrameDelay.
    int FrameTime(int frame) const;

private:
    Step StartPlaying();
    Step StopShowingNothing();

    std::vector<int> delays_;
    State state_ = State::Empty;
    int frame_ = 0;
    int loopsDone_ = 0;
    int loops_ = 0;
    int minFrameDelay_ = kDefaultMinFrameDelay;
};

} // namespace kesto::view
