#pragma once
// The wild-card indicator `Vorla`: the hand's wild rank, from the deal to the
// end of the hand. The only code that writes it.

namespace kesto::view {
struct TableView;
}

namespace kesto::displays {

class WildRankIndicator {
public:
    explicit WildRankIndicator(view::TableView& view) : view_(view) {}

    // The rank code (3 .. the 2, 15) in sight; hidden for any other code.
    void Show(int rank);
    void Hide();
    // The rank in sight, 0 when the indicator is hidden.
    int RankShown() const;

private:
    view::TableView& view_;
};

} // namespace kesto::displays
