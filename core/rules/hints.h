#pragma once
// Hint search: every play from a hand that the hint button proposes against
// the play on the table, in the order the presses show them. Pure, no
// allocation; the whole list lives in the returned value.
//
// Hints are built from natural cards. Wild cards appear only as a group of
// their own rank, when their number equals the group size; sequences need
// every rank naturally.

#include "core/rules/card.h"
#include "core/rules/hand_type.h"

#include <array>
#include <cstdint>
#include <span>

namespace kesto::rules {

inline constexpr int kMaxHints = 31;
// The search stops storing hints once this many are listed (a hand from one
// pack never gets there).
inline constexpr int kHintSearchLimit = 21;

// A proposal: the type, the card count it is played as, and the ranks of the
// cards to raise. Entries past `rankCount` are not meaningful.
struct Hint {
    HandType type;
    std::uint8_t count;
    std::uint8_t rankCount;
    std::array<std::uint8_t, kMaxPlayCards> ranks;

    std::span<const std::uint8_t> Ranks() const { return {ranks.data(), rankCount}; }
};

struct Hints {
    int count = 0;
    std::array<Hint, kMaxHints> entries; // entries past `count` are not meaningful

    std::span<const Hint> Valid() const {
        return {entries.data(), static_cast<std::size_t>(count)};
    }
};

// Every hint from `hand` (the whole own hand) against the table play
// (`tableType` and its ranks, one per card). `wildRank` is the rank of the
// hand's wild cards. Order: plays of the table's own type by rising lowest
// rank, then the 3s of that type (a 3 stands above the two), then triples,
// then fours of a kind, then the joker pair, then the pair or triple of 4s.
// A table type that is not a play (0 included) gets only the plays that stand
// on their own. Table ranks outside 3..17 are not counted.
Hints ComputeHints(HandType tableType, std::span<const std::uint8_t> tableRanks,
                   std::span<const CardValue> hand, std::uint8_t wildRank);

// Appends one hint of `type` for every run of `groups` consecutive ranks with
// `groupSize` cards each in `h`, lowest rank from `fromRank` up to
// `toRank - groups + 1` (clamped to 3..17); `playCount` is the card count of the
// play being matched (nothing when the hand holds fewer cards). With one group,
// wild cards numbering exactly `groupSize` count as a group of `wildRank`.
void SearchHintGroups(HandType type, int playCount, int groupSize, int groups, int fromRank,
                      int toRank, const RankHistogram& h, int handCount, int wildRank, Hints& out);

// The hand slots a hint raises: for each rank of the hint in order, the
// leftmost slot holding a card of that rank (by the rank byte, so a wild card
// matches its own rank) not taken yet. A rank the hand no longer holds is
// skipped, so `count` can fall short of the hint's ranks.
struct HintSlots {
    int count = 0;
    // Not named `slots`: Qt takes that word as a keyword, and this header is
    // read by the client's widgets code too.
    std::array<std::uint8_t, kMaxPlayCards> handSlots{};

    std::span<const std::uint8_t> Slots() const {
        return {handSlots.data(), static_cast<std::size_t>(count)};
    }
};

HintSlots SlotsToRaise(const Hint& hint, std::span<const CardValue> hand);

} // namespace kesto::rules
