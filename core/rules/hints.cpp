#include "core/rules/hints.h"

namespace kesto::rules {

namespace {

struct SearchRange {
    int groupSize = 0;
    int highestRank = 0;
};

constexpr SearchRange RangeFor(HandType tableType) {
    switch (tableType) {
    case HandType::Single:
        return {1, kRankBigJoker};
    case HandType::Pair:
        return {2, kRankTwo};
    case HandType::Straight:
        return {1, kRankAce};
    case HandType::PairStraight:
        return {2, kRankAce};
    case HandType::Triple:
        return {3, kRankTwo};
    case HandType::Bomb:
        return {4, kRankTwo};
    default:
        return {};
    }
}

// The card count a hint is played as: sequences take the table's count.
constexpr int HintCardCount(HandType type, int playCount) {
    switch (type) {
    case HandType::Single:
        return 1;
    case HandType::Pair:
        return 2;
    case HandType::Triple:
        return 3;
    case HandType::Bomb:
        return 4;
    default:
        return playCount;
    }
}

void Append(Hints& out, HandType type, int count, std::uint8_t rank, int copies) {
    if (out.count >= kMaxHints) {
        return;
    }
    Hint& h = out.entries[static_cast<std::size_t>(out.count++)];
    h.type = type;
    h.count = static_cast<std::uint8_t>(count);
    h.rankCount = static_cast<std::uint8_t>(copies);
    for (int i = 0; i < copies; ++i) {
        h.ranks[static_cast<std::size_t>(i)] = rank;
    }
}

// The lowest rank the table's own type must exceed, plus one: the lowest
// table rank whose count is the group size. A table 3 is beaten only by
// jokers (16); a table with no such rank by nothing of its type (18).
int FromRankOf(HandType tableType, std::span<const std::uint8_t> tableRanks, int groupSize) {
    if (tableType == HandType::Bomb) {
        return kRankLowest;
    }
    std::array<int, kRankHighest + 1> t{};
    for (const std::uint8_t r : tableRanks) {
        if (IsCardRank(r)) {
            ++t[r];
        }
    }
    for (int r = kRankLowest; r <= kRankHighest; ++r) {
        if (t[static_cast<std::size_t>(r)] == groupSize) {
            return r == kRankThree ? kRankSmallJoker : r + 1;
        }
    }
    return kRankHighest + 1;
}

} // namespace

void SearchHintGroups(HandType type, int playCount, int groupSize, int groups, int fromRank,
                      int toRank, const RankHistogram& h, int handCount, int wildRank, Hints& out) {
    if (handCount < playCount || groupSize < 1 || groups < 1 ||
        groupSize * groups > kMaxPlayCards) {
        return;
    }
    const int first = fromRank < kRankLowest ? kRankLowest : fromRank;
    const int last = (toRank > kRankHighest ? kRankHighest : toRank) - groups + 1;
    const int cardCount = HintCardCount(type, playCount);
    // Wild cards count as a group of their own rank only when alone and exactly
    // as many as a group needs.
    const bool wildGroup = groups == 1 && h[0] == groupSize;
    for (int start = first; start <= last; ++start) {
        bool fits = true;
        for (int j = 0; j < groups; ++j) {
            const int r = start + j;
            int available = h[static_cast<std::size_t>(r)];
            if (wildGroup && r == wildRank) {
                available = h[0];
            }
            if (available < groupSize || (groups == 1 && available == 0)) {
                fits = false;
                break;
            }
        }
        if (!fits) {
            continue;
        }
        if (out.count >= kMaxHints) {
            return;
        }
        Hint& hint = out.entries[static_cast<std::size_t>(out.count)];
        hint.type = type;
        hint.count = static_cast<std::uint8_t>(cardCount);
        hint.rankCount = static_cast<std::uint8_t>(groups * groupSize);
        std::size_t k = 0;
        for (int j = 0; j < groups; ++j) {
            for (int g = 0; g < groupSize; ++g) {
                hint.ranks[k++] = static_cast<std::uint8_t>(start + j);
            }
        }
        // The hint past the limit is written but not counted, and ends the search.
        if (out.count >= kHintSearchLimit) {
            return;
        }
        ++out.count;
    }
}

Hints ComputeHints(HandType tableType, std::span<const std::uint8_t> tableRanks,
                   std::span<const CardValue> hand, std::uint8_t wildRank) {
    Hints out;
    const SearchRange range = RangeFor(tableType);
    const int tableCount = static_cast<int>(tableRanks.size());
    const int fromRank = FromRankOf(tableType, tableRanks, range.groupSize);
    const RankHistogram h = HistogramOf(hand);
    const int handCount = static_cast<int>(hand.size());

    // Plays of the table's own type.
    if (range.groupSize > 0) {
        const int groups = tableType == HandType::Bomb ? 1 : tableCount / range.groupSize;
        SearchHintGroups(tableType, tableCount, range.groupSize, groups, fromRank,
                         range.highestRank, h, handCount, wildRank, out);
    }

    // The 3s: above the two in strength, so the upward search never reaches them.
    const bool threeBeatsTable =
        fromRank <= kRankSmallJoker && (tableRanks.empty() || tableRanks[0] != kRankThree);
    if (threeBeatsTable) {
        if (tableType == HandType::Single && h[kRankThree] >= 1) {
            Append(out, HandType::Single, 1, kRankThree, 1);
        } else if (tableType == HandType::Pair && h[kRankThree] >= 2) {
            Append(out, HandType::Pair, 2, kRankThree, 2);
        } else if (tableType == HandType::Triple && h[kRankThree] >= 3) {
            Append(out, HandType::Triple, 3, kRankThree, 3);
        }
    }

    // Triples beat singles, pairs and sequences; fours of a kind beat triples too.
    if (CodeOf(tableType) < CodeOf(HandType::Triple)) {
        SearchHintGroups(HandType::Triple, 3, 3, 1, kRankLowest, kRankTwo, h, handCount, wildRank,
                         out);
    }
    if (CodeOf(tableType) < CodeOf(HandType::Bomb)) {
        SearchHintGroups(HandType::Bomb, 4, 4, 1, kRankLowest, kRankTwo, h, handCount, wildRank,
                         out);
    }
    if (h[kRankSmallJoker] + h[kRankBigJoker] == 2) {
        const std::uint8_t jokers[] = {kRankSmallJoker, kRankBigJoker};
        if (out.count < kMaxHints) {
            Hint& hint = out.entries[static_cast<std::size_t>(out.count++)];
            hint.type = HandType::Bomb;
            hint.count = 2;
            hint.rankCount = 2;
            hint.ranks[0] = jokers[0];
            hint.ranks[1] = jokers[1];
        }
    }
    if (h[kRankFour] >= 2 && tableType == HandType::Triple) {
        Append(out, HandType::FoursPair, 2, kRankFour, 2);
    } else if (h[kRankFour] >= 3 && tableType == HandType::Bomb) {
        Append(out, HandType::FoursTriple, 3, kRankFour, 3);
    }
    return out;
}

} // namespace kesto::rules
