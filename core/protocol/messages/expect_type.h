#pragma once
// Readers check the type byte first, so a message routed to the wrong reader
// fails loudly instead of yielding fields of another layout.

#include "core/protocol/message_buffer.h"

#include <cstdint>
#include <string>

namespace kesto::protocol {

inline void ExpectType(const MessageBuffer& message, std::uint8_t type) {
    if (message.Type() != type) {
        throw MessageFormatError("expected a type-" + std::to_string(type) + " message, got type " +
                                 std::to_string(message.Type()));
    }
}

inline void ExpectType(const MessageBuffer& message, std::uint8_t type, std::uint8_t otherType) {
    if (message.Type() != type && message.Type() != otherType) {
        ExpectType(message, type);
    }
}

} // namespace kesto::protocol
