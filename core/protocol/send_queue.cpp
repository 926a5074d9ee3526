/*
 * Holds the ring of whole 272-byte messages behind the send queue. EnqueueMessage sends chat-type
 * messages that are not props relays through PackChatText, which fills their text from
 * pendingChatText. Append then copies each message in at the write index. TakeMessage copies the
 * oldest message out, and both indices wrap to 0 at the ring's end.
 */
#include "core/protocol/send_queue.h"

#include "core/protocol/message_types.h"
#include "core/protocol/messages/chat_message.h"
#include "core/protocol/text.h"

#include <algorithm>
#include <cstring>

namespace kesto::protocol {

SendQueue::SendQueue() {
    ring_.fill(0);
}

void SendQueue::Reset() {
    read_ = 0;
    write_ = 0;
}

void SendQueue::PackChatText(MessageBuffer& buffer) {
    const std::size_t end = WritePackedChatText(buffer, pendingChatText);
    // With rawChatBody set, the bytes after the text keep the body the dialect sender wrote.
    if (!rawChatBody) {
        auto& bytes = buffer.MutableBytes();
        std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(end), bytes.end(), 0);
    }
    pendingChatText.clear();
}

EnqueueResult SendQueue::EnqueueMessage(const MessageBuffer& buffer) {
    if (buffer.Type() == kTypeChat && !IsPropsRelay(buffer)) {
        if (pendingChatText.empty() && !rawChatBody) {
            // Both chat inputs are already empty here, so no state is left behind.
            return EnqueueResult::DroppedEmptyChat;
        }
        MessageBuffer packed = buffer;
        PackChatText(packed);
        rawChatBody = false;
        return Append(packed);
    }
    // The flag is cleared for non-chat messages too, so a flag set before a non-chat enqueue
    // cannot reach a later chat message.
    rawChatBody = false;
    return Append(buffer);
}

EnqueueResult SendQueue::Append(const MessageBuffer& buffer) {
    if (QueuedBytes() >= kMaxUnsentMessages * kMessageSize) {
        return EnqueueResult::RefusedFull;
    }
    // Every message is 272 bytes and the indices start at 0, so the write
    // index is always a whole message into the ring and the copy never wraps.
    std::memcpy(ring_.data() + write_, buffer.data(), kMessageSize);
    write_ += kMessageSize;
    if (write_ == kRingBytes) {
        write_ = 0;
    }
    return EnqueueResult::Queued;
}

const std::uint8_t* SendQueue::PeekMessage() const {
    if (QueuedBytes() < kMessageSize) {
        return nullptr;
    }
    return ring_.data() + read_;
}

bool SendQueue::TakeMessage(MessageBuffer& out) {
    const std::uint8_t* next = PeekMessage();
    if (next == nullptr) {
        return false;
    }
    std::memcpy(out.MutableBytes().data(), next, kMessageSize);
    read_ += kMessageSize;
    if (read_ == kRingBytes) {
        read_ = 0;
    }
    return true;
}

} // namespace kesto::protocol
