/*
 * Closes the local player's turn: the turn countdown is disarmed, the clock hidden and the
 * open-turn flag cleared; buttons go separately.
 */
#include "client/game/flow/own_turn.h"

#include "client/displays/table_displays.h"

namespace kesto::game {

void PutAwayMainPlayButtons(session::ClientContext& ctx) {
    ctx.displays.turnButtons.PutAway();
}

void EndOwnTurn(session::ClientContext& ctx) {
    ctx.transport.timers.Disarm(net::Slot::TurnCountdown);
    ctx.displays.clock.Hide();
    ctx.records.table.ownTurnOpen = false;
}

} // namespace kesto::game
