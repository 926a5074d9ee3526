#pragma once
// The table's sounds as the game flow starts them, each behind its switch.

#include "client/session/client_context.h"

namespace kesto::game {

// An effect from the effects folder, once, at full volume, when effects are on.
void PlayEffectCue(session::ClientContext& ctx, const char* file);
// The countdown warning (music slot 6), when voices are on.
void PlayCountdownWarning(session::ClientContext& ctx);

} // namespace kesto::game
