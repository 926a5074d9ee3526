#pragma once
// Player information (type 20): one message per seated player, the local
// player's first. Learns the local seat, fills the position's record, draws
// the voice slot, shows the wealth badge and the seat panel.

#include "client/session/client_context.h"

namespace kesto::session {

void HandlePlayerInfo(ClientContext& ctx, const protocol::MessageBuffer& message);

// The screen position of a seat mask, seen from the local seat.
int PositionOf(const model::ClientRecords& records, std::uint8_t mask);

} // namespace kesto::session
