#pragma once
// The countdown on the table: the clock picture `Time_Img` with the seconds
// in `Number`. The only code that shows, sets or hides them.

namespace kesto::view {
struct InformationElements;
}

namespace kesto::game {

class CountdownClock {
public:
    explicit CountdownClock(view::InformationElements& elements) : elements_(elements) {}

    void Show(int seconds);
    void SetSeconds(int seconds);
    void Hide();
    bool Showing() const;

private:
    view::InformationElements& elements_;
};

} // namespace kesto::game
