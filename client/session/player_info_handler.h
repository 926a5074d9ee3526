#pragma once
// Player information (type 20): one message per seated player, the local
// player's first. Learns the local seat, fills the position's record, draws
// the voice slot, shows the wealth badge and the seat panel.

#include "client/session/client_context.h"

#include <string>

namespace kesto::session {

void HandlePlayerInfo(ClientContext& ctx, const protocol::MessageBuffer& message);

// The dialect id a record keeps: the text as it came when it is digits only
// (it names a voice-pack folder), the standard dialect "0010" otherwise.
std::string SafeDialectId(const std::string& dialectId);

} // namespace kesto::session
