#pragma once
// Per screen position: who sits there, the card slots and the position's
// play bookkeeping. Position 0 is the local player, then left, top, right.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace kesto::model {

inline constexpr int kPositions = 4;
inline constexpr int kCardSlots = 27;
inline constexpr int kPlayedListSize = 20;

struct CardSlot {
    std::uint32_t card = 0;       // CardValue, 0 when empty
    std::int16_t imageIndex = -1; // card picture element, -1 = none

    bool operator==(const CardSlot&) const = default;
};

struct SlotIndexError : std::out_of_range {
    using std::out_of_range::out_of_range;
};

struct SeatState {
    std::string accountName;
    std::uint8_t seatMask = 0;
    double handSubtotal = 0;
    bool isBanker = false;
    std::array<std::int16_t, 4> layoutAnchor{};
    std::array<CardSlot, kCardSlots> cards{};
    std::int16_t cardCount = 0;

    // Every write to a slot goes through here: an index beyond the 27 slots
    // is a failure of the message being handled, never a stray write.
    CardSlot& Slot(int index) {
        if (index < 0 || index >= kCardSlots) {
            throw SlotIndexError("card slot " + std::to_string(index) + " is outside 0..26");
        }
        return cards[static_cast<std::size_t>(index)];
    }
    const CardSlot& Slot(int index) const { return const_cast<SeatState*>(this)->Slot(index); }
};

// A list of card picture indices with its count (the count is the 21st entry
// in the original bookkeeping; here it is a field).
struct PictureList {
    std::array<std::int16_t, kPlayedListSize> pictures{};
    std::int16_t count = 0;
};

struct PlayedCards {
    PictureList shown;  // the position's latest play on the table
    PictureList hidden; // the previous play, hidden when a new play or pass arrived
    PictureList former; // pictures the former-trick timer hides
    std::array<std::int16_t, 5> wildFrames{};
    std::int16_t wildFrameCount = 0;
    std::int16_t playedStoreStart = 0; // positions 1..3: first free card slot
};

} // namespace kesto::model
