/*
 * Converts the type-1 deal between DealMessage and MessageBuffer, writing and reading the wild
 * reference, card count, cards, bottom cards, base stake and deal token at fixed offsets.
 */
#include "core/protocol/messages/deal_message.h"

#include "core/protocol/message_types.h"
#include "core/protocol/messages/expect_type.h"

#include <string>

namespace kesto::protocol {

namespace {
// Clear of the longest card list a deal can name (27 cards end at byte 123).
constexpr std::size_t kBaseStakeOffset = 200;
} // namespace

MessageBuffer BuildDeal(const DealMessage& deal) {
    // Card i starts at 16 + 4i, so the eighteenth card (i = 17) ends at byte 87, and a nineteenth
    // would start at 88, where the bottom cards are written.
    if (deal.cards.size() > kMaxDealCardsClearOfBottom) {
        throw MessageFormatError("a deal of " + std::to_string(deal.cards.size()) +
                                 " cards would overwrite the bottom cards");
    }
    MessageBuffer m = MessageBuffer::OfType(kTypeDeal, deal.seatMask);
    m.SetU32BE(8, deal.wildReference);
    // As a big-endian 32-bit value, any count below 256 lies wholly in byte 15, which is the only
    // byte ReadDeal reads.
    m.SetU32BE(12, static_cast<std::uint32_t>(deal.cards.size()));
    for (std::size_t i = 0; i < deal.cards.size(); ++i) {
        m.SetU32LE(16 + 4 * i, deal.cards[i]);
    }
    m.SetU32LE(88, deal.bottomCards[0]);
    m.SetU32LE(92, deal.bottomCards[1]);
    m.SetU32BE(kBaseStakeOffset, deal.baseStake);
    m.SetU32LE(268, deal.dealToken);
    return m;
}

DealMessage ReadDeal(const MessageBuffer& message) {
    ExpectType(message, kTypeDeal);
    DealMessage deal;
    deal.seatMask = message.SeatMask();
    deal.wildReference = message.U32BE(8);
    const std::size_t n = message.U8(15);
    // 27 is the longest list whose cards end at byte 123, before the base stake at 200. CardList's
    // capacity is the same, so push_back cannot throw.
    if (n > kMaxDealCards) {
        throw MessageFormatError("a deal of " + std::to_string(n) + " cards");
    }
    for (std::size_t i = 0; i < n; ++i) {
        deal.cards.push_back(message.U32LE(16 + 4 * i));
    }
    deal.bottomCards = {message.U32LE(88), message.U32LE(92)};
    deal.baseStake = message.U32BE(kBaseStakeOffset);
    deal.dealToken = message.U32LE(268);
    return deal;
}

} // namespace kesto::protocol
