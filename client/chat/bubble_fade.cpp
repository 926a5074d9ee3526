#include "client/chat/bubble_fade.h"

#include <cstdint>

namespace kesto::chat {

void BubbleFade::Start(const BubbleFadeSettings& settings) {
    settings_ = settings;
    counter_ = 0;
    running_ = true;
}

BubbleFade::Step BubbleFade::Advance() {
    Step step;
    if (!running_) {
        return step;
    }
    // The counter is 16 bits wide; it never gets near its end with the
    // table's settings, but a huge showTime must not overflow it.
    if (counter_ <= INT16_MAX - settings_.fadeIn) {
        counter_ += settings_.fadeIn;
    }
    if (counter_ < settings_.peak) {
        step.opacity = counter_;
    }
    if (counter_ > settings_.peak + settings_.showTime) {
        settings_.peak -= settings_.fadeOut;
        step.opacity = settings_.peak;
        if (settings_.peak <= 1) {
            running_ = false;
            step.finished = true;
        }
    }
    return step;
}

} // namespace kesto::chat
