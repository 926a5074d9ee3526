#include "core/rules/hints.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace kesto::rules {

namespace {

// The search runs on one 64-bit word per hand: a 4-bit counter ("nibble") for
// each rank 3..17, rank r at bits 4*(r-3). Tests such as "which ranks hold at
// least G cards" become a few bit operations on the whole word, and a run of
// consecutive ranks is a shift; the hint button and the server's bots call
// this for every decision, so it has to be cheap.
constexpr std::uint64_t kNibbleOnes = 0x0111'1111'1111'1111ull; // low bit of nibbles 0..14
constexpr int kNibbleBits = 4;
constexpr std::uint64_t kNibbleMax = 15;
constexpr int kRankCount = kRankHighest - kRankLowest + 1;

constexpr int ShiftOf(int rank) {
    return kNibbleBits * (rank - kRankLowest);
}
constexpr int RankAtBit(int bit) {
    return bit / kNibbleBits + kRankLowest;
}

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

// Per-rank natural counts, each saturated at 15 (every test the search makes
// is "at least 1..4", "exactly 2 jokers", unaffected by the saturation), and
// the exact counts for the rare caller that asks for groups above 4.
struct HandCounts {
    int cards = 0;
    int wild = 0;
    std::uint64_t packed = 0;
    const RankHistogram* exact = nullptr;

    int Natural(int rank) const { return static_cast<int>((packed >> ShiftOf(rank)) & kNibbleMax); }

    // Low bit of each rank's nibble set when the rank holds at least g cards.
    std::uint64_t AtLeast(int g) const {
        const std::uint64_t b0 = packed & kNibbleOnes;
        const std::uint64_t b1 = (packed >> 1) & kNibbleOnes;
        const std::uint64_t b2 = (packed >> 2) & kNibbleOnes;
        const std::uint64_t b3 = (packed >> 3) & kNibbleOnes;
        switch (g) {
        case 1:
            return b0 | b1 | b2 | b3;
        case 2:
            return b1 | b2 | b3;
        case 3:
            return (b0 & b1) | b2 | b3;
        case 4:
            return b2 | b3;
        default:
            break;
        }
        std::uint64_t mask = 0;
        for (int r = kRankLowest; r <= kRankHighest; ++r) {
            const int count = exact != nullptr ? (*exact)[static_cast<std::size_t>(r)] : Natural(r);
            mask |= static_cast<std::uint64_t>(count >= g) << ShiftOf(r);
        }
        return mask;
    }
};

// 1 in the nibble of each rank code 3..17, 0 for bytes that name no card.
constexpr std::array<std::uint64_t, 256> kNibbleOfRank = [] {
    std::array<std::uint64_t, 256> table{};
    for (int r = kRankLowest; r <= kRankHighest; ++r) {
        table[static_cast<std::size_t>(r)] = 1ull << ShiftOf(r);
    }
    return table;
}();

std::uint64_t PackSaturated(int rank, int count) {
    return static_cast<std::uint64_t>(std::clamp(count, 0, static_cast<int>(kNibbleMax)))
           << ShiftOf(rank);
}

HandCounts CountHand(std::span<const CardValue> hand) {
    HandCounts hc;
    hc.cards = static_cast<int>(hand.size());
    if (hand.size() <= kNibbleMax) {
        // No rank can pass 15 cards: count straight into the nibbles, without
        // branches; a table turns the rank byte into its nibble's 1.
        for (const CardValue c : hand) {
            const std::uint64_t wild = IsWild(c) ? 1 : 0;
            hc.packed += kNibbleOfRank[RankOf(c)] & (wild - 1);
            hc.wild += static_cast<int>(wild);
        }
        return hc;
    }
    std::array<int, kRankHighest + 1> counts{};
    for (const CardValue c : hand) {
        if (IsWild(c)) {
            ++hc.wild;
        } else if (IsCardRank(RankOf(c))) {
            ++counts[RankOf(c)];
        }
    }
    for (int r = kRankLowest; r <= kRankHighest; ++r) {
        hc.packed |= PackSaturated(r, counts[static_cast<std::size_t>(r)]);
    }
    return hc;
}

HandCounts CountsOf(const RankHistogram& h, int handCount) {
    HandCounts hc;
    hc.cards = handCount;
    hc.wild = h[0];
    hc.exact = &h;
    for (int r = kRankLowest; r <= kRankHighest; ++r) {
        hc.packed |= PackSaturated(r, h[static_cast<std::size_t>(r)]);
    }
    return hc;
}

// Nibble low bits of the ranks from..to inclusive (empty when from > to).
constexpr std::uint64_t RankRange(int from, int to) {
    if (from > to) {
        return 0;
    }
    const std::uint64_t upTo = to >= kRankHighest ? ~0ull : (1ull << ShiftOf(to + 1)) - 1;
    const std::uint64_t below = (1ull << ShiftOf(from)) - 1;
    return upTo & ~below & kNibbleOnes;
}

// `copies` times the same rank. Groups hold at most 4 cards here, so one
// 4-byte store does (a library fill would be a call per hint).
void FillRanks(Hint& h, std::uint8_t rank, int copies) {
    if (copies <= 4) {
        const std::uint32_t four = 0x01010101u * rank;
        std::memcpy(h.ranks.data(), &four, sizeof four);
        return;
    }
    std::fill_n(h.ranks.begin(), copies, rank);
}

Hint& NextEntry(Hints& out) {
    return out.entries[static_cast<std::size_t>(out.count)];
}

void Append(Hints& out, HandType type, int count, std::uint8_t rank, int copies) {
    if (out.count >= kMaxHints) {
        return;
    }
    Hint& h = NextEntry(out);
    h.type = type;
    h.count = static_cast<std::uint8_t>(count);
    h.rankCount = static_cast<std::uint8_t>(copies);
    FillRanks(h, rank, copies);
    ++out.count;
}

// Inlined into each call so the constant group sizes of the triple and
// four-of-a-kind searches fold away.
[[gnu::always_inline]] inline void SearchGroups(HandType type, int playCount, int groupSize,
                                                int groups, int fromRank, int toRank,
                                                const HandCounts& hc, int wildRank, Hints& out) {
    // More groups than the 15 ranks, or more ranks than a play holds, give nothing.
    if (hc.cards < playCount || groupSize < 1 || groups < 1 || groups > kRankCount ||
        groupSize * groups > kMaxPlayCards) {
        return;
    }
    const int first = std::max(fromRank, static_cast<int>(kRankLowest));
    const int last = std::min(toRank, static_cast<int>(kRankHighest)) - groups + 1;
    std::uint64_t available = hc.AtLeast(groupSize);
    // Wild cards count as a group of their own rank only when alone and exactly
    // as many as a group needs.
    if (groups == 1 && hc.wild == groupSize && IsCardRank(wildRank)) {
        available |= 1ull << ShiftOf(wildRank);
    }
    // A start survives when the next `groups` ranks are all available.
    std::uint64_t starts = available;
    for (int j = 1; j < groups; ++j) {
        starts &= available >> (kNibbleBits * j);
    }
    starts &= RankRange(first, last);
    const auto cardCount = static_cast<std::uint8_t>(HintCardCount(type, playCount));
    const auto rankCount = static_cast<std::uint8_t>(groups * groupSize);
    while (starts != 0) {
        const int start = RankAtBit(std::countr_zero(starts));
        starts &= starts - 1;
        if (out.count >= kMaxHints) {
            return;
        }
        Hint& hint = NextEntry(out);
        hint.type = type;
        hint.count = cardCount;
        hint.rankCount = rankCount;
        if (groups == 1) {
            FillRanks(hint, static_cast<std::uint8_t>(start), groupSize);
        } else {
            std::size_t k = 0;
            for (int j = 0; j < groups; ++j) {
                for (int g = 0; g < groupSize; ++g) {
                    hint.ranks[k++] = static_cast<std::uint8_t>(start + j);
                }
            }
        }
        // The hint past the limit is written but not counted, and ends the search.
        if (out.count >= kHintSearchLimit) {
            return;
        }
        ++out.count;
    }
}

// One more than the lowest table rank whose count is the group size: the
// lowest rank of the table's own type that beats it. A table 3 is beaten only
// by jokers (16); a table with no such rank by nothing of its type (18).
int FromRankOf(HandType tableType, std::span<const std::uint8_t> tableRanks, int groupSize) {
    if (tableType == HandType::Bomb) {
        return kRankLowest;
    }
    int lowest = kRankHighest + 1;
    if (tableRanks.size() <= kNibbleMax && groupSize >= 1 && groupSize <= 4) {
        std::uint64_t t = 0;
        for (const std::uint8_t r : tableRanks) {
            const unsigned index = static_cast<unsigned>(r) - kRankLowest;
            t += static_cast<std::uint64_t>(index < 15u) << (kNibbleBits * (index & 15u));
        }
        // Nibbles equal to the group size become zero; find the lowest zero one
        // among ranks that are present.
        const std::uint64_t diff = t ^ (kNibbleOnes * static_cast<std::uint64_t>(groupSize));
        const std::uint64_t zero = ~(diff | diff >> 1 | diff >> 2 | diff >> 3) & kNibbleOnes;
        if (zero != 0) {
            lowest = RankAtBit(std::countr_zero(zero));
        }
    } else {
        std::array<int, kRankHighest + 1> t{};
        for (const std::uint8_t r : tableRanks) {
            if (IsCardRank(r)) {
                ++t[r];
            }
        }
        for (int r = kRankLowest; r <= kRankHighest; ++r) {
            if (t[static_cast<std::size_t>(r)] == groupSize) {
                lowest = r;
                break;
            }
        }
    }
    if (lowest > kRankHighest) {
        return kRankHighest + 1;
    }
    return lowest == kRankThree ? kRankSmallJoker : lowest + 1;
}

} // namespace

void SearchHintGroups(HandType type, int playCount, int groupSize, int groups, int fromRank,
                      int toRank, const RankHistogram& h, int handCount, int wildRank, Hints& out) {
    SearchGroups(type, playCount, groupSize, groups, fromRank, toRank, CountsOf(h, handCount),
                 wildRank, out);
}

Hints ComputeHints(HandType tableType, std::span<const std::uint8_t> tableRanks,
                   std::span<const CardValue> hand, std::uint8_t wildRank) {
    Hints out;
    const SearchRange range = RangeFor(tableType);
    const int tableCount = static_cast<int>(tableRanks.size());
    const HandCounts hc = CountHand(hand);
    const int fromRank =
        range.groupSize > 0 ? FromRankOf(tableType, tableRanks, range.groupSize) : 0;

    // Plays of the table's own type.
    if (range.groupSize > 0) {
        const int groups = tableType == HandType::Bomb ? 1 : tableCount / range.groupSize;
        SearchGroups(tableType, tableCount, range.groupSize, groups, fromRank, range.highestRank,
                     hc, wildRank, out);

        // The 3s: above the two in strength, so the upward search never reaches them.
        const bool threeBeatsTable =
            fromRank <= kRankSmallJoker && (tableRanks.empty() || tableRanks[0] != kRankThree);
        if (threeBeatsTable) {
            const int threes = hc.Natural(kRankThree);
            if (tableType == HandType::Single && threes >= 1) {
                Append(out, HandType::Single, 1, kRankThree, 1);
            } else if (tableType == HandType::Pair && threes >= 2) {
                Append(out, HandType::Pair, 2, kRankThree, 2);
            } else if (tableType == HandType::Triple && threes >= 3) {
                Append(out, HandType::Triple, 3, kRankThree, 3);
            }
        }
    }

    // Triples beat singles, pairs and sequences; fours of a kind beat triples too.
    if (CodeOf(tableType) < CodeOf(HandType::Triple)) {
        SearchGroups(HandType::Triple, 3, 3, 1, kRankLowest, kRankTwo, hc, wildRank, out);
    }
    if (CodeOf(tableType) < CodeOf(HandType::Bomb)) {
        SearchGroups(HandType::Bomb, 4, 4, 1, kRankLowest, kRankTwo, hc, wildRank, out);
    }
    if (hc.Natural(kRankSmallJoker) + hc.Natural(kRankBigJoker) == 2 && out.count < kMaxHints) {
        Hint& hint = NextEntry(out);
        hint.type = HandType::Bomb;
        hint.count = 2;
        hint.rankCount = 2;
        hint.ranks[0] = kRankSmallJoker;
        hint.ranks[1] = kRankBigJoker;
        ++out.count;
    }
    const int fours = hc.Natural(kRankFour);
    if (fours >= 2 && tableType == HandType::Triple) {
        Append(out, HandType::FoursPair, 2, kRankFour, 2);
    } else if (fours >= 3 && tableType == HandType::Bomb) {
        Append(out, HandType::FoursTriple, 3, kRankFour, 3);
    }
    return out;
}

HintSlots SlotsToRaise(const Hint& hint, std::span<const CardValue> hand) {
    HintSlots out;
    // A hand holds at most 27 cards; slots past 255 cannot be named and are not used.
    std::array<bool, 256> taken{};
    const std::size_t slots = std::min<std::size_t>(hand.size(), taken.size());
    for (const std::uint8_t rank : hint.Ranks()) {
        for (std::size_t k = 0; k < slots; ++k) {
            if (!taken[k] && RankOf(hand[k]) == rank) {
                taken[k] = true;
                out.handSlots[static_cast<std::size_t>(out.count++)] = static_cast<std::uint8_t>(k);
                break;
            }
        }
    }
    return out;
}

} // namespace kesto::rules
