/*
 * Holds the byte ring behind the receive queue. Append copies arrived bytes in at the write index
 * and splits the copy at the ring's end. The take side removes 272 bytes at a time from the read
 * index, which only ever moves by whole messages. keptBytes_ grows with every append and is cut
 * back only by Reset and DropIncompleteMessage.
 */
#include "core/protocol/receive_queue.h"

#include <algorithm>
#include <cstring>

namespace kesto::protocol {

ReceiveQueue::ReceiveQueue() {
    ring_.fill(0);
}

void ReceiveQueue::Reset() {
    // The min stops the count from wrapping below 0 when RestartKeptCount zeroed it while bytes
    // were still queued.
    keptBytes_ -= std::min<std::uint64_t>(keptBytes_, QueuedBytes());
    read_ = 0;
    write_ = 0;
}

AppendResult ReceiveQueue::Append(std::span<const std::uint8_t> bytes) {
    // At most kRingBytes - 1 bytes can be unread: one more and the indices
    // would meet.
    if (bytes.size() > kRingBytes - 1 - QueuedBytes()) {
        return AppendResult::Overflow;
    }
    if (bytes.empty()) {
        return AppendResult::Appended;
    }
    const std::size_t first = std::min(bytes.size(), kRingBytes - write_);
    std::memcpy(ring_.data() + write_, bytes.data(), first);
    // This copies the wrapped remainder to the ring's start, and it copies nothing when the data
    // fit. For example, with write_ at 34800 and 32 bytes, 16 go at the end, 16 go at the start,
    // and write_ becomes 16.
    std::memcpy(ring_.data(), bytes.data() + first, bytes.size() - first);
    write_ = (write_ + bytes.size()) % kRingBytes;
    keptBytes_ += bytes.size();
    return AppendResult::Appended;
}

const std::uint8_t* ReceiveQueue::PeekMessage() const {
    if (!HasWholeMessage()) {
        return nullptr;
    }
    return ring_.data() + read_;
}

bool ReceiveQueue::HoldsMessageOfType(std::uint8_t type) const {
    const std::size_t whole = QueuedBytes() / kMessageSize;
    std::size_t at = read_;
    for (std::size_t i = 0; i < whole; ++i) {
        if (ring_[at + MessageBuffer::kTypeByte] == type) {
            return true;
        }
        at = (at + kMessageSize) % kRingBytes;
    }
    return false;
}

bool ReceiveQueue::DiscardMessage() {
    if (!HasWholeMessage()) {
        return false;
    }
    read_ = (read_ + kMessageSize) % kRingBytes;
    return true;
}

bool ReceiveQueue::TakeMessage(MessageBuffer& out) {
    const std::uint8_t* next = PeekMessage();
    if (next == nullptr) {
        return false;
    }
    std::memcpy(out.MutableBytes().data(), next, kMessageSize);
    return DiscardMessage();
}

void ReceiveQueue::DropIncompleteMessage() {
    const std::size_t queued = QueuedBytes();
    const std::size_t whole = queued / kMessageSize * kMessageSize;
    keptBytes_ -= std::min<std::uint64_t>(keptBytes_, queued - whole);
    // The write index is pulled back to the last whole-message boundary. For example, 600 queued
    // bytes keep 544, and 56 bytes leave the kept count.
    write_ = (read_ + whole) % kRingBytes;
}

} // namespace kesto::protocol
