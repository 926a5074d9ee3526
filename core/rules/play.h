#pragma once
// From a selection to a play message: the selection list the rules expect
// (natural cards first, then wild cards, each in hand-slot order), the choice
// of which selected card goes to each position of a reading and what each wild
// card stands for, and the type-7 message built from that. The reverse, for
// whoever receives a play: the played ranks a message claims, checked against
// the readings of the played cards.
//
// The play action, in short:
//   const Selection sel = SelectionFromHand(hand, raised);
//   const Readings r = ClassifySelection(tableType, sel.Cards());
//   // r.result == 0: refuse; r.count >= 2: let the player choose reading k
//   // not a free lead: BeatsTablePlay(reading.type, reading.Ranks(), tableType, tableRanks)
//   const auto play = EncodeReading(r.entries[k], sel.Cards());
//   queue BuildPlayMessageFor(seatMask, *play); the played hand slots are
//   sel.handSlots[play->selectionIndex[i]] for i < play->count.

#include "core/protocol/message_buffer.h"
#include "core/rules/card.h"
#include "core/rules/hand_type.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace kesto::rules {

// The raised cards of a hand, natural cards first, then wild cards, each group
// in hand-slot order, with the slot each came from. More than 20 raised cards
// cannot be played: `overflow` is set and the list is empty.
struct Selection {
    int count = 0;
    int wildCount = 0;
    bool overflow = false;
    std::array<CardValue, kMaxPlayCards> cards{};
    // Not named `slots`: Qt takes that word as a keyword, and the client's
    // widgets code reads this header too.
    std::array<std::uint8_t, kMaxPlayCards> handSlots{};

    std::span<const CardValue> Cards() const {
        return {cards.data(), static_cast<std::size_t>(count)};
    }
};

// `raised[k]` tells whether hand slot k is selected; slots past the shorter of
// the two spans are not selected.
Selection SelectionFromHand(std::span<const CardValue> hand, std::span<const bool> raised);

// Which selected card goes to each position of a reading. For position i the
// first unused card whose own rank is the reading's rank i is taken (natural
// cards come first in the list, so they are preferred; a wild card of that rank
// stands for itself); otherwise the next unused wild card stands in. Every wild
// card used gets a record with the rank it stands for written in, in the order
// the wild cards are used.
struct EncodedPlay {
    HandType type = HandType::None;
    int count = 0;
    int wildCount = 0;
    std::array<std::uint8_t, kMaxPlayCards> selectionIndex{}; // index into the selection list
    std::array<CardValue, kMaxPlayCards> cards{};             // played cards as they were dealt
    std::array<CardValue, kMaxPlayCards> wildRecords{};       // with standsFor written in

    std::span<const CardValue> Cards() const {
        return {cards.data(), static_cast<std::size_t>(count)};
    }
    std::span<const CardValue> WildRecords() const {
        return {wildRecords.data(), static_cast<std::size_t>(wildCount)};
    }
};

// std::nullopt when the selection cannot fill the reading (a reading that was
// not made from this selection).
std::optional<EncodedPlay> EncodeReading(const Reading& reading,
                                         std::span<const CardValue> selection);

// The type-7 play message of an encoded play.
protocol::MessageBuffer BuildPlayMessageFor(std::uint8_t seatMask, const EncodedPlay& play);

// Checks a received play. `played` are the cards the message names, in message
// order, as the receiver knows them (dealt values); `wildRecords` the message's
// records. Returns the reading the play stands for when the records belong to
// the played wild cards in order, every wild card has one, the type is one the
// cards can be read as against `tableType`, and the ranks are that reading's;
// std::nullopt otherwise. Whether it beats the table is BeatsTablePlay's call.
std::optional<Reading> ReadingOfClaimedPlay(HandType tableType, HandType claimedType,
                                            std::span<const CardValue> played,
                                            std::span<const CardValue> wildRecords);

// The reading's ranks as the reading chooser shows them: the rank names one
// after another ("10JQKA"); codes that name no card are left out.
std::string ReadingLabel(const Reading& reading);

// The reading chooser's caption: the label, then what the wild cards of
// `selection` stand for in it, so the player sees where they go
// ("567  赖子作5", "456  赖子作4,6"). Just the label when the reading uses no
// wild card or cannot be made from the selection.
std::string ReadingCaption(const Reading& reading, std::span<const CardValue> selection);

} // namespace kesto::rules
