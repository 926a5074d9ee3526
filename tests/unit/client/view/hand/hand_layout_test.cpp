// The rules of the hand display without widgets: which faces exist, the
// arrangement order over card slots, where a row's cards stand, how a play's
// gaps close, when a small hand is centred again and when a card peeks.

#include "client/view/hand/hand_layout.h"
#include "core/rules/card.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>

namespace kesto::view::hand {
namespace {

using rules::CardValue;
using rules::MakeCard;

// Short names for the four suits passed to MakeCard below.
constexpr std::uint8_t kSpade = rules::kSuitSpades;
constexpr std::uint8_t kHeart = rules::kSuitHearts;
constexpr std::uint8_t kClub = rules::kSuitClubs;
constexpr std::uint8_t kDiamond = rules::kSuitDiamonds;

TEST(FaceAccepted, RejectsFacesThatNameNoCard) {
    struct Case {
        int face;
        bool accepted;
    };
    // Cases sit on both sides of each edge between accepted and rejected faces, plus the extremes
    // -1 and 255.
    const Case cases[] = {
        {-1, false},  {0, false},  {2, false},  {3, true},    {15, true},   {16, true},
        {17, true},   {18, true},  {19, true},  {31, true},   {32, false},  {34, false},
        {35, true},   {48, false}, {50, false}, {63, true},   {64, false},  {66, false},
        {67, true},   {80, true},  {82, true},  {96, false},  {98, false},  {112, false},
        {114, false}, {115, true}, {127, true}, {128, false}, {255, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FaceAccepted(c.face), c.accepted) << "face " << c.face;
    }
}

TEST(FaceIndexOf, RankPlusSixteenTimesSuitIndex) {
    // From these cases diamonds have suit index 0, hearts 2 and spades 3; the ace of spades gives
    // 14 + 48 = 62.
    EXPECT_EQ(FaceIndexOf(MakeCard(3, kDiamond)), 3);
    EXPECT_EQ(FaceIndexOf(MakeCard(14, kSpade)), 14 + 48);
    EXPECT_EQ(FaceIndexOf(MakeCard(10, kHeart, true, 77)), 10 + 32); // wild flag and id ignored
    EXPECT_EQ(FaceIndexOf(MakeCard(rules::kRankSmallJoker, kDiamond)), 16);
    EXPECT_EQ(FaceIndexOf(MakeCard(rules::kRankBigJoker, kDiamond)), 17);
}

// Every slot's imageIndex equals its slot number, so a test can see whether pictures moved with
// their cards. Cards fill consecutive slots from first, and first plus the card count must not
// pass kCardSlots.
std::array<model::CardSlot, model::kCardSlots> SlotsOf(const std::vector<CardValue>& cards,
                                                       int first = 0) {
    std::array<model::CardSlot, model::kCardSlots> slots{};
    for (std::size_t k = 0; k < slots.size(); ++k) {
        slots[k].imageIndex = static_cast<std::int16_t>(k);
    }
    for (std::size_t k = 0; k < cards.size(); ++k) {
        slots[static_cast<std::size_t>(first) + k].card = cards[k];
    }
    return slots;
}

// Reads count cards starting at slot first, for comparing the order after a sort.
std::vector<CardValue> CardsOf(const std::array<model::CardSlot, model::kCardSlots>& slots,
                               int first, int count) {
    std::vector<CardValue> cards;
    for (int k = first; k < first + count; ++k) {
        cards.push_back(slots[static_cast<std::size_t>(k)].card);
    }
    return cards;
}

TEST(SortSlotsByRank, OrdersJokersThreesThenDescending) {
    const CardValue bigJoker = MakeCard(rules::kRankBigJoker, kDiamond);
    const CardValue smallJoker = MakeCard(rules::kRankSmallJoker, kDiamond);
    const CardValue three = MakeCard(3, kClub);
    const CardValue wildSeven = MakeCard(7, kHeart, true);
    const CardValue two = MakeCard(rules::kRankTwo, kSpade);
    const CardValue ace = MakeCard(rules::kRankAce, kDiamond);
    const CardValue four = MakeCard(4, kSpade);
    const std::vector<CardValue> dealt{four, wildSeven, ace, smallJoker, three, two, bigJoker};

    struct Case {
        bool wildFirst;
        std::vector<CardValue> expected;
    };
    // Jokers and then the three lead in both cases. With wildFirst the wild seven comes next;
    // without it, the seven sorts by its own rank between the ace and the four, and the two sits
    // above the ace.
    const Case cases[] = {
        {true, {bigJoker, smallJoker, three, wildSeven, two, ace, four}},
        {false, {bigJoker, smallJoker, three, two, ace, wildSeven, four}},
    };
    for (const Case& c : cases) {
        auto slots = SlotsOf(dealt);
        SortSlotsByRank(slots, 0, static_cast<int>(dealt.size()), c.wildFirst);
        EXPECT_EQ(CardsOf(slots, 0, static_cast<int>(dealt.size())), c.expected)
            << "wildFirst " << c.wildFirst;
        // Sorting moves only the cards; each slot keeps its picture index.
        for (std::size_t k = 0; k < slots.size(); ++k) {
            EXPECT_EQ(slots[k].imageIndex, static_cast<int>(k)) << "pictures keep their slots";
        }
    }
}

TEST(SortSlotsByRank, EqualRanksBySuitSpadeHeartClubDiamond) {
    const std::vector<CardValue> dealt{MakeCard(9, kClub), MakeCard(9, kDiamond),
                                       MakeCard(9, kSpade), MakeCard(9, kHeart)};
    auto slots = SlotsOf(dealt);
    SortSlotsByRank(slots, 0, 4, false);
    // Equal ranks fall in suit order spade, heart, club, diamond whatever order they were dealt
    // in.
    EXPECT_EQ(CardsOf(slots, 0, 4),
              (std::vector<CardValue>{MakeCard(9, kSpade), MakeCard(9, kHeart), MakeCard(9, kClub),
                                      MakeCard(9, kDiamond)}));
}

TEST(SortSlotsByRank, SortsOnlyItsRangeAndStaysInsideTheSlots) {
    // A revealed row starts at the position's first free slot.
    const std::vector<CardValue> row{MakeCard(5, kSpade), MakeCard(12, kSpade),
                                     MakeCard(8, kSpade)};
    // The row fills slots 4..6, and slot 0 gets a card outside the range to prove it is left
    // alone.
    auto slots = SlotsOf(row, 4);
    slots[0].card = MakeCard(4, kClub);
    const SlotRange range = SortSlotsByRank(slots, 4, 3, false);
    EXPECT_EQ(range.first, 4);
    EXPECT_EQ(range.count, 3);
    EXPECT_EQ(
        CardsOf(slots, 4, 3),
        (std::vector<CardValue>{MakeCard(12, kSpade), MakeCard(8, kSpade), MakeCard(5, kSpade)}));
    EXPECT_EQ(slots[0].card, MakeCard(4, kClub));

    // Ranges are clipped to the slot array: 20 plus 13 runs past the end and leaves 7 slots, while
    // a start past the end or a negative one leaves none.
    EXPECT_EQ(SortSlotsByRank(slots, 20, 13, false).count, 7);
    EXPECT_EQ(SortSlotsByRank(slots, 40, 3, false).count, 0);
    EXPECT_EQ(SortSlotsByRank(slots, -2, -1, false).count, 0);
}

TEST(SortSlotsByGroups, AnswersWhereEachCardCameFrom) {
    const std::vector<CardValue> dealt{MakeCard(6, kSpade), MakeCard(9, kSpade),
                                       MakeCard(9, kHeart)};
    auto slots = SlotsOf(dealt);
    // from[k] is the old slot of the card now at slot k: the two nines move ahead of the six, so
    // the six from slot 0 ends at slot 2.
    const std::vector<int> from = SortSlotsByGroups(slots, 3, false);
    EXPECT_EQ(
        CardsOf(slots, 0, 3),
        (std::vector<CardValue>{MakeCard(9, kSpade), MakeCard(9, kHeart), MakeCard(6, kSpade)}));
    EXPECT_EQ(from, (std::vector<int>{1, 2, 0}));
}

TEST(RowCardLeft, TwentySevenCardsFitTheTable) {
    // At scale 1 the row runs from 197.6 to 802.4; the small table scales both.
    for (const double scale : {1.0, 0.78125}) {
        // Worked numbers at scale 1: 197.6 + 26 × 19.8 = 712.4, and adding the 90-pixel card gives
        // 802.4, mirroring 197.6 around 500.
        const double width = 90 * scale;
        const double first = RowCardLeft(500 * scale, 27, kLocalCardDesignWidth, scale, width, 0);
        const double last = RowCardLeft(500 * scale, 27, kLocalCardDesignWidth, scale, width, 26);
        EXPECT_NEAR(first, 197.6 * scale, 1e-9);
        EXPECT_NEAR(last + width, 802.4 * scale, 1e-9);
        EXPECT_NEAR(RowCardLeft(500 * scale, 27, kLocalCardDesignWidth, scale, width, 1) - first,
                    19.8 * scale, 1e-9);
    }
    // A revealed row of another seat uses its own card width.
    EXPECT_NEAR(RowCardLeft(220, 13, kOtherCardDesignWidth, 1.0, 80, 0), 220 - 1.82 * 80, 1e-9);
}

TEST(CardHeights, RaisedPeekedAndSelected) {
    // RaisedTop lifts a card by a fifth of its height, rounded: 120 / 5 = 24 gives 541.
    EXPECT_EQ(RaisedTop(565, 120), 541);
    EXPECT_EQ(RaisedTop(441, 94), 422); // small table: 94 / 5 rounds to 19
    EXPECT_FALSE(IsSelected(565, 565));
    // A card up to 5 pixels above its rest top counts as peeked, not selected; 6 or more counts as
    // selected.
    EXPECT_FALSE(IsSelected(560, 565)); // peeked
    EXPECT_TRUE(IsSelected(559, 565));
    EXPECT_TRUE(IsSelected(541, 565));
    EXPECT_TRUE(IsPeeked(560, 565));
    EXPECT_FALSE(IsPeeked(541, 565));
}

TEST(GapShifts, EachHalfClosesTowardsTheMiddle) {
    struct Case {
        std::vector<int> playedPositions;
        int count;
        std::vector<int> shifts;
    };
    const Case cases[] = {
        // Middle m = 3 of 7: positions 3 and 5 played; 4 closes by one, 6 by two.
        {{3, 5}, 7, {0, 0, 0, 0, -1, 0, -2}},
        // Left half: 1 played, 0 moves right by one.
        {{1}, 7, {1, 0, 0, 0, 0, 0, 0}},
        // Both halves, and nothing moves before the first played card of a walk.
        {{0, 7}, 8, {0, 0, 0, 0, 0, 0, 0, 0}},
        {{0, 6}, 8, {0, 0, 0, 0, 0, 0, 0, -1}},
        {{2, 4}, 8, {1, 1, 0, 0, 0, -1, -1, -1}},
        {{}, 5, {0, 0, 0, 0, 0}},
        {{0}, 1, {0}},
        {{}, 0, {}},
    };
    // The flags cover 27 positions, one per slot; count bounds the walk and sizes the returned
    // shifts.
    for (const Case& c : cases) {
        std::array<bool, 27> played{};
        for (int p : c.playedPositions) {
            played[static_cast<std::size_t>(p)] = true;
        }
        EXPECT_EQ(GapShifts(played, c.count), c.shifts) << "count " << c.count;
    }
}

TEST(RemoveFlaggedSlots, FollowingEntriesMoveUpWithTheirPictures) {
    auto slots = SlotsOf({MakeCard(3, kSpade), MakeCard(4, kSpade), MakeCard(5, kSpade),
                          MakeCard(6, kSpade), MakeCard(7, kSpade)});
    std::array<bool, 27> removed{};
    // Slots 1 and 3 go. The cards 3, 5 and 7 close up carrying pictures 0, 2 and 4, and the two
    // freed slots at the hand's end become default slots.
    removed[1] = removed[3] = true;
    EXPECT_EQ(RemoveFlaggedSlots(slots, 5, removed), 3);
    EXPECT_EQ(
        CardsOf(slots, 0, 3),
        (std::vector<CardValue>{MakeCard(3, kSpade), MakeCard(5, kSpade), MakeCard(7, kSpade)}));
    EXPECT_EQ(slots[1].imageIndex, 2);
    EXPECT_EQ(slots[2].imageIndex, 4);
    EXPECT_EQ(slots[3], model::CardSlot{});
    EXPECT_EQ(slots[4], model::CardSlot{});
    EXPECT_EQ(slots[5].imageIndex, 5) << "slots past the hand are left alone";
}

TEST(Recentre, ProbePositionRoundsHalvesToEven) {
    // The probe is count / 2 with halves rounded to even: 3 gives 1.5 → 2, 5 gives 2.5 → 2 and 7
    // gives 3.5 → 4.
    const std::pair<int, int> cases[] = {{1, 0}, {2, 1}, {3, 2}, {4, 2}, {5, 2},
                                         {6, 3}, {7, 4}, {8, 4}, {9, 4}};
    for (const auto& [count, probe] : cases) {
        EXPECT_EQ(RecentreProbePosition(count), probe) << "count " << count;
    }
}

TEST(Recentre, OnceThenAgainOnlyAfterMoreThanFourFurtherCards) {
    const int centre = 495;
    // The far position is 80 pixels off centre, past the allowance that 70 pixels stays within.
    const int far = centre - 80;
    RecentreLatch latch;
    EXPECT_FALSE(DecideRecentre(latch, 10, far, centre)) << "ten cards stay where they are";
    EXPECT_FALSE(DecideRecentre(latch, 9, centre - 70, centre)) << "within 70 pixels";
    EXPECT_FALSE(latch.set);
    EXPECT_TRUE(DecideRecentre(latch, 9, far, centre));
    EXPECT_TRUE(latch.set);
    EXPECT_EQ(latch.countAtLast, 9);
    // The latch holds at count 9: 7 and 5 are at most four fewer and do nothing, while 4 is five
    // fewer, recentres and moves the latch.
    EXPECT_FALSE(DecideRecentre(latch, 7, far, centre));
    EXPECT_FALSE(DecideRecentre(latch, 5, far, centre)) << "four cards since: still latched";
    EXPECT_TRUE(DecideRecentre(latch, 4, far, centre));
    EXPECT_EQ(latch.countAtLast, 4);
    EXPECT_FALSE(DecideRecentre(latch, 0, far, centre)) << "an empty hand has nothing to centre";
}

TEST(Recentre, LeftsSpreadAroundTheMiddlePosition) {
    // Each left is centre + (k − probe) × spacing, rounded: with 5 cards and probe 2, 495 − 39.6 =
    // 455.4 → 455 and 495 + 39.6 = 534.6 → 535.
    EXPECT_EQ(RecentredLefts(5, 495, 19.8), (std::vector<int>{455, 475, 495, 515, 535}));
    EXPECT_EQ(RecentredLefts(4, 495, 19.8), (std::vector<int>{455, 475, 495, 515}));
    EXPECT_EQ(RecentredLefts(1, 495, 19.8), (std::vector<int>{495}));
}

TEST(ShouldPeek, OnlyBetweenTurnsWithNothingSelected) {
    // The base is a pointer at (10, 10) on a 120-pixel card at rest, off turn, nothing raised,
    // boundary 20: the one state every case below changes.
    PeekInput base;
    base.cardAtRest = true;
    base.x = 10;
    base.y = 10;
    base.cardHeight = 120;
    base.boundary = 20;
    EXPECT_TRUE(ShouldPeek(base));

    struct Case {
        const char* what;
        PeekInput in;
        bool peeks;
    };
    // Copies the base and applies one change, so each case differs from the peeking base by that
    // change alone; the lambdas with two fields set both through the comma operator.
    auto with = [&](auto change) {
        PeekInput in = base;
        change(in);
        return in;
    };
    // With boundary 20 and the pointer beside the peeked card, x 22 falls inside the band while 17
    // and 23 lie just past its ends; y 115 falls in the bottom strip and 114 does not.
    const Case cases[] = {
        {"on turn", with([](PeekInput& in) { in.myTurn = true; }), false},
        {"card not at rest", with([](PeekInput& in) { in.cardAtRest = false; }), false},
        {"a card raised", with([](PeekInput& in) { in.raisedCount = 1; }), false},
        {"last lowered", with([](PeekInput& in) { in.lastLowered = true; }), false},
        {"bottom strip", with([](PeekInput& in) { in.y = 115; }), false},
        {"just above the strip", with([](PeekInput& in) { in.y = 114; }), true},
        {"inside the band", with([](PeekInput& in) { in.onLeftOfPeeked = true, in.x = 22; }),
         false},
        {"band's left end", with([](PeekInput& in) { in.onLeftOfPeeked = true, in.x = 17; }), true},
        {"band's right end", with([](PeekInput& in) { in.onLeftOfPeeked = true, in.x = 23; }),
         true},
        {"band only beside the peeked card", with([](PeekInput& in) { in.x = 20; }), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShouldPeek(c.in), c.peeks) << c.what;
    }
}

} // namespace
} // namespace kesto::view::hand
