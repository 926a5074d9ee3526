#pragma once
// The bomb animation `bombPlayer`: played once over the middle of the table
// when a seat lays a bomb. One owner for every bomb, whoever played it.

#include <functional>

namespace kesto::view {
struct TableView;
}

namespace kesto::displays {

class BombAnimation {
public:
    // wait(ms) lets window events run for that long (the animation is shown
    // only once its first frames are ready).
    BombAnimation(view::TableView& view, std::function<void(int ms)> wait)
        : view_(view), wait_(std::move(wait)) {}

    // Loads the bomb, plays it once and shows it, in front.
    void Play();
    // Stopped, emptied and hidden, back at its resting place.
    void Clear();
    bool Showing() const;
    bool Playing() const;

private:
    view::TableView& view_;
    std::function<void(int)> wait_;
};

} // namespace kesto::displays
