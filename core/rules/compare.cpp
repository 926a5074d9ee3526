/*
 * Decides whether a play beats the table's play: by type first, then card count, then highest rank
 * in an order that lifts the 3 above the two but below the jokers. The pointer overload sorts both
 * lists in place, largest first, then defers to the span overload.
 */
#include "core/rules/compare.h"

#include "core/rules/card.h"

#include <algorithm>

namespace kesto::rules {

namespace {

int HighestCode(std::span<const std::uint8_t> ranks) {
    return ranks.empty() ? 0 : *std::max_element(ranks.begin(), ranks.end());
}

// The strength comparison of two highest ranks where the 3 stands above the two.
bool HigherRank(int a, int t) {
    if (a != kRankThree && t != kRankThree) {
        return a > t;
    }
    // A 3 beats anything below the small joker except another 3; only a rank above the two beats a
    // 3; two 3s give false both ways.
    return (a == kRankThree && t != kRankThree && t < kRankSmallJoker) ||
           (t == kRankThree && a > kRankTwo);
}

} // namespace

bool BeatsTablePlay(HandType type, std::span<const std::uint8_t> ranks, HandType tableType,
                    std::span<const std::uint8_t> tableRanks) {
    if (type != tableType) {
        // A Triple (9) on a Pair (2) beats; a Straight (3) on a Single (1) does not.
        return CodeOf(type) > CodeOf(tableType) && CodeOf(type) > CodeOf(HandType::PairStraight);
    }
    if (ranks.size() != tableRanks.size()) {
        return type == HandType::Bomb;
    }
    switch (type) {
    case HandType::Single:
    case HandType::Pair:
    case HandType::Straight:
    case HandType::PairStraight:
    case HandType::Triple:
        return HigherRank(HighestCode(ranks), HighestCode(tableRanks));
    case HandType::Bomb:
        return true;
    default:
        return false;
    }
}

bool BeatsTablePlay(std::uint8_t* rankList, int n, HandType type, std::uint8_t* tableRanks,
                    int tableCount, HandType tableType) {
    const std::span<std::uint8_t> ranks(rankList, static_cast<std::size_t>(std::max(n, 0)));
    const std::span<std::uint8_t> table(tableRanks,
                                        static_cast<std::size_t>(std::max(tableCount, 0)));
    SortRanksDescending(ranks);
    SortRanksDescending(table);
    return BeatsTablePlay(type, std::span<const std::uint8_t>(ranks), tableType,
                          std::span<const std::uint8_t>(table));
}

} // namespace kesto::rules
