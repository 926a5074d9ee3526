#pragma once
// Starting the turn countdown and the bid countdown: the bidding, the play
// result and the end of the hand start them; their steps (countdowns) run
// them down and call back into those handlers.

#include "client/session/client_context.h"

namespace kesto::game {

// Arms the countdown's slot so that its first step comes a second from now.
void StartTurnCountdown(session::ClientContext& ctx);
void StartBidCountdown(session::ClientContext& ctx);

} // namespace kesto::game
