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
    return (a == kRankThree && t != kRankThree && t < kRankSmallJoker) ||
           (t == kRankThree && a > kRankTwo);
}

} // namespace

bool BeatsTablePlay(HandType type, std::span<const std::uint8_t> ranks, HandType tableType,
                    std::span<const std::uint8_t> tableRanks) {
    if (type != tableType) {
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

} // namespace kesto::rules
