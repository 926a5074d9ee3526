#pragma once
// DispatchMessage: every message the receive pump takes goes here. It keeps
// the session token, routes by the type byte through the routing table the
// client wires, and holds the failure policy: a message that cannot be
// handled restores the lobby and ends the client. A type with no route is
// seen, never silently dropped: it is counted, and in test mode a line on
// standard error names it.

#include "client/session/client_context.h"

#include <array>
#include <cstdint>
#include <functional>

namespace kesto::session {

using MessageHandler = std::function<void(ClientContext&, const protocol::MessageBuffer&)>;

class MessageRoutes {
public:
    void Set(std::uint8_t type, MessageHandler handler);
    const MessageHandler* Find(std::uint8_t type) const;

    // Messages that found no route, since start-up.
    int UnroutedCount() const { return unrouted_; }
    void NoteUnrouted(std::uint8_t type) const;

private:
    std::array<MessageHandler, 256> handlers_{};
    mutable int unrouted_ = 0;
};

void DispatchMessage(ClientContext& ctx, const MessageRoutes& routes,
                     const protocol::MessageBuffer& message);

} // namespace kesto::session
