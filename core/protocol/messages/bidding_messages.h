#pragma once
// Bidding: the bid state (type 2, server to client), the local player's bid
// (type 3, client to server) and the banker (type 5, server to client).
// Bid kinds: 1 call, 2 grab, 3 kick.
//
// Type 2, bid state:
//   6        low nibble: mask of the player who just acted
//   11       nonzero: that player made a bid; 0: he passed
//   12       bid kind of the current stage (1..3)
//   15       low nibble: mask of the next player to bid; the whole byte 0:
//            the bidding is over
//
// Type 3, the local player's bid:
//   6        own seat mask
//   11       1 bid (any of the three words), 0 pass
//
// Type 5, banker:
//   6        low nibble: the banker's mask; the whole byte 0: no banker
//   16..23   the two bottom cards, 32-bit little-endian each (used only by
//            the banker's own client)

#include "core/protocol/message_buffer.h"

#include <array>
#include <cstdint>

namespace kesto::protocol {

inline constexpr std::uint8_t kBidCall = 1;
inline constexpr std::uint8_t kBidGrab = 2;
inline constexpr std::uint8_t kBidKick = 3;

struct BidStateMessage {
    std::uint8_t actingSeatMask = 0;
    std::uint8_t bidByte = 0;        // byte 11
    std::uint8_t bidKind = 0;        // byte 12
    std::uint8_t nextBidderByte = 0; // byte 15, whole
    bool MadeBid() const { return bidByte != 0; }
    bool BiddingOver() const { return nextBidderByte == 0; }
    std::uint8_t NextBidderMask() const { return nextBidderByte & 0x0F; }
};
MessageBuffer BuildBidState(const BidStateMessage& state);
BidStateMessage ReadBidState(const MessageBuffer& message);

struct BidMessage {
    std::uint8_t seatMask = 0;
    bool bid = false; // byte 11: 1 bid, 0 pass
};
MessageBuffer BuildBid(const BidMessage& bid);
BidMessage ReadBid(const MessageBuffer& message);

struct BankerMessage {
    std::uint8_t bankerByte = 0; // byte 6, whole; 0 = no banker
    std::array<std::uint32_t, 2> bottomCards{};
    bool HasBanker() const { return bankerByte != 0; }
    std::uint8_t BankerMask() const { return bankerByte & 0x0F; }
};
MessageBuffer BuildBanker(const BankerMessage& banker);
BankerMessage ReadBanker(const MessageBuffer& message);

} // namespace kesto::protocol
