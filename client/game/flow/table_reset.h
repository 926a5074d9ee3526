#pragma once
// The table back to its waiting look before the next hand: every picture of
// the last hand gone, the play bookkeeping emptied, the view state of the
// hand reset. The seats' cards are ClearSeats' (the callers pair the two).

#include "client/session/client_context.h"

namespace kesto::game {

void ResetTable(session::ClientContext& ctx);

// ResetTable and ClearSeats together: what leaving, the start button and the
// start countdown do between hands.
void ResetTableAndSeats(session::ClientContext& ctx);

} // namespace kesto::game
