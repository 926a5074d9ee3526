#pragma once
// Checks a play a seat sends against its own cards and the play on the
// table. Nothing in the message is trusted: every id must be one of the
// seat's cards, the wild records must describe exactly the wild cards of the
// play, the substituted ranks must be one of the readings the rules library
// finds, and the play must beat the table play unless the seat leads.

#include "core/protocol/messages/play_message.h"
#include "core/rules/card.h"
#include "core/rules/hand_type.h"
#include "core/rules/play.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kesto::server {

using rules::CardValue;
using rules::HandType;

// The plays that double the stake: bombs and the 4s laid on a triple or bomb.
inline bool IsBombClass(HandType t) {
    return t == HandType::Bomb || t == HandType::FoursPair || t == HandType::FoursTriple;
}

// The play to beat; type None when the seat leads.
struct TablePlay {
    HandType type = HandType::None;
    std::vector<std::uint8_t> ranks;
};

// A play that passed every check, as the play result shows it.
struct CheckedPlay {
    HandType type = HandType::None;
    std::vector<CardValue> cards;    // reading order; wild cards carry their substitute
    std::vector<std::uint8_t> ranks; // the ranks the cards stand for, reading order
};

enum class PlayFault {
    None,
    NotAPlay,           // a pass or a malformed message
    TooManyCards,       // more cards than the seat holds
    CardNotHeld,        // an id that is not one of the seat's cards
    DuplicateCard,      // the same id twice
    WildRecordMismatch, // records that do not match the wild cards of the play
    NoSuchReading,      // the substituted ranks are not a reading of the declared type
    DoesNotBeat,        // the play does not beat the table play
};

std::string_view DescribePlayFault(PlayFault f);

struct PlayCheck {
    PlayFault fault = PlayFault::None;
    CheckedPlay play;
    bool ok() const { return fault == PlayFault::None; }
};

PlayCheck CheckPlay(const protocol::PlayMessage& m, std::span<const CardValue> hand,
                    const TablePlay& table);

// The play message a client sends for a play the rules library encoded.
protocol::PlayMessage PlayMessageOf(std::uint8_t seatMask, const rules::EncodedPlay& play);

} // namespace kesto::server
