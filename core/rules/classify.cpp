#include "core/rules/classify.h"

namespace kesto::rules {

namespace {

constexpr int kSequenceLowest = kRankFour;
constexpr int kSequenceHighest = kRankAce;

void AddReading(Readings& out, HandType type, std::span<const std::uint8_t> ranks) {
    Reading& r = out.entries[static_cast<std::size_t>(out.count)];
    r.type = type;
    r.count = static_cast<std::uint8_t>(ranks.size());
    std::copy(ranks.begin(), ranks.end(), r.ranks.begin());
    ++out.count;
}

void AddSameRankReading(Readings& out, HandType type, std::uint8_t rank, int n) {
    const std::array<std::uint8_t, 4> ranks{rank, rank, rank, rank};
    AddReading(out, type, std::span<const std::uint8_t>(ranks.data(), static_cast<std::size_t>(n)));
}

// The lowest rank from 3 to 15 with exactly `n` natural cards, or 0.
std::uint8_t LowestRankWithCount(const RankHistogram& h, int n) {
    for (std::uint8_t r = kRankThree; r <= kRankTwo; ++r) {
        if (h[r] == n) {
            return r;
        }
    }
    return 0;
}

bool AllCardsNameRanks(std::span<const CardValue> cards) {
    for (const CardValue c : cards) {
        if (!IsCardRank(RankOf(c))) {
            return false;
        }
    }
    return true;
}

// The direct kinds (single, pair, triple, bomb and the 4s), or false when the
// selection is none of them and sequences must be tried.
bool ClassifyDirect(HandType tableType, std::span<const CardValue> cards, const RankHistogram& h,
                    Readings& out) {
    const auto n = cards.size();
    if (n == 1) {
        if (tableType != HandType::None && tableType != HandType::Single) {
            return false;
        }
        AddSameRankReading(out, HandType::Single, RankOf(cards[0]), 1);
        out.result = CodeOf(HandType::Single);
        return true;
    }
    if (n == 2) {
        // The joker pair is a bomb on any table.
        if (h[kRankSmallJoker] + h[kRankBigJoker] == 2) {
            const std::array<std::uint8_t, 2> ranks{RankOf(cards[0]), RankOf(cards[1])};
            AddReading(out, HandType::Bomb, ranks);
            out.result = CodeOf(HandType::Bomb);
            return true;
        }
        const std::uint8_t r = RankOf(cards[0]);
        if (r != RankOf(cards[1])) {
            return false;
        }
        const HandType type = (r == kRankFour && tableType == HandType::Triple)
                                  ? HandType::FoursPair
                                  : HandType::Pair;
        AddSameRankReading(out, type, r, 2);
        out.result = CodeOf(type);
        return true;
    }
    if (n == 3) {
        const std::uint8_t r = LowestRankWithCount(h, 3);
        if (r == 0) {
            return false;
        }
        const HandType type = (r == kRankFour && tableType == HandType::Bomb)
                                  ? HandType::FoursTriple
                                  : HandType::Triple;
        AddSameRankReading(out, type, r, 3);
        out.result = CodeOf(type);
        return true;
    }
    if (n == 4) {
        const std::uint8_t r = LowestRankWithCount(h, 4);
        if (r == 0) {
            return false;
        }
        AddSameRankReading(out, HandType::Bomb, r, 4);
        out.result = CodeOf(HandType::Bomb);
        return true;
    }
    return false;
}

constexpr std::uint16_t SequenceBit(HandType t) {
    return static_cast<std::uint16_t>(1u << (CodeOf(t) - 1));
}

std::uint16_t ClassifySequences(HandType tableType, int n, const RankHistogram& h, Readings& out) {
    const bool pairStraightFits = n % 2 == 0 && n >= 6;
    std::uint16_t result = 0;
    switch (tableType) {
    case HandType::None:
        // Pair straights first, then straights; both may give readings.
        if (pairStraightFits) {
            if (out.count > kMaxReadings - 1) {
                return 0;
            }
            if (FindSequenceReadings(HandType::PairStraight, 2, n / 2, kSequenceHighest, h, out)) {
                result += SequenceBit(HandType::PairStraight);
            }
        }
        if (n >= 3 && n <= 11) {
            if (out.count > kMaxReadings - 1) {
                return 0;
            }
            if (FindSequenceReadings(HandType::Straight, 1, n, kSequenceHighest, h, out)) {
                result += SequenceBit(HandType::Straight);
            }
        }
        return result;
    case HandType::Straight:
        if (n >= 3 && n <= 12 &&
            FindSequenceReadings(HandType::Straight, 1, n, kSequenceHighest, h, out)) {
            return SequenceBit(HandType::Straight);
        }
        return 0;
    case HandType::PairStraight:
        if (pairStraightFits &&
            FindSequenceReadings(HandType::PairStraight, 2, n / 2, kSequenceHighest, h, out)) {
            return SequenceBit(HandType::PairStraight);
        }
        return 0;
    default:
        return 0;
    }
}

} // namespace

bool FindSequenceReadings(HandType type, int groupSize, int groups, int top, const RankHistogram& h,
                          Readings& out) {
    bool found = false;
    if (groupSize < 1 || groups < 1 || groupSize * groups > kMaxPlayCards) {
        return false;
    }
    top = std::min(top, kRankHighest + 0);
    for (int start = kSequenceLowest; start <= top - groups + 1; ++start) {
        // Work on a copy; the caller's counts are the saved state.
        RankHistogram left = h;
        std::array<std::uint8_t, kMaxPlayCards> ranks{};
        int placed = 0;
        bool fits = true;
        for (int j = 0; j < groups && fits; ++j) {
            const int r = start + j;
            left[r] = static_cast<std::int16_t>(left[r] - groupSize);
            if (left[r] > 0) {
                fits = false; // natural cards of this rank are left over
            } else if (left[r] < 0) {
                left[0] = static_cast<std::int16_t>(left[0] + left[r]); // wild cards fill in
                if (left[0] < 0) {
                    fits = false;
                } else {
                    left[r] = 0;
                }
            }
            for (int k = 0; k < groupSize && fits; ++k) {
                ranks[static_cast<std::size_t>(placed++)] = static_cast<std::uint8_t>(r);
            }
        }
        if (!fits) {
            continue;
        }
        bool strayNatural = false;
        for (int r = kRankLowest; r <= kRankHighest; ++r) {
            if (left[r] >= 1) {
                strayNatural = true;
                break;
            }
        }
        if (strayNatural) {
            continue;
        }
        AddReading(out, type,
                   std::span<const std::uint8_t>(ranks.data(), static_cast<std::size_t>(placed)));
        found = true;
        if (out.count > kMaxReadings - 1) {
            return false;
        }
    }
    return found;
}

Readings ClassifySelection(HandType tableType, std::span<const CardValue> cards) {
    Readings out;
    if (cards.empty() || cards.size() > static_cast<std::size_t>(kMaxPlayCards) ||
        !AllCardsNameRanks(cards)) {
        return out;
    }
    const RankHistogram h = HistogramOf(cards);
    if (ClassifyDirect(tableType, cards, h, out)) {
        return out;
    }
    out.result = ClassifySequences(tableType, static_cast<int>(cards.size()), h, out);
    return out;
}

} // namespace kesto::rules
