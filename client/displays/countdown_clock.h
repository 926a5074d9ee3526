#pragma once
// The countdown on the table: the animated clock `Time_Img` with the seconds
// in `Number`, placed beside the seat whose turn it is. The only code that
// shows, moves, sets or hides them.

namespace kesto::view {
struct TableView;
}

namespace kesto::displays {

class CountdownClock {
public:
    // Below this many seconds the number turns red.
    static constexpr int kWarningSeconds = 6;

    explicit CountdownClock(view::TableView& view) : view_(view) {}

    // The clock animation loaded and looping without end (the clock starter).
    void LoadAnimation();
    // The same, unless the clock holds its animation already.
    void LoadAnimationOnce();
    // Beside the seat of screen position 0..3, the number on the clock.
    void PlaceAt(int position);
    // The seconds shown in black, in front of the clock.
    void Show(int seconds);
    // A later second: red below kWarningSeconds.
    void SetSeconds(int seconds);
    void Hide();
    bool Showing() const;

private:
    view::TableView& view_;
};

} // namespace kesto::displays
