#pragma once
// The mark "托管中" over the table while it plays the player's turns by
// itself. A table that stays on the screen (a desktop that does not
// minimise it) must never play for the player without saying so.

class QLabel;

namespace kesto::view {
struct TableView;
}

namespace kesto::displays {

class UnattendedMark {
public:
    explicit UnattendedMark(view::TableView& view);

    void Show();
    void Hide();
    bool Shown() const;

private:
    view::TableView& view_;
    QLabel* mark_;
};

} // namespace kesto::displays
