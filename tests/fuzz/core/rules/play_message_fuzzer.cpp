// The type-7 reader over arbitrary 272-byte messages: it never reads outside
// the message, accepts only counts the layout allows, and what it accepts
// builds back into a message that reads the same.

#include "core/protocol/messages/play_message.h"

#include <algorithm>
#include <array>
#include <cstdlib>

using namespace kesto::protocol;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::array<std::uint8_t, kMessageSize> raw{};
    std::copy_n(data, std::min(size, raw.size()), raw.begin());
    const MessageBuffer m(raw);
    const PlayMessageRead read = ReadPlayMessage(m);
    if (!read.ok()) {
        return 0;
    }
    const PlayMessage& p = read.message;
    if (p.action == PlayAction::Play &&
        (p.cardCount < 1 || p.cardCount > 20 || p.wildCount > p.cardCount)) {
        std::abort();
    }
    const PlayMessageRead again = ReadPlayMessage(BuildPlayMessage(p));
    if (!again.ok() || !(again.message == p)) {
        std::abort();
    }
    return 0;
}
