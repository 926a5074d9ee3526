#pragma once
// The login on a connected game stream: direct, or through the proxy's
// tunnel once it is open. Both ways of connecting send it from here, so the
// connection and the proxy's handshake need not know each other.

#include "client/session/client_context.h"

namespace kesto::session {

// The socket is connected and its stream is the game's (in proxy mode: the
// tunnel is open). Before that nothing of the game may be written on it.
bool GameStreamConnected(const ClientContext& ctx);

// The login (or the reconnection request) straight on a connected game
// stream, with the lobby told and the watchdog armed; false when the stream
// is not up or took less than the whole message.
bool SendLoginIfConnected(ClientContext& ctx);

} // namespace kesto::session
