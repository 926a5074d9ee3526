/*
 * Turns a selection into its readings against the type on the table. ClassifySelection rejects
 * unusable selections and counts the cards (wild cards at index 0, naturals at their rank).
 * ClassifyDirect then tries the one-to-four-card kinds; only when it gives nothing does
 * ClassifySequences search straights and pair straights through FindSequenceReadings. Readings
 * pile up in out.entries behind out.count. out.result holds a direct kind's code, or for sequences
 * one bit per sequence type found.
 */
#include "core/rules/classify.h"

#include <algorithm>
#include <array>

namespace kesto::rules {

namespace {

// With the ace as top, as every call here passes it, a natural 3, 2 or joker lies outside every
// window and rules out all sequence readings.
constexpr int kSequenceLowest = kRankFour;
constexpr int kSequenceHighest = kRankAce;

void AddReading(Readings& out, HandType type, std::span<const std::uint8_t> ranks) {
    // Writes the next free entry; each caller here adds one reading to a Readings that is still
    // empty.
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
    // Only natural cards count: wild cards sit at index 0 and the jokers are above the loop. So
    // three cards holding a wild card, or four jokers, get no direct reading.
    for (std::uint8_t r = kRankThree; r <= kRankTwo; ++r) {
        if (h[r] == n) {
            return r;
        }
    }
    return 0;
}

// The direct kinds (single, pair, triple, bomb and the 4s), or false when the
// selection is none of them and sequences must be tried.
bool ClassifyDirect(HandType tableType, std::span<const CardValue> cards, const RankHistogram& h,
                    Readings& out) {
    const auto n = cards.size();
    if (n == 1) {
        // A single on a table of another type gets no direct reading, and with one card the
        // sequence search finds nothing either.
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
        // Compares rank bytes rather than histogram slots, so a wild card pairs with a natural of
        // its own rank byte. A pair is reported whatever the table type.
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
    // At least three pairs: n = 6 is read as three consecutive ranks of two cards.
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
    // Any other table type takes no sequence reading, so a selection ClassifyDirect refused has
    // none.
    default:
        return 0;
    }
}

} // namespace

bool FindSequenceReadings(HandType type, int groupSize, int groups, int top, const RankHistogram& h,
                          Readings& out) {
    if (groupSize < 1 || groups < 1 || groupSize * groups > kMaxPlayCards) {
        return false;
    }
    top = std::min(top, static_cast<int>(kRankHighest));
    // A start gives a reading when no natural card lies outside its window, no
    // rank inside holds more than a group, and the wild cards cover what is
    // missing. Masks and running sums make each start a few operations.
    std::uint32_t naturals = 0;
    // Bit r of naturals marks a rank holding any natural card, and bit r of overfull a rank
    // holding more than a group; wild cards set no bit.
    std::uint32_t overfull = 0;
    std::array<int, kRankHighest + 2> below{}; // below[r]: natural cards of ranks 3..r-1
    for (int r = kRankLowest; r <= kRankHighest; ++r) {
        const int count = h[static_cast<std::size_t>(r)];
        naturals |= static_cast<std::uint32_t>(count >= 1) << r;
        overfull |= static_cast<std::uint32_t>(count > groupSize) << r;
        below[static_cast<std::size_t>(r + 1)] = below[static_cast<std::size_t>(r)] + count;
    }
    const std::uint32_t span = (1u << groups) - 1;
    bool found = false;
    // Take 5, 6 and two wild cards as a four-card straight: start 4 (4..7) and start 5 (5..8)
    // pass, and start 6 leaves the 5 outside, so two readings result.
    for (int start = kSequenceLowest; start <= top - groups + 1; ++start) {
        const std::uint32_t window = span << start;
        if ((naturals & ~window) != 0 || (overfull & window) != 0) {
            continue;
        }
        const int inside = below[static_cast<std::size_t>(start + groups)] -
                           below[static_cast<std::size_t>(start)];
        // No natural lies outside the window, so inside is every natural card and the wild cards
        // must cover the rest. E.g. 5, 6, 8 and one wild: window 5..8 has inside 3, missing 1.
        const int missing = groupSize * groups - inside;
        if (missing > 0 && missing > h[0]) {
            continue;
        }
        Reading& reading = out.entries[static_cast<std::size_t>(out.count++)];
        reading.type = type;
        reading.count = static_cast<std::uint8_t>(groupSize * groups);
        std::size_t k = 0;
        for (int j = 0; j < groups; ++j) {
            for (int g = 0; g < groupSize; ++g) {
                // Each rank is repeated groupSize times, so a pair straight from 7 reads
                // 7,7,8,8,9,9.
                reading.ranks[k++] = static_cast<std::uint8_t>(start + j);
            }
        }
        found = true;
        // Once the table is full the search stops and reports false even though readings were
        // added.
        if (out.count > kMaxReadings - 1) {
            return false;
        }
    }
    return found;
}

Readings ClassifySelection(HandType tableType, std::span<const CardValue> cards) {
    Readings out;
    if (cards.empty() || cards.size() > static_cast<std::size_t>(kMaxPlayCards)) {
        return out;
    }
    RankHistogram h;
    for (const CardValue c : cards) {
        const std::uint8_t r = RankOf(c);
        // Wild cards are checked too; one bad rank byte drops the whole selection.
        if (!IsCardRank(r)) {
            return out;
        }
        ++h[IsWild(c) ? 0 : r];
    }
    if (ClassifyDirect(tableType, cards, h, out)) {
        return out;
    }
    // ClassifyDirect adds nothing before it returns false, so the sequence search starts from an
    // empty table.
    out.result = ClassifySequences(tableType, static_cast<int>(cards.size()), h, out);
    return out;
}

} // namespace kesto::rules
