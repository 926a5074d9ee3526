#pragma once
// The session token: bytes 260..261 of what the server sends. The client
// keeps the last one it received and returns it in the reconnection request,
// so the server can put it back into the running hand.

#include "core/protocol/message_buffer.h"

#include <array>
#include <cstdint>

namespace kesto::protocol {

struct SessionToken {
    std::array<std::uint8_t, 2> bytes{0, 0};
    bool operator==(const SessionToken&) const = default;
};

inline constexpr std::size_t kSessionTokenFirstByte = MessageBuffer::kSessionTokenByte;

SessionToken ReadSessionToken(const MessageBuffer& message);
void WriteSessionToken(MessageBuffer& message, SessionToken token);

// Every received message except the reconnection reply (type 29) replaces the
// stored token, even when its token bytes are 0: the reply to a reconnection
// must not wipe out the token the next attempt has to send.
void NoteReceivedSessionToken(const MessageBuffer& received, SessionToken& stored);

} // namespace kesto::protocol
