/*
 * Table-driven checks that ComputeHints lists hints in the expected order for many table plays and
 * hands, each compared through a compact text form. Direct tests cover SearchHintGroups stopping
 * at its storage limit and its handling of an out-of-range rank window. A final test checks how
 * SlotsToRaise turns a hint's ranks back into hand positions.
 */
#include "core/rules/card_text.h"
#include "core/rules/hints.h"
#include "tests/unit/core/rules/card_helpers.h"

#include <gtest/gtest.h>
#include <vector>

namespace kesto::rules {
namespace {

using test::Cards;

// "type:count:r1,r2|..." in list order.
std::string Describe(const Hints& hints) {
    // The output is empty when there are no valid hints. For instance, the
    // SingleThreeOnlyJokersAndUp case expects "1:1:16|9:3:8,8,8".
    std::string text;
    for (const Hint& h : hints.Valid()) {
        if (!text.empty()) {
            text += '|';
        }
        text += std::to_string(CodeOf(h.type)) + ':' + std::to_string(h.count) + ':' +
                FormatRankList(h.Ranks());
    }
    return text;
}

// hand is text that test::Cards parses in slot order, and hints is the expected Describe output,
// which is empty when nothing can be played.
struct HintCase {
    const char* name;
    HandType table;
    std::vector<std::uint8_t> tableRanks;
    const char* hand;
    std::uint8_t wildRank;
    const char* hints;
};

class HintTable : public testing::TestWithParam<HintCase> {};

TEST_P(HintTable, ListsHintsInPressOrder) {
    const HintCase& c = GetParam();
    const auto hand = Cards(c.hand);
    // SingleTwo, traced through the step-by-step version: a table single 15 makes the search start
    // at 16, giving the jokers 16 and 17. Then comes the 3, because the start 16 is not past 16
    // and the table is no 3. Then the triples 5 and 8 (four 5s leave one spare), the bomb of 5s,
    // and last the joker pair.
    EXPECT_EQ(Describe(ComputeHints(c.table, c.tableRanks, hand, c.wildRank)), c.hints);
}

using T = HandType;

// The name lambda turns each case's name field into the test name, so names must be unique and
// made only of identifier characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, HintTable,
    testing::Values(
        HintCase{"SingleTwo",
                 T::Single,
                 {15},
                 "16d 17d 3d 8d 8c 8h 5d 5c 5h 5s",
                 9,
                 "1:1:16|1:1:17|1:1:3|9:3:5,5,5|9:3:8,8,8|10:4:5,5,5,5|10:2:16,17"},
        HintCase{"SingleThreeOnlyJokersAndUp",
                 T::Single,
                 {3},
                 "16d 3c 15d 8d 8c 8h",
                 9,
                 "1:1:16|9:3:8,8,8"},
        HintCase{"SingleBigJokerLeavesTriplesAndBombs",
                 T::Single,
                 {17},
                 "16d 3c 15d 8d 8c 8h 6d 6c 6h 6s",
                 9,
                 "9:3:6,6,6|9:3:8,8,8|10:4:6,6,6,6"},
        // Larger groups are broken up for a pair; the 3s come after the upward search.
        HintCase{
            "PairOfFives", T::Pair, {5, 5}, "5d 5c 8d 8c 8h 3d 3c", 9, "2:2:8,8|2:2:3,3|9:3:8,8,8"},
        HintCase{"StraightNeedsNaturalRanks",
                 T::Straight,
                 {5, 6, 7},
                 "6d 7d 8d 9d 10d 12dw",
                 12,
                 "3:3:6,7,8|3:3:7,8,9|3:3:8,9,10"},
        HintCase{"PairStraight",
                 T::PairStraight,
                 {4, 4, 5, 5, 6, 6},
                 "5d 5c 6d 6c 7d 7c 8d 8c",
                 9,
                 "4:6:5,5,6,6,7,7|4:6:6,6,7,7,8,8"},
        HintCase{"BombOfNines",
                 T::Bomb,
                 {9, 9, 9, 9},
                 "4d 4c 4h 7d 7c 7h 7s 16d 17d",
                 12,
                 "10:4:7,7,7,7|10:2:16,17|12:3:4,4,4"},
        HintCase{"JokerBombStillMeetsFours", T::Bomb, {16, 17}, "7d 7c 7h 7s", 12, "10:4:7,7,7,7"},
        HintCase{"TripleOfKings",
                 T::Triple,
                 {13, 13, 13},
                 "4d 4c 3d 3c 3h 14d 14c 14h 6d 6c 6h 6s 16d 17d",
                 9,
                 "9:3:14,14,14|9:3:3,3,3|10:4:6,6,6,6|10:2:16,17|11:2:4,4"},
        HintCase{"FoursPairTableOnlyJokers",
                 T::FoursPair,
                 {4, 4},
                 "8d 8c 8h 8s 16d 17d",
                 9,
                 "10:2:16,17"},
        HintCase{"FoursTripleTableWithoutJokers", T::FoursTriple, {4, 4, 4}, "8d 8c 8h 8s", 9, ""},
        HintCase{"OneWildIsASingleOfItsRank", T::Single, {6}, "9dw 5d", 9, "1:1:9"},
        HintCase{"TwoWildsAreNoSingle", T::Single, {6}, "9dw 9cw 5d", 9, ""},
        HintCase{"TwoWildsAreAPairOfTheirRank", T::Pair, {6, 6}, "9dw 9cw 5d", 9, "2:2:9,9"},
        HintCase{"WildsNeverFillAStraightGap", T::Straight, {4, 5, 6}, "7d 9d 8hw", 8, ""},
        // A straight longer than the hand finds nothing even if the ranks are there.
        HintCase{"HandShorterThanTable", T::Straight, {4, 5, 6, 7, 8}, "9d 10d 11d 12d", 9, ""},
        // More groups than there are ranks: nothing of the table's type.
        HintCase{"TableLongerThanTheRanks",
                 T::Straight,
                 {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 4, 5, 6, 7, 8, 9},
                 "4d 5d 6d 7d 8d 9d 10d 11d 12d 13d 14d 4c 5c 6c 7c 8c 9c",
                 9,
                 ""},
        HintCase{"EmptyTableOnlyStandAlonePlays",
                 T::None,
                 {},
                 "8d 8c 8h 16d 17d",
                 9,
                 "9:3:8,8,8|10:2:16,17"}),
    [](const auto& info) { return std::string(info.param.name); });

// The search stops storing at 21 hints (a hand from one pack never gets
// there); the plain appends after it still fit the table.
TEST(SearchHintGroups, StopsAtTheSearchLimit) {
    // Four of every rank 3 to 17 means every single and every triple fits.
    RankHistogram h;
    for (int r = 3; r <= 17; ++r) {
        h[static_cast<std::size_t>(r)] = 4;
    }
    Hints many;
    many.count = 15;
    // The single search starts from 15 stored hints and adds the ranks 3 to 8, reaching the limit
    // before rank 9. The triple search that follows adds nothing, because the count is already at
    // the limit. A handCount of 60 keeps the hand-size guard from returning early.
    SearchHintGroups(HandType::Single, 1, 1, 1, 3, 17, h, 60, 0, many);
    EXPECT_EQ(many.count, kHintSearchLimit);
    SearchHintGroups(HandType::Triple, 3, 3, 1, 3, 15, h, 60, 0, many);
    EXPECT_EQ(many.count, kHintSearchLimit);
}

TEST(SearchHintGroups, RangeIsClampedToCardRanks) {
    RankHistogram h;
    h[0] = 1; // a wild card is no rank of its own unless its rank is named
    Hints out;
    // The window runs far past both ends of the rank scale. The only count is in slot 0, and
    // wildRank 0 names no card rank, so the expected result is no hint at all.
    SearchHintGroups(HandType::Single, 1, 1, 1, -5, 40, h, 1, 0, out);
    EXPECT_EQ(out.count, 0);
}

} // namespace
} // namespace kesto::rules

namespace kesto::rules {
namespace {

TEST(SlotsToRaise, LeftmostUntakenCardOfEachRank) {
    const auto hand = test::Cards("8s 9dw 5d 8h 8c 9cw");
    // Fields in order: type, count, rankCount (0 here) and ranks.
    Hint pair{HandType::Pair, 2, 2, {8, 8}};
    // Hand slots 0 to 5 hold 8s, 9dw, 5d, 8h, 8c and 9cw. The pair of 8s takes the first two 8
    // slots, 0 and 3, and the 9 pair takes the two wild cards in slots 1 and 5.
    EXPECT_EQ(test::Ints(SlotsToRaise(pair, hand).Slots()), (std::vector<int>{0, 3}));
    Hint wildPair{HandType::Pair, 2, 2, {9, 9}};
    EXPECT_EQ(test::Ints(SlotsToRaise(wildPair, hand).Slots()), (std::vector<int>{1, 5}));
    // A rank the hand no longer holds is skipped.
    Hint gone{HandType::Triple, 3, 3, {5, 5, 5}};
    EXPECT_EQ(test::Ints(SlotsToRaise(gone, hand).Slots()), (std::vector<int>{2}));
}

} // namespace
} // namespace kesto::rules
