// The library's sequence and hint searches against the plain step-by-step
// versions in reference_rules.h, over many seeded random hands, selections and
// table plays, including more wild cards than one pack holds.

#include "core/rules/classify.h"
#include "core/rules/hints.h"
#include "tests/unit/core/rules/reference_rules.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace kesto::rules {
namespace {

// Each of the n cards is wild with a chance of wildPercent in 100; a wild card gets wildRank and a
// natural card a uniform rank from 3 to 17. Every card has suit 1, and its id is its draw position
// i, so ids stay distinct.
std::vector<CardValue> RandomCards(std::mt19937& rng, int n, int wildRank, int wildPercent) {
    std::uniform_int_distribution<int> rank(3, 17);
    std::uniform_int_distribution<int> percent(0, 99);
    std::vector<CardValue> cards;
    for (int i = 0; i < n; ++i) {
        const bool wild = percent(rng) < wildPercent;
        cards.push_back(MakeCard(static_cast<std::uint8_t>(wild ? wildRank : rank(rng)), 1, wild,
                                 static_cast<std::uint8_t>(i)));
    }
    // Natural cards first, then wild cards, as the play action lists them.
    std::stable_partition(cards.begin(), cards.end(), [](CardValue c) { return !IsWild(c); });
    return cards;
}

// The count is checked with ASSERT so that a length mismatch stops before entries are indexed.
// After that each entry's type, count and ranks are compared in list order, so the same hints in a
// different order also fail.
void ExpectSameHints(const Hints& a, const Hints& b, const std::string& what) {
    ASSERT_EQ(a.count, b.count) << what;
    for (int i = 0; i < a.count; ++i) {
        const Hint& x = a.entries[static_cast<std::size_t>(i)];
        const Hint& y = b.entries[static_cast<std::size_t>(i)];
        EXPECT_EQ(x.type, y.type) << what << " hint " << i;
        EXPECT_EQ(x.count, y.count) << what << " hint " << i;
        EXPECT_TRUE(std::ranges::equal(x.Ranks(), y.Ranks())) << what << " hint " << i;
    }
}

// The seed is fixed, so every run replays the same 20000 rounds and any failing round number can
// be reproduced.
TEST(Differential, SequenceReadingsMatchTheStepByStepSearch) {
    std::mt19937 rng(1);
    for (int round = 0; round < 20000; ++round) {
        RankHistogram h;
        // Two rounds in three put the naturals on only the seven ranks 3 to 9. That crowds them
        // into runs of neighbours and gaps that the wild cards in h[0] can fill.
        const int spread = round % 3 == 0 ? 17 : 9; // keep many near sequences
        std::uniform_int_distribution<int> rank(3, spread);
        const int naturals = std::uniform_int_distribution<int>(0, 12)(rng);
        for (int i = 0; i < naturals; ++i) {
            ++h[static_cast<std::size_t>(rank(rng))];
        }
        // Slot 0 of the histogram holds the wild count, from 0 to 6. The step-by-step search draws
        // on it to cover a rank that is short.
        h[0] = static_cast<std::int16_t>(std::uniform_int_distribution<int>(0, 6)(rng));
        // b is the number of cards per rank (1 for a straight, 2 for a pair straight) and d is the
        // number of ranks in the run.
        const int b = std::uniform_int_distribution<int>(1, 2)(rng);
        const int d = std::uniform_int_distribution<int>(1, 10)(rng);
        Readings fast;
        Readings slow;
        // Both outputs start with the same count, as if readings were already stored. This makes
        // both versions append from the same index and hit the same capacity limit.
        const int already = std::uniform_int_distribution<int>(0, 9)(rng);
        fast.count = slow.count = already;
        const HandType type = b == 1 ? HandType::Straight : HandType::PairStraight;
        const bool a = FindSequenceReadings(type, b, d, 14, h, fast);
        const bool s = reference::FindSequenceReadings(type, b, d, 14, h, slow);
        ASSERT_EQ(a, s) << "round " << round;
        ASSERT_EQ(fast.count, slow.count) << "round " << round;
        // Entries below `already` were never written by either search, so only the appended ones
        // are compared.
        for (int i = already; i < fast.count; ++i) {
            const auto& x = fast.entries[static_cast<std::size_t>(i)];
            const auto& y = slow.entries[static_cast<std::size_t>(i)];
            ASSERT_EQ(x.type, y.type) << "round " << round;
            ASSERT_TRUE(std::ranges::equal(x.Ranks(), y.Ranks())) << "round " << round;
        }
    }
}

TEST(Differential, HintsMatchTheStepByStepSearch) {
    std::mt19937 rng(2);
    const HandType types[] = {HandType::None,     HandType::Single,       HandType::Pair,
                              HandType::Straight, HandType::PairStraight, HandType::Triple,
                              HandType::Bomb,     HandType::FoursPair,    HandType::FoursTriple};
    for (int round = 0; round < 20000; ++round) {
        // The wild rank ranges over 3 to 15, so it can coincide with natural cards of the same
        // rank.
        const int wildRank = std::uniform_int_distribution<int>(3, 15)(rng);
        const int handSize = std::uniform_int_distribution<int>(0, 27)(rng);
        // In every fourth round about 30% of up to 27 cards are wild. That gives more wild cards
        // than one pack holds.
        const auto hand = RandomCards(rng, handSize, wildRank, round % 4 == 0 ? 30 : 8);
        const HandType table = types[round % 9];
        std::vector<std::uint8_t> tableRanks;
        const int tableCount = std::uniform_int_distribution<int>(0, 8)(rng);
        const int base = std::uniform_int_distribution<int>(3, 17)(rng);
        for (int i = 0; i < tableCount; ++i) {
            // Mostly plausible plays (equal or rising ranks), sometimes noise.
            const int r = round % 5 == 0 ? std::uniform_int_distribution<int>(0, 20)(rng)
                                         : base + i / std::max(1, 1 + round % 3);
            tableRanks.push_back(static_cast<std::uint8_t>(r));
        }
        const Hints fast =
            ComputeHints(table, tableRanks, hand, static_cast<std::uint8_t>(wildRank));
        const Hints slow =
            reference::ComputeHints(table, tableRanks, hand, static_cast<std::uint8_t>(wildRank));
        ExpectSameHints(fast, slow, "round " + std::to_string(round));
        // An ASSERT failure inside ExpectSameHints only leaves that helper, so this check ends the
        // test at the first mismatching round.
        if (HasFatalFailure()) {
            return;
        }
    }
}

} // namespace
} // namespace kesto::rules
