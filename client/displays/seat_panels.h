#pragma once
// The seat panels: for each screen position the portrait, ready mark,
// nickname line, coins and level on the table, repeated in the score panel
// and the hand list. The only code that writes those elements.

#include "client/model/player_info.h"
#include "client/model/table_state.h"

#include <QString>
#include <stdexcept>

namespace kesto::view {
struct TableView;
}

namespace kesto::displays {

struct SeatPanelError : std::out_of_range {
    using std::out_of_range::out_of_range;
};

class SeatPanels {
public:
    explicit SeatPanels(view::TableView& view) : view_(view) {}

    // Shows the player of position p and returns what the panel now shows.
    // An avatar id that names no portrait gets the default portrait: one bad
    // profile must not cost anybody the table. A position outside 0..3
    // throws SeatPanelError.
    model::PanelIdentity Show(int p, const model::PlayerInfo& player, bool ready);
    // The position's portrait, ready mark and texts go, here and in the panels.
    void Clear(int p);
    void SetCoins(int p, double coins);
    // The settlement's captions: the new balance in the table's unit, and
    // the new level (brought to the front).
    void SetCashCaption(int p, const QString& caption);
    void SetLevel(int p, const QString& level);
    void ShowReadyMark(int p);
    void HideReadyMarks();
    bool ReadyMarkShown(int p) const;
    // Whether the position's nickname line shows anybody.
    bool Occupied(int p) const;

private:
    view::TableView& view_;
};

// The coin caption of a seat: the balance followed by "金币".
QString CoinCaption(double coins);

} // namespace kesto::displays
