#include "client/view/widgets/gif_playback.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace kesto::view {

GifPlayback::Step GifPlayback::Load(std::vector<int> frameDelaysMs, bool start) {
    if (frameDelaysMs.empty()) {
        return Clear();
    }
    delays_ = std::move(frameDelaysMs);
    frame_ = 1;
    loopsDone_ = 0;
    state_ = State::Paused;
    if (start) {
        return StartPlaying();
    }
    return {.repaint = true, .timer = Timer::Stop};
}

GifPlayback::Step GifPlayback::Clear() {
    delays_.clear();
    state_ = State::Empty;
    frame_ = 0;
    loopsDone_ = 0;
    return {.repaint = true, .timer = Timer::Stop};
}

GifPlayback::Step GifPlayback::StartPlaying() {
    Step step;
    if (frame_ == 0) {
        // Stopped shows nothing; playing again begins with the first frame.
        frame_ = 1;
    }
    step.repaint = true;
    if (FrameCount() == 1) {
        // A still picture needs no timer: it is simply shown.
        state_ = State::Paused;
        step.timer = Timer::Stop;
        return step;
    }
    state_ = State::Playing;
    step.timer = Timer::Arm;
    step.armMs = FrameTime(frame_);
    return step;
}

GifPlayback::Step GifPlayback::StopShowingNothing() {
    state_ = State::Stopped;
    frame_ = 0;
    loopsDone_ = 0;
    return {.repaint = true, .timer = Timer::Stop};
}

GifPlayback::Step GifPlayback::Act(int command) {
    if (!Loaded()) {
        return {};
    }
    switch (command) {
    case kStop:
        return StopShowingNothing();
    case kPlay:
        if (state_ == State::Playing) {
            return {}; // already running: the current frame keeps its time
        }
        return StartPlaying();
    case kPause:
        if (state_ != State::Playing) {
            return {};
        }
        state_ = State::Paused;
        return {.timer = Timer::Stop};
    case kStepAndPause:
        // A step by hand is not a pass: wrapping to frame 1 counts nothing.
        frame_ = frame_ % FrameCount() + 1;
        state_ = State::Paused;
        return {.repaint = true, .timer = Timer::Stop};
    case kRestart:
        loopsDone_ = 0;
        frame_ = 1;
        return StartPlaying();
    default:
        return {};
    }
}

GifPlayback::Step GifPlayback::TimerExpired() {
    if (state_ != State::Playing) {
        // An expiry that was already queued when the animation stopped.
        return {.timer = Timer::Stop};
    }
    ++frame_;
    if (frame_ > FrameCount()) {
        frame_ = 1;
        if (loops_ != 0) {
            ++loopsDone_;
            // At least, not equal: loops may have been lowered below the
            // passes already played, which must not mean playing forever.
            if (loopsDone_ >= loops_) {
                Step step = StopShowingNothing();
                step.loopsEnded = true;
                return step;
            }
        }
    }
    return {.repaint = true, .timer = Timer::Arm, .armMs = FrameTime(frame_)};
}

void GifPlayback::SetLoops(int loops) {
    // The absolute value of the most negative int does not exist; it is
    // read as the largest count instead.
    loops_ = loops == INT_MIN ? INT_MAX : (loops < 0 ? -loops : loops);
}

int GifPlayback::LoopsRemaining() const {
    if (!Loaded() || frame_ == 0) {
        return -1;
    }
    if (loops_ == 0) {
        return 0;
    }
    return std::max(loops_ - loopsDone_, 0);
}

void GifPlayback::SetMinFrameDelay(int ms) {
    minFrameDelay_ = std::clamp(ms, kMinFrameDelayFloor, kMinFrameDelayCeiling);
}

int GifPlayback::FrameTime(int frame) const {
    if (frame < 1 || frame > FrameCount()) {
        return minFrameDelay_;
    }
    return std::max(delays_[static_cast<std::size_t>(frame - 1)], minFrameDelay_);
}

} // namespace kesto::view
