#pragma once
// The table's records back to their waiting state: pure rules over the
// records, so they are tested without widgets.

#include "client/model/session_state.h"
#include "client/model/table_state.h"

#include <array>
#include <cstdint>

namespace kesto::model {

// Every position's card pictures released, no cards, no banker, no subtotal;
// the count of player-information messages back to 0 (so a new table unlocks
// its panel buttons again), no wild reference and no hand running. Running it
// twice leaves the same records as once.
void ClearSeats(model::TableState& table, model::SessionState& session);

// The layout reference points of every position at display scale s.
using LayoutAnchors = std::array<std::array<std::int16_t, 4>, model::kPositions>;
LayoutAnchors InitialLayoutAnchors(double scale);
void SetInitialLayoutAnchors(model::TableState& table, double scale);

} // namespace kesto::model
