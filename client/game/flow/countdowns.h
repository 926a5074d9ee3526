#pragma once
// The two one-second countdowns of the tick: the turn countdown beside
// whoever is on turn, and the bid countdown (the own bid, or the start
// countdown after a hand) with what happens when each runs out. Starting
// them is apart (countdown_start), for the handlers these steps call.

#include "client/session/client_context.h"

namespace kesto::game {

// One step of each, run by the tick once a second while armed.
void TurnCountdownStep(session::ClientContext& ctx);
void BidCountdownStep(session::ClientContext& ctx);

// The bubble timer (every 40 ticks while armed): the bubble that is up goes.
void BubbleTimerStep(session::ClientContext& ctx);

} // namespace kesto::game
