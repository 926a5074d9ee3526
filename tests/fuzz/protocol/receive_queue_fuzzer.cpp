// The receive ring against a plain byte queue: whatever the pieces and the
// order of appends, takes, peeks and resets, every message taken is the next
// 272 bytes of the stream and overflow is reported exactly when 128 whole
// messages' worth of bytes would be unread.
#include "core/protocol/receive_queue.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

using namespace kesto::protocol;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto queue = std::make_unique<ReceiveQueue>();
    queue->Reset();
    std::deque<std::uint8_t> model;
    std::vector<std::uint8_t> piece;
    MessageBuffer out;
    std::uint8_t counter = 0;

    for (std::size_t at = 0; at < size; ++at) {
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
            const bool overflow = model.size() + n >= ReceiveQueue::kRingBytes;
            if ((r == AppendResult::Overflow) != overflow) {
                std::abort();
            }
            if (!overflow) {
                model.insert(model.end(), piece.begin(), piece.end());
            }
            break;
        }
        case 2: { // take
            const bool took = queue->TakeMessage(out);
            if (took != (model.size() >= kMessageSize)) {
                std::abort();
            }
            if (took) {
                for (std::size_t i = 0; i < kMessageSize; ++i) {
                    if (out.U8(i) != model[i]) {
                        std::abort();
                    }
                }
                model.erase(model.begin(), model.begin() + kMessageSize);
            }
            break;
        }
        case 3: { // peek, then discard
            const std::uint8_t* next = queue->PeekMessage();
            if ((next != nullptr) != (model.size() >= kMessageSize)) {
                std::abort();
            }
            if (next != nullptr) {
                if (next[0] != model[0] || next[271] != model[271]) {
                    std::abort();
                }
                if (op & 0x40) {
                    queue->DiscardMessage();
                    model.erase(model.begin(), model.begin() + kMessageSize);
                }
            }
            break;
        }
        case 4:
            queue->DropIncompleteMessage();
            model.resize(model.size() / kMessageSize * kMessageSize);
            break;
        case 5:
            if (op > 200) {
                queue->Reset();
                model.clear();
            }
            break;
        }
        if (queue->QueuedBytes() != model.size()) {
            std::abort();
        }
    }
    return 0;
}
