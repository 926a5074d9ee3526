#pragma once
// The send queue: a ring of 34816 bytes (128 messages of 272 bytes) with a
// read and a write index. Equal indices mean empty, so it holds at most 127
// unsent messages. Messages go in whole through EnqueueMessage and come out
// whole, one per tick, through TakeMessage; nothing is allocated per message.
//
// A 128th unsent message is refused: it would make the indices equal and the
// whole queue read as empty. The refusal is the caller's to act on (the
// client ends with its queue-overflow exit).

#include "core/protocol/message_buffer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kesto::protocol {

enum class EnqueueResult {
    Queued,           // appended; the caller arms the send pump
    DroppedEmptyChat, // a chat message with no text and no prepared body: nothing queued
    RefusedFull,      // 127 messages are unsent: nothing queued, nothing overwritten
};

class SendQueue {
public:
    static constexpr std::size_t kRingBytes = 34816;
    static constexpr std::size_t kMaxUnsentMessages = kRingBytes / kMessageSize - 1; // 127

    // The text the next chat message carries, UTF-8. The chat, phrase and
    // dialect senders set it just before they enqueue; EnqueueMessage clears
    // it when it packs a message.
    std::string pendingChatText;
    // Set by the dialect sender when its chat-type message carries its body
    // already; EnqueueMessage clears it after every call in which it is set.
    bool rawChatBody = false;

    SendQueue();

    // Packs chat text into a type-19 message whose kind is neither 272 nor
    // 260 (cut to 100 characters, the bytes after it zeroed unless
    // rawChatBody is set), then appends the 272 bytes. Other messages are
    // queued exactly as built. A refused chat message still consumes
    // pendingChatText and rawChatBody, so they cannot leak into a later one.
    [[nodiscard]] EnqueueResult EnqueueMessage(const MessageBuffer& buffer);

    // Takes the oldest message; false when fewer than 272 bytes are queued.
    bool TakeMessage(MessageBuffer& out);
    // The oldest message without taking it; nullptr when none.
    const std::uint8_t* PeekMessage() const;

    std::size_t QueuedBytes() const { return (write_ + kRingBytes - read_) % kRingBytes; }
    std::size_t QueuedMessages() const { return QueuedBytes() / kMessageSize; }
    bool Empty() const { return read_ == write_; }
    // Both indices back to 0: the queue is empty (a new connection).
    void Reset();

    std::size_t ReadIndex() const { return read_; }
    std::size_t WriteIndex() const { return write_; }

private:
    void PackChatText(MessageBuffer& buffer);
    EnqueueResult Append(const MessageBuffer& buffer);

    std::array<std::uint8_t, kRingBytes> ring_;
    std::size_t read_ = 0;
    std::size_t write_ = 0;
};

// True when the result asks for the send pump to be armed.
inline bool ArmsSendPump(EnqueueResult result) {
    return result == EnqueueResult::Queued;
}

} // namespace kesto::protocol
