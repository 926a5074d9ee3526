#pragma once
// The seat panel of one screen position: portrait, ready mark, nickname line,
// coins and level, repeated in the score panel and the hand list.

#include "client/model/player_info.h"
#include "client/model/table_state.h"

#include <QString>
#include <stdexcept>

namespace kesto::view {
struct TableView;
}

namespace kesto::game {

struct SeatPanelError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Shows the player of position p from its record. Throws SeatPanelError for
// an avatar id that names no portrait: the message that brought it fails.
void ShowSeatPanel(view::TableView& view, model::TableState& table, const model::PlayerInfo& player,
                   int p, bool ready);

// The coin caption of a seat: the balance followed by "金币".
QString CoinCaption(double coins);

} // namespace kesto::game
