#pragma once
// The end of the local player's turn, as the play, the pass, the hint that
// passes and the end of the hand all close it.

#include "client/session/client_context.h"

namespace kesto::game {

// Play, hint and pass hidden and disabled, in their first picture (the turn
// is over for the local player).
void PutAwayMainPlayButtons(session::ClientContext& ctx);

// The own turn ends: the countdown stops and its clock goes, the turn closes.
void EndOwnTurn(session::ClientContext& ctx);

} // namespace kesto::game
