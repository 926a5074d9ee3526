/*
 * Each start arms its slot and stores the current time as the last step, so the tick measures the
 * first second from now.
 */
#include "client/game/flow/countdown_start.h"

namespace kesto::game {

void StartTurnCountdown(session::ClientContext& ctx) {
    ctx.transport.timers.Arm(net::Slot::TurnCountdown);
    ctx.records.table.turnCountdownLastStepMs = ctx.clock.NowMs();
}

void StartBidCountdown(session::ClientContext& ctx) {
    ctx.transport.timers.Arm(net::Slot::BidCountdown);
    ctx.records.table.bidCountdownLastStepMs = ctx.clock.NowMs();
}

} // namespace kesto::game
