/*
 * Builds and reads the type-6 message that reports one seat's play or pass, with the cards the
 * acting seat may receive. The builder throws when received cards would reach the turn length at
 * byte 203, while the reader accepts up to 42 received cards and throws only when a count would
 * overflow its CardList.
 */
#include "core/protocol/messages/play_result.h"

#include "core/protocol/message_types.h"
#include "core/protocol/messages/expect_type.h"

#include <string>

namespace kesto::protocol {

MessageBuffer BuildPlayResult(const PlayResultMessage& result) {
    // 25 received cards fill bytes 101..200; a 26th would take 201..204 and overwrite the turn
    // length at byte 203.
    if (result.received.size() > kMaxReceivedCardsClearOfTurn) {
        throw MessageFormatError(std::to_string(result.received.size()) +
                                 " received cards would overwrite the turn length");
    }
    MessageBuffer m = MessageBuffer::OfType(kTypePlayResult, result.actingSeatMask);
    m.SetU8(8, result.receivesCards ? 1 : 0);
    m.SetU8(11, result.nextSeatByte);
    m.SetU8(15, result.newTrick ? 1 : 0);
    m.SetU8(17, static_cast<std::uint8_t>(result.played.size()));
    m.SetU8(18, result.handType);
    for (std::size_t j = 0; j < result.played.size(); ++j) {
        m.SetU32LE(20 + 4 * j, result.played[j]);
    }
    // A received list is written only when receivesCards is set; with the flag false it is dropped
    // and byte 100 stays 0.
    if (result.receivesCards) {
        m.SetU8(100, static_cast<std::uint8_t>(result.received.size()));
        for (std::size_t i = 0; i < result.received.size(); ++i) {
            m.SetU32LE(101 + 4 * i, result.received[i]);
        }
    }
    m.SetU8(203, result.turnSecondsByte);
    return m;
}

PlayResultMessage ReadPlayResult(const MessageBuffer& message) {
    ExpectType(message, kTypePlayResult);
    PlayResultMessage result;
    result.actingSeatMask = message.SeatMask();
    result.nextSeatByte = message.U8(11);
    result.newTrick = message.U8(15) == 1;
    result.handType = message.U8(18);
    const std::size_t n = message.U8(17);
    // Checked before any push, so the 20-entry played list can never overflow.
    if (n > kMaxPlayedCards) {
        throw MessageFormatError("a play of " + std::to_string(n) + " cards");
    }
    for (std::size_t j = 0; j < n; ++j) {
        result.played.push_back(message.U32LE(20 + 4 * j));
    }
    result.receivesCards = message.U8(8) == 1;
    if (result.receivesCards) {
        const std::size_t m = message.U8(100);
        // The limit equals the received list's capacity, so a count from the wire cannot overflow
        // it.
        if (m > kMaxReceivedCards) {
            throw MessageFormatError(std::to_string(m) + " received cards");
        }
        for (std::size_t i = 0; i < m; ++i) {
            result.received.push_back(message.U32LE(101 + 4 * i));
        }
    }
    // When more than 25 cards were received, this byte is part of a received card's value rather
    // than a separate turn length.
    result.turnSecondsByte = message.U8(203);
    return result;
}

} // namespace kesto::protocol
