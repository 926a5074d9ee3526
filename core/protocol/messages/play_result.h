#pragma once
// One seat's play or pass (type 6, server to client):
//   6          low nibble: mask of the player who acted
//   8          1 = the acting player also receives cards (from byte 100)
//   11         mask of the next player, compared whole with the own mask
//   15         1 = a new trick begins; the next player leads
//   17         number of cards played n; 0 = a pass
//   18         hand-type code of the play
//   20+4j      card j, 32-bit little-endian, j = 0..n-1 (n at most 20)
//   100        number of received cards m (when byte 8 is 1)
//   101+4i     received card i, 32-bit little-endian
//   203        length of the next turn in seconds; below 2 means 20
// Received cards past the 25th would run into byte 203.

#include "core/protocol/message_buffer.h"
#include "core/protocol/messages/card_list.h"

#include <cstdint>

namespace kesto::protocol {

inline constexpr std::size_t kMaxPlayedCards = 20;
// What fits between byte 101 and the end of the message.
inline constexpr std::size_t kMaxReceivedCards = 42;
// What fits between byte 101 and the turn length at byte 203.
inline constexpr std::size_t kMaxReceivedCardsClearOfTurn = 25;

struct PlayResultMessage {
    std::uint8_t actingSeatMask = 0;
    std::uint8_t nextSeatByte = 0; // byte 11, whole
    bool newTrick = false;         // byte 15 = 1
    std::uint8_t handType = 0;     // byte 18
    CardList<kMaxPlayedCards> played;
    bool receivesCards = false; // byte 8 = 1
    CardList<kMaxReceivedCards> received;
    std::uint8_t turnSecondsByte = 0; // byte 203

    bool IsPass() const { return played.empty(); }
    int TurnSeconds() const { return turnSecondsByte < 2 ? 20 : turnSecondsByte; }
};
// Throws MessageFormatError for more than 25 received cards.
MessageBuffer BuildPlayResult(const PlayResultMessage& result);
// Throws MessageFormatError when byte 17 gives more than 20 cards, or, with
// byte 8 = 1, byte 100 more than fit in the message.
PlayResultMessage ReadPlayResult(const MessageBuffer& message);

} // namespace kesto::protocol
