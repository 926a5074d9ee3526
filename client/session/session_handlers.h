#pragma once
// The session-level messages from the server: the login reply (18), the
// table status and coin shortage (16), a departure (21), the table closed
// (22), the reconnection reply (29) and the coin changes (91, 92).

#include "client/session/client_context.h"

namespace kesto::session {

void HandleLoginReply(ClientContext& ctx, const protocol::MessageBuffer& message);
void HandleTableStatus(ClientContext& ctx, const protocol::MessageBuffer& message);
void HandleDeparture(ClientContext& ctx, const protocol::MessageBuffer& message);
void HandleTableClosed(ClientContext& ctx, const protocol::MessageBuffer& message);
void HandleReconnectionReply(ClientContext& ctx, const protocol::MessageBuffer& message);
void HandleCoinChange(ClientContext& ctx, const protocol::MessageBuffer& message);

} // namespace kesto::session
