#pragma once
// The tick's two pumps as the session runs them: the net layer moves bytes;
// here is what the session decides about them. A props message is parked
// while the settlement holds it, the client's own leave message hands the
// player back to the lobby, a departure waits while the settlement shows,
// and a hand that hears nothing for 5000 pump runs is given up.

#include "client/session/client_context.h"
#include "client/session/dispatcher.h"

namespace kesto::session {

// The send pump (Slot::SendPump, every tick): at most one queued message
// leaves.
void SendPumpDuty(ClientContext& ctx);

// The receive pump (Slot::ReceivePump, every 2 ticks): at most one whole
// message is taken and dispatched. Returns true when a message was
// dispatched.
bool ReceivePumpDuty(ClientContext& ctx, const MessageRoutes& routes);

// The parking rule of the send pump: a type-45 message whose bytes 8..9,
// divided by 8, name a parked slot whose hold flag is set is kept there
// instead of being sent.
bool ParkIfHeld(model::SessionState& session, const protocol::MessageBuffer& message);

// The client's own "leave the table" message (type 16, byte 15 = 0).
bool IsLeaveMessage(const protocol::MessageBuffer& message);

} // namespace kesto::session
