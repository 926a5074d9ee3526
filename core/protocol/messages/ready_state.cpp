/*
 * Builds and reads the type-23 ready-state message. Byte 15 holds the state and bytes 16..31 hold
 * the account name as single-byte text. The reader checks the type through ExpectType before it
 * takes the fields.
 */
#include "core/protocol/messages/ready_state.h"

#include "core/protocol/message_types.h"
#include "core/protocol/messages/expect_type.h"
#include "core/protocol/text.h"

namespace kesto::protocol {

MessageBuffer BuildReadyState(const ReadyStateMessage& ready) {
    MessageBuffer m = MessageBuffer::OfType(kTypeReadyState);
    m.SetU8(15, ready.state);
    WriteSingleByteText(m, 16, 31, ready.accountName);
    return m;
}

ReadyStateMessage ReadReadyState(const MessageBuffer& message) {
    ExpectType(message, kTypeReadyState);
    return {message.U8(15), ReadSingleByteText(message, 16, 31)};
}

} // namespace kesto::protocol
