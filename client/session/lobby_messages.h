#pragma once
// The lobby's window messages to the client: 22 connect (again), 771 please
// leave, 1024 leave without an answer, 1125 is a hand running. Every other
// number is not the session's and goes to the window's ordinary handling.

#include "client/session/client_context.h"

#include <cstdint>

namespace kesto::session {

// True when the message was one of the four and has been handled.
bool HandleLobbyMessage(ClientContext& ctx, std::uint32_t message);

} // namespace kesto::session
