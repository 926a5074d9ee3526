#pragma once
// The opacity of a speech bubble over its life: it fades in by `fadeIn` per
// step up to `peak`, stays until the counter passes peak + `showTime`, then
// fades out by `fadeOut` per step and ends at 1 or below.

#include <optional>

namespace kesto::chat {

struct BubbleFadeSettings {
    int peak = 210;
    int fadeIn = 8;
    int fadeOut = 4;
    int showTime = 2000;
};

class BubbleFade {
public:
    // A new phrase: the counter from 0 with these settings.
    void Start(const BubbleFadeSettings& settings);

    struct Step {
        std::optional<int> opacity; // the opacity to set now, if any
        bool finished = false;      // the bubble has faded out
    };
    // One timer event.
    Step Advance();

    bool Running() const { return running_; }
    void Stop() { running_ = false; }

private:
    BubbleFadeSettings settings_;
    int counter_ = 0;
    bool running_ = false;
};

} // namespace kesto::chat
