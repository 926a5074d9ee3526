#include "core/protocol/messages/props_messages.h"

namespace kesto::protocol {

std::uint16_t PropsMessageKind(const MessageBuffer& message) {
    return static_cast<std::uint16_t>(message.U16BE(8) / 8);
}

MessageBuffer BuildPropsMessage(std::uint8_t type, std::uint8_t seatMask, std::uint16_t kind) {
    MessageBuffer m = MessageBuffer::OfType(type, seatMask);
    m.SetU16BE(8, static_cast<std::uint16_t>(kind * 8));
    return m;
}

} // namespace kesto::protocol
