#pragma once
// The receive queue: a ring of 34816 bytes, exactly 128 messages of 272
// bytes. The socket's arrival handler appends whatever arrived; the receive
// pump takes whole messages. The reader always takes 272 bytes at a time and
// the ring is a multiple of 272, so a message never wraps around the end.
// Nothing is allocated per message.
//
// Overflow: the unread bytes would reach 34816 (128 unread messages), which
// would make the indices equal and the queue read as empty. Append then
// stores nothing and reports it; the client ends.

#include "core/protocol/message_buffer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace kesto::protocol {

enum class AppendResult {
    Appended,
    Overflow, // nothing stored; the queue is as it was
};

class ReceiveQueue {
public:
    static constexpr std::size_t kRingBytes = 34816;

    ReceiveQueue();

    [[nodiscard]] AppendResult Append(std::span<const std::uint8_t> bytes);

    // The oldest whole message, without taking it; nullptr when fewer than
    // 272 bytes are queued. Lets the pump leave a message first in the queue
    // (a departure while the settlement shows).
    const std::uint8_t* PeekMessage() const;
    // Whether a whole message of this type waits in the queue (the server's
    // last words before it closed the connection, say).
    bool HoldsMessageOfType(std::uint8_t type) const;
    // Drops the oldest whole message; false when there is none.
    bool DiscardMessage();
    // Peek and discard in one.
    bool TakeMessage(MessageBuffer& out);

    std::size_t QueuedBytes() const { return (write_ + kRingBytes - read_) % kRingBytes; }
    bool HasWholeMessage() const { return QueuedBytes() >= kMessageSize; }
    // Both indices back to 0; what was queued no longer counts as kept.
    void Reset();
    // Forgets the bytes of a message that has not arrived whole, so a new
    // connection's stream starts on a message boundary.
    void DropIncompleteMessage();

    // Whole messages the session's stream has brought and the queue kept
    // (taken since, or still queued): what a reconnection tells the server
    // the client already has. Messages that Reset throws away, and the bytes
    // of an unfinished one, do not count.
    std::uint32_t KeptMessages() const {
        return static_cast<std::uint32_t>(keptBytes_ / kMessageSize);
    }
    // A new session's stream (a login) counts from 0.
    void RestartKeptCount() { keptBytes_ = 0; }

    std::size_t ReadIndex() const { return read_; }
    std::size_t WriteIndex() const { return write_; }

private:
    std::array<std::uint8_t, kRingBytes> ring_;
    std::size_t read_ = 0;
    std::size_t write_ = 0;
    std::uint64_t keptBytes_ = 0;
};

} // namespace kesto::protocol
