/*
 * Copies the two session-token bytes between a message and a SessionToken. It also updates the
 * stored token from each received message except the reconnection reply, copying the bytes even
 * when they are 0.
 */
#include "core/protocol/session_token.h"

#include "core/protocol/message_types.h"

namespace kesto::protocol {

SessionToken ReadSessionToken(const MessageBuffer& message) {
    return SessionToken{
        {message.U8(kSessionTokenFirstByte), message.U8(kSessionTokenFirstByte + 1)}};
}

void WriteSessionToken(MessageBuffer& message, SessionToken token) {
    message.SetU8(kSessionTokenFirstByte, token.bytes[0]);
    message.SetU8(kSessionTokenFirstByte + 1, token.bytes[1]);
}

void NoteReceivedSessionToken(const MessageBuffer& received, SessionToken& stored) {
    if (received.Type() != kTypeReconnectionReply) {
        stored = ReadSessionToken(received);
    }
}

} // namespace kesto::protocol
