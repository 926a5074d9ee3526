// The receive ring against a plain byte queue: whatever the pieces and the
// order of appends, takes, peeks and resets, every message taken is the next
// 272 bytes of the stream and overflow is reported exactly when 128 whole
// messages' worth of bytes would be unread.
//
// One input is at most kMaxOperations operations (the bytes after them are
// not read): enough to fill the ring to overflow and wrap it several times,
// while inputs of thousands of operations, each appending up to 2 KiB, kept
// the target near 1,600 runs a second. The queue, the model and the piece
// buffer are kept across inputs and emptied at the start of each, and the
// model is a flat buffer compared with memcmp rather than a deque walked byte
// by byte.
#include "core/protocol/receive_queue.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

using namespace kesto::protocol;

namespace {

constexpr std::size_t kMaxOperations = 256;

// The plain byte queue the ring is held to: the bytes from `head` on are
// unread. Taking only moves `head`, so a run allocates nothing once the
// buffer has grown to the longest input's stream.
struct ByteQueue {
    std::vector<std::uint8_t> bytes;
    std::size_t head = 0;

    std::size_t Size() const { return bytes.size() - head; }
    const std::uint8_t* Front() const { return bytes.data() + head; }
    void Append(const std::vector<std::uint8_t>& piece) {
        bytes.insert(bytes.end(), piece.begin(), piece.end());
    }
    void Drop(std::size_t n) { head += n; }
    void Keep(std::size_t n) { bytes.resize(head + n); }
    void Clear() {
        bytes.clear();
        head = 0;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto queue = std::make_unique<ReceiveQueue>();
    static ByteQueue model;
    static std::vector<std::uint8_t> piece;
    // Both indices and the kept count as a new queue has them; bytes left in
    // the ring from the input before are never read before they are written.
    queue->Reset();
    queue->RestartKeptCount();
    model.Clear();
    MessageBuffer out;
    std::uint8_t counter = 0;

    const std::size_t operations = std::min(size, kMaxOperations);
    for (std::size_t at = 0; at < operations; ++at) {
        const std::uint8_t op = data[at];
        switch (op % 6) {
        case 0:
        case 1: { // append a piece of 0..2047 bytes (more often large)
            const std::size_t n = (op / 6) * 50 + (op % 2 ? 271 : 7);
            piece.resize(n);
            for (auto& b : piece) {
                b = counter++;
            }
            const AppendResult r = queue->Append(piece);
            const bool overflow = model.Size() + n >= ReceiveQueue::kRingBytes;
            if ((r == AppendResult::Overflow) != overflow) {
                std::abort();
            }
            if (!overflow) {
                model.Append(piece);
            }
            break;
        }
        case 2: { // take
            const bool took = queue->TakeMessage(out);
            if (took != (model.Size() >= kMessageSize)) {
                std::abort();
            }
            if (took) {
                if (std::memcmp(out.Bytes().data(), model.Front(), kMessageSize) != 0) {
                    std::abort();
                }
                model.Drop(kMessageSize);
            }
            break;
        }
        case 3: { // peek, then discard
            const std::uint8_t* next = queue->PeekMessage();
            if ((next != nullptr) != (model.Size() >= kMessageSize)) {
                std::abort();
            }
            if (next != nullptr) {
                if (next[0] != model.Front()[0] || next[271] != model.Front()[271]) {
                    std::abort();
                }
                if (op & 0x40) {
                    queue->DiscardMessage();
                    model.Drop(kMessageSize);
                }
            }
            break;
        }
        case 4:
            queue->DropIncompleteMessage();
            model.Keep(model.Size() / kMessageSize * kMessageSize);
            break;
        case 5:
            if (op > 200) {
                queue->Reset();
                model.Clear();
            }
            break;
        }
        if (queue->QueuedBytes() != model.Size()) {
            std::abort();
        }
    }
    return 0;
}
