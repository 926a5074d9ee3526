#pragma once
// Play and pass (type 7, client to server): the local player's play of a
// reading, or a pass. The client builds it; the server reads and validates it.
//
// Layout of the 272-byte message (bytes not listed are 0):
//
//   3              type, 7
//   6              low nibble: the sender's seat mask
//   15             2 = play, 1 = pass
//   16             W, the number of wild cards among the played cards (pass: 0)
//   17             n, the number of played cards, 1..20 (pass: 0)
//   18             hand type of the chosen reading (pass: 0)
//   19             0
//   20..20+n-1     card id of each played card, in the order of the reading's ranks
//   40+4w..43+4w   wild record w = 0..W-1: the w-th wild card's 32-bit card value,
//                  little-endian, with the rank it stands for written into byte 0
//                  (rank * 16 + suit bit); rank, flag and id bytes unchanged.
//                  Records come in the order the wild cards fill the reading.
//
// A pass carries nothing past byte 15; the reader ignores what a pass holds
// there.

#include "core/protocol/message_buffer.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace kesto::protocol {

inline constexpr std::uint8_t kPlayMessageType = 7;

struct PlayMessageLayout {
    static constexpr std::size_t kAction = 15;
    static constexpr std::size_t kWildCount = 16;
    static constexpr std::size_t kCardCount = 17;
    static constexpr std::size_t kHandType = 18;
    static constexpr std::size_t kCardIds = 20;
    static constexpr std::size_t kWildRecords = 40;
    static constexpr std::size_t kWildRecordSize = 4;
    static constexpr int kMaxCards = 20;
};

enum class PlayAction : std::uint8_t { Pass = 1, Play = 2 };

struct PlayMessage {
    std::uint8_t seatMask = 0;
    PlayAction action = PlayAction::Pass;
    // The rest is meaningful for a play only.
    std::uint8_t handType = 0;
    std::uint8_t cardCount = 0;
    std::uint8_t wildCount = 0;
    std::array<std::uint8_t, PlayMessageLayout::kMaxCards> cardIds{};
    std::array<std::uint32_t, PlayMessageLayout::kMaxCards> wildRecords{};

    std::span<const std::uint8_t> CardIds() const { return {cardIds.data(), cardCount}; }
    std::span<const std::uint32_t> WildRecords() const { return {wildRecords.data(), wildCount}; }
    bool operator==(const PlayMessage&) const = default;
};

// A play of `cardIds.size()` cards (1..20) with `wildRecords.size()` wild records
// (at most as many as cards). Other counts throw std::invalid_argument: the
// caller built a play that cannot be sent.
MessageBuffer BuildPlayMessage(std::uint8_t seatMask, std::uint8_t handType,
                               std::span<const std::uint8_t> cardIds,
                               std::span<const std::uint32_t> wildRecords);
MessageBuffer BuildPassMessage(std::uint8_t seatMask);
MessageBuffer BuildPlayMessage(const PlayMessage& m);

enum class PlayMessageError {
    None,
    WrongType,              // byte 3 is not 7
    UnknownAction,          // byte 15 is neither 1 nor 2
    CardCountOutOfRange,    // a play of 0 or more than 20 cards
    WildCountAboveCardCount // more wild records than played cards
};

std::string_view DescribePlayMessageError(PlayMessageError e);

struct PlayMessageRead {
    PlayMessageError error = PlayMessageError::None;
    PlayMessage message; // valid when error is None

    bool ok() const { return error == PlayMessageError::None; }
};

// Reads and checks a received type-7 message; never reads past the 272 bytes.
PlayMessageRead ReadPlayMessage(const MessageBuffer& m);

} // namespace kesto::protocol
