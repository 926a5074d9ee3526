#pragma once
// When the local player's turn runs out, the client acts for him: it passes
// on a play, or leads the last card of the hand alone. Repeated time-outs
// hand the table over to unattended play (the full boss key).

#include "client/session/client_context.h"

namespace kesto::game {

// The turn countdown reached its end (own turn or another seat's). Returns
// false while the connection is down: nothing happened and the countdown
// must try again on its next step.
bool OnTurnTimedOut(session::ClientContext& ctx);

// The previous-trick view ends (`Timerformer`, 3 s after the button): the
// former pictures go, the current ones come to the front again.
void OnFormerTrickTimer(session::ClientContext& ctx);

} // namespace kesto::game
