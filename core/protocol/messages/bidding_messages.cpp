/*
 * Converts the three bidding messages between their structs and MessageBuffer. Each builder starts
 * from OfType with the type and seat mask, and each reader first passes the message to ExpectType
 * with the type it expects.
 */
#include "core/protocol/messages/bidding_messages.h"

#include "core/protocol/message_types.h"
#include "core/protocol/messages/expect_type.h"

namespace kesto::protocol {

MessageBuffer BuildBidState(const BidStateMessage& state) {
    MessageBuffer m = MessageBuffer::OfType(kTypeBidState, state.actingSeatMask);
    m.SetU8(11, state.bidByte);
    m.SetU8(12, state.bidKind);
    m.SetU8(15, state.nextBidderByte);
    return m;
}

BidStateMessage ReadBidState(const MessageBuffer& message) {
    ExpectType(message, kTypeBidState);
    // Byte 15 is kept whole so that BiddingOver can tell a 0 byte from a nonzero byte whose low
    // nibble is empty.
    return {message.SeatMask(), message.U8(11), message.U8(12), message.U8(15)};
}

MessageBuffer BuildBid(const BidMessage& bid) {
    MessageBuffer m = MessageBuffer::OfType(kTypeBid, bid.seatMask);
    m.SetU8(11, bid.bid ? 1 : 0);
    return m;
}

BidMessage ReadBid(const MessageBuffer& message) {
    ExpectType(message, kTypeBid);
    // Any nonzero byte 11 reads as a bid, not only 1.
    return {message.SeatMask(), message.U8(11) != 0};
}

MessageBuffer BuildBanker(const BankerMessage& banker) {
    MessageBuffer m = MessageBuffer::OfType(kTypeBanker);
    // Byte 6 is written whole rather than through SetSeatMask, so high bits survive and 0 stays
    // the no-banker mark; the reader uses U8 for the same reason.
    m.SetU8(MessageBuffer::kSeatMaskByte, banker.bankerByte);
    m.SetU32LE(16, banker.bottomCards[0]);
    m.SetU32LE(20, banker.bottomCards[1]);
    return m;
}

BankerMessage ReadBanker(const MessageBuffer& message) {
    ExpectType(message, kTypeBanker);
    return {message.U8(MessageBuffer::kSeatMaskByte), {message.U32LE(16), message.U32LE(20)}};
}

} // namespace kesto::protocol
