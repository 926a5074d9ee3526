#pragma once
// DispatchMessage: every message the receive pump takes goes here. It keeps
// the session token, routes by the type byte and holds the failure policy:
// a message that cannot be handled restores the lobby and ends the client.

#include "client/session/client_context.h"

namespace kesto::session {

void DispatchMessage(ClientContext& ctx, const protocol::MessageBuffer& message);

} // namespace kesto::session
