#pragma once
// Another player's ready state (type 23, server to client):
//   15       1 = the named player is ready
//   16..31   account name, single-byte text

#include "core/protocol/message_buffer.h"

#include <cstdint>
#include <string>

namespace kesto::protocol {

struct ReadyStateMessage {
    std::uint8_t state = 1; // byte 15
    std::string accountName;
    bool Ready() const { return state == 1; }
};
MessageBuffer BuildReadyState(const ReadyStateMessage& ready);
ReadyStateMessage ReadReadyState(const MessageBuffer& message);

} // namespace kesto::protocol
