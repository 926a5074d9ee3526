#pragma once
// The way to the next hand: the start button, the start countdown running
// out, and the other players' ready marks (type 23).

#include "client/session/client_context.h"

namespace kesto::game {

void OnStartButton(session::ClientContext& ctx);
// The start countdown after a hand ran out: the client gets ready for the
// player (without showing the own ready mark).
void OnStartCountdownExpired(session::ClientContext& ctx);
void HandleReadyState(session::ClientContext& ctx, const protocol::MessageBuffer& message);

} // namespace kesto::game
