#pragma once
// The hint button: the first press of a turn lists every play of the hand
// that beats the table; every press raises the next proposal, cycling. With
// nothing that beats the table the button passes for the player.

#include "client/session/client_context.h"

namespace kesto::game {

void ShowNextHint(session::ClientContext& ctx);
// A new own turn lists the hints afresh from the first one.
void ResetHints(session::ClientContext& ctx);

} // namespace kesto::game
