#pragma once
// A new hand (type 1, server to client), one per seat:
//   6        low nibble: the receiving seat's mask
//   8..11    wild reference, a 32-bit card value, big-endian (byte 8 most
//            significant: the reverse of the cards below)
//   12..15   number of cards n, 32-bit big-endian; only byte 15 is read
//   16+4i    card i, 32-bit little-endian, i = 0..n-1 (n at most 27)
//   88..95   the two bottom cards, 32-bit little-endian at 88 and 92
//   200..203 the table's base stake, 32-bit big-endian as in the end of the
//            hand; 0 = not told
//   268..271 deal token, 32-bit little-endian
// Cards after the eighteenth would lie under the bottom cards; every deal of
// the game carries 13.

#include "core/protocol/message_buffer.h"
#include "core/protocol/messages/card_list.h"

#include <array>
#include <cstdint>

namespace kesto::protocol {

inline constexpr std::size_t kMaxDealCards = 27;
inline constexpr std::size_t kMaxDealCardsClearOfBottom = 18;

struct DealMessage {
    std::uint8_t seatMask = 0;
    std::uint32_t wildReference = 0;
    CardList<kMaxDealCards> cards;
    std::array<std::uint32_t, 2> bottomCards{};
    std::uint32_t dealToken = 0;
    std::uint32_t baseStake = 0;
};
// Throws MessageFormatError for more than 18 cards (they would collide with
// the bottom cards).
MessageBuffer BuildDeal(const DealMessage& deal);
// Throws MessageFormatError when byte 15 gives more than 27 cards.
DealMessage ReadDeal(const MessageBuffer& message);

} // namespace kesto::protocol
