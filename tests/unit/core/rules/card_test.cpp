/*
 * Tests how a CardValue is packed and the rank helpers built on it. Byte 3 is the card id, the low
 * nibble of byte 2 is the wild flag, and byte 1 is the rank. Byte 0 holds the stands-for rank in
 * its high nibble and the suit bit in its low one. The file also checks the text form that test
 * tables use through card_helpers.h.
 */
#include "core/rules/card.h"
#include "core/rules/card_text.h"
#include "tests/unit/core/rules/card_helpers.h"

#include <gtest/gtest.h>
#include <vector>

namespace kesto::rules {
namespace {

using test::Card;
using test::Cards;

// 0x2A010E38 splits as id 0x2A = 42, wild 0x01, rank 0x0E = 14, and low byte 0x38, which gives
// stands-for 3 and suit bit 8, that is suit index 3.
TEST(CardValue, FieldsAreBytes) {
    const CardValue v = 0x2A01'0E38u; // id 42, wild, ace, standsFor 3, spades
    EXPECT_EQ(RankOf(v), 14);
    EXPECT_TRUE(IsWild(v));
    EXPECT_EQ(SuitBitOf(v), 8);
    EXPECT_EQ(SuitIndexOf(v), 3);
    EXPECT_EQ(StandsForOf(v), 3);
    EXPECT_EQ(CardIdOf(v), 42);
    // Only the low nibble of byte 2 is the wild flag.
    EXPECT_TRUE(IsWild(0x00F1'0E01u));
    EXPECT_FALSE(IsWild(0x0011'0E01u + 0x0001'0000u));
    // MakeCard leaves the stands-for nibble at 0, so the low byte is the suit bit 8 alone.
    EXPECT_EQ(MakeCard(14, 8, true, 42), 0x2A01'0E08u);
}

TEST(CardValue, FaceIndexIsRankPlusSixteenTimesSuit) {
    EXPECT_EQ(FaceIndexOf(Card("3d")), 3);
    // Spades is suit index 3, so 14s gives 14 + 16 × 3 = 62; diamonds are index 0, so the jokers
    // keep 16 and 17.
    EXPECT_EQ(FaceIndexOf(Card("14s")), 14 + 48);
    EXPECT_EQ(FaceIndexOf(Card("16d")), 16);
    EXPECT_EQ(FaceIndexOf(Card("17d")), 17);
}

TEST(CardValue, WithSubstituteWritesTheRankIntoByteZero) {
    const CardValue wild = Card("9hw#33");
    const CardValue sent = WithSubstitute(wild, 6);
    // Hearts is suit bit 4, so substituting 6 gives 6 × 16 + 4 = 100 in byte 0, and the upper
    // three bytes stay as they were.
    EXPECT_EQ(LowByteOf(sent), 6 * 16 + 4);
    EXPECT_EQ(StandsForOf(sent), 6);
    EXPECT_EQ(sent & 0xFFFFFF00u, wild & 0xFFFFFF00u);
    // The highest rank that fits, and no carry into the rank byte.
    EXPECT_EQ(LowByteOf(WithSubstitute(Card("15sw"), 15)), 0xF8);
    // Low byte 0x18 becomes 0xF8 without spilling into byte 1, so the rank stays 15.
    EXPECT_EQ(RankOf(WithSubstitute(0x0000'0F18u, 15)), 15);
}

TEST(BitIndex, CountsHalvings) {
    EXPECT_EQ(BitIndex(0), 0);
    EXPECT_EQ(BitIndex(1), 0);
    EXPECT_EQ(BitIndex(2), 1);
    EXPECT_EQ(BitIndex(4), 2);
    EXPECT_EQ(BitIndex(8), 3);
    EXPECT_EQ(BitIndex(-5), 0);
}

TEST(RankOrder, ThreeSitsBetweenTwoAndJokers) {
    // Rank 3 ranks above 2 (15) and below both jokers; ranks outside 3..17 give -1.
    const std::vector<int> weakestFirst{4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 3, 16, 17};
    for (std::size_t i = 0; i < weakestFirst.size(); ++i) {
        EXPECT_EQ(RankOrderIndex(weakestFirst[i]), static_cast<int>(i)) << weakestFirst[i];
    }
    EXPECT_EQ(RankOrderIndex(2), -1);
    EXPECT_EQ(RankOrderIndex(18), -1);
}

TEST(RankName, NamesEveryCardRank) {
    const char* expected[] = {"3", "4", "5", "6", "7", "8",    "9",   "10",
                              "J", "Q", "K", "A", "2", "小王", "大王"};
    for (int r = 3; r <= 17; ++r) {
        EXPECT_EQ(RankName(r), expected[r - 3]);
    }
    EXPECT_EQ(RankName(0), "");
    EXPECT_EQ(RankName(18), "");
}

TEST(RankHistogram, WildCardsCountAtZero) {
    const RankHistogram h = HistogramOf(Cards("8d 8s 9dw 9cw 17d"));
    // Both wild 9s land in h[0], not h[9].
    EXPECT_EQ(h[0], 2);
    EXPECT_EQ(h[8], 2);
    EXPECT_EQ(h[9], 0);
    EXPECT_EQ(h[17], 1);
    // A natural card of no card rank is left out rather than counted anywhere.
    const std::vector<CardValue> bad{MakeCard(1, 1), MakeCard(200, 1)};
    EXPECT_EQ(HistogramOf(bad), RankHistogram{});
}

TEST(SortRanksDescending, LargestFirst) {
    std::vector<std::int16_t> ranks{5, 17, 3, 15, 5};
    SortRanksDescending(std::span<std::int16_t>(ranks));
    EXPECT_EQ(ranks, (std::vector<std::int16_t>{17, 15, 5, 5, 3}));
}

TEST(CardText, ParsesAndFormats) {
    EXPECT_EQ(ParseCard("10h"), MakeCard(10, 4));
    EXPECT_EQ(ParseCard("7sw#12"), MakeCard(7, 8, true, 12));
    EXPECT_EQ(ParseCard("17d#255"), MakeCard(17, 1, false, 255));
    for (const char* bad :
         {"", "2d", "18d", "10", "10x", "10hw#", "10h#256", "10h#1x", "10hww", "h10", "010000h"}) {
        EXPECT_EQ(ParseCard(bad), std::nullopt) << bad;
    }
    EXPECT_EQ(FormatCard(MakeCard(7, 8, true, 12)), "7sw#12");
    EXPECT_EQ(FormatCard(MakeCard(16, 1)), "16d#0");
    std::array<std::uint8_t, 3> out{};
    // "-" is the empty list; a list longer than out, an empty item or empty text is rejected.
    EXPECT_EQ(ParseRankList("-", out), 0u);
    EXPECT_EQ(ParseRankList("5,6,7", out), 3u);
    EXPECT_EQ(ParseRankList("5,6,7,8", out), std::nullopt);
    EXPECT_EQ(ParseRankList("5,,7", out), std::nullopt);
    EXPECT_EQ(ParseRankList("", out), std::nullopt);
}

} // namespace
} // namespace kesto::rules
