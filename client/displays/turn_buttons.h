#pragma once
// The three play buttons of the own turn, `Operation` 0..2 (play, hint,
// pass): laid out for a lead (play and hint, centred where the three stand)
// or for a follow (all three), raised, and taken away when the turn ends.

namespace kesto::view {
struct TableView;
}

namespace kesto::displays {

class TurnButtons {
public:
    static constexpr int kPlay = 0;
    static constexpr int kHint = 1;
    static constexpr int kPass = 2;

    explicit TurnButtons(view::TableView& view) : view_(view) {}

    // A lead: play and hint only, the pass button stays hidden.
    void OfferLead();
    // Following a play: play, hint and pass.
    void OfferFollow();
    // Play and hint moved back from the lead places to the three-button row
    // (after a lead the client made for the player).
    void BackToThreeButtonRow();
    void HideAll();
    // The turn is over: hidden, disabled and back to their normal pictures
    // (a hover picture must not greet the next turn).
    void PutAway();
    // While the connection is down a press could not reach the server in
    // time: the buttons shown stay on the table, greyed, until it is back.
    void SetConnectionDown(bool down);
    // In front of the cards and pictures laid since they were shown.
    void RaiseShown();
    bool Offered(int button) const;
    int Left(int button) const;

private:
    view::TableView& view_;
};

} // namespace kesto::displays
