// The end-of-hand reader and the settlement over random messages and random
// table state: no crash, no read outside the message, and nothing the
// settlement asks the handler to write lands outside the card slots.
#include "core/protocol/message_buffer.h"
#include "core/protocol/messages/end_of_hand.h"
#include "core/rules/settlement.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace kesto;

namespace {

// Takes bytes from the tail of the input for the table state.
struct Tail {
    const std::uint8_t* data;
    std::size_t size;
    std::uint8_t Byte() {
        if (size == 0) {
            return 0;
        }
        --size;
        return data[size];
    }
    std::string Text(std::size_t max) {
        std::string s;
        const std::size_t n = Byte() % (max + 1);
        for (std::size_t i = 0; i < n; ++i) {
            s += static_cast<char>(Byte());
        }
        return s;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    protocol::MessageBuffer message;
    std::memcpy(message.MutableBytes().data(), data, size < 272 ? size : 272);
    message.SetType(9);

    Tail tail{size > 272 ? data + 272 : data, size > 272 ? size - 272 : 0};
    rules::SettlementInput input;
    input.ownSeatMask = tail.Byte();
    input.wealthAtDeal = tail.Text(6);
    input.tableWealthMultiplier = static_cast<std::int8_t>(tail.Byte());
    input.handCounter = tail.Byte();
    for (auto& seat : input.seats) {
        seat.ledger.coins = tail.Byte() * 1000.0;
        seat.coinsAtDeal = tail.Byte() * 1000.0;
        seat.cardCount = static_cast<std::int8_t>(tail.Byte());
        seat.playedStoreStart = static_cast<std::int8_t>(tail.Byte());
        seat.propsTexts = tail.Text(40);
    }

    protocol::EndOfHand hand;
    try {
        hand = protocol::ReadEndOfHand(message);
    } catch (const protocol::MessageRangeError&) {
        return 0;
    } catch (const protocol::MessageFormatError&) {
        return 0;
    }
    const rules::Settlement result = rules::ComputeSettlement(hand, input);
    for (const rules::CardReveal& reveal : result.reveals) {
        if (reveal.position < 1 || reveal.position > 3 || reveal.firstSlot < 0 ||
            reveal.firstSlot + static_cast<int>(reveal.cards.size()) > 27 ||
            reveal.arrangeCount < 0 || reveal.firstSlot + reveal.arrangeCount > 27) {
            std::abort();
        }
    }
    for (const auto& p : result.positions) {
        if (p.ledger.coins < 0) {
            std::abort();
        }
    }
    return 0;
}
