/*
 * Tests BeatsTablePlay, which decides whether a play of one hand type and rank list beats the play
 * on the table. Every case runs through both overloads: one takes the rank lists as they are
 * given, and the other takes raw pointers with counts. The pointer form must give the same answer
 * and also leave both lists sorted largest first.
 */
#include "core/rules/compare.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace kesto::rules {
namespace {

// ranks and tableRanks are card ranks in any order, as in the rules tests; beats is the expected
// answer.
struct BeatsCase {
    const char* name;
    HandType type;
    std::vector<std::uint8_t> ranks;
    HandType table;
    std::vector<std::uint8_t> tableRanks;
    bool beats;
};

class BeatsTable : public testing::TestWithParam<BeatsCase> {};

// The list overload, with the lists in the order the case gives.
TEST_P(BeatsTable, Decides) {
    const BeatsCase& c = GetParam();
    EXPECT_EQ(BeatsTablePlay(c.type, c.ranks, c.table, c.tableRanks), c.beats);
}

// Copies are passed because this overload sorts the lists in place; the checks read them reversed,
// so is_sorted confirms a descending order.
TEST_P(BeatsTable, TheClientsListsGiveTheSameAnswerAndAreLeftSorted) {
    const BeatsCase& c = GetParam();
    std::vector<std::uint8_t> ranks = c.ranks;
    std::vector<std::uint8_t> table = c.tableRanks;
    EXPECT_EQ(BeatsTablePlay(ranks.data(), static_cast<int>(ranks.size()), c.type, table.data(),
                             static_cast<int>(table.size()), c.table),
              c.beats);
    EXPECT_TRUE(std::is_sorted(table.rbegin(), table.rend())) << "the table play, largest first";
    EXPECT_TRUE(std::is_sorted(ranks.rbegin(), ranks.rend()));
}

using T = HandType;

// The cases set out the ordering. Among singles, 3 ranks above 2 (15) but below the small joker
// (16), and equal ranks never beat. Any bomb, whether four of a kind or the joker pair, beats a
// bomb on the table whatever the ranks. Straights must match in length. A triple beats a single
// and a pair straight. A fours pair beats a triple but does not lose to a bomb, since a bomb
// cannot beat it. A fours triple beats a bomb but not an equal fours triple.
INSTANTIATE_TEST_SUITE_P(
    Cases, BeatsTable,
    testing::Values(
        BeatsCase{"HigherSingle", T::Single, {9}, T::Single, {8}, true},
        BeatsCase{"EqualSingle", T::Single, {8}, T::Single, {8}, false},
        BeatsCase{"ThreeOnTwo", T::Single, {3}, T::Single, {15}, true},
        BeatsCase{"TwoOnThree", T::Single, {15}, T::Single, {3}, false},
        BeatsCase{"SmallJokerOnThree", T::Single, {16}, T::Single, {3}, true},
        BeatsCase{"ThreeOnSmallJoker", T::Single, {3}, T::Single, {16}, false},
        BeatsCase{"ThreeOnThree", T::Single, {3}, T::Single, {3}, false},
        BeatsCase{"PairOfThreesOnPairOfTwos", T::Pair, {3, 3}, T::Pair, {15, 15}, true},
        BeatsCase{"BombOnPairOfThrees", T::Bomb, {16, 17}, T::Pair, {3, 3}, true},
        BeatsCase{"LowBombOnHighBomb", T::Bomb, {5, 5, 5, 5}, T::Bomb, {9, 9, 9, 9}, true},
        BeatsCase{"JokersOnFourCardBomb", T::Bomb, {16, 17}, T::Bomb, {9, 9, 9, 9}, true},
        BeatsCase{"FourCardBombOnJokers", T::Bomb, {5, 5, 5, 5}, T::Bomb, {17, 16}, true},
        BeatsCase{
            "LongerStraight", T::Straight, {6, 7, 8, 9, 10}, T::Straight, {5, 6, 7, 8, 9}, true},
        BeatsCase{"StraightOfOtherLength",
                  T::Straight,
                  {6, 7, 8, 9, 10, 11},
                  T::Straight,
                  {5, 6, 7, 8, 9},
                  false},
        // Only the highest code counts, whatever order the lists come in.
        BeatsCase{"UnsortedLists",
                  T::PairStraight,
                  {7, 6, 6, 7, 5, 5},
                  T::PairStraight,
                  {6, 4, 5, 4, 6, 5},
                  true},
        BeatsCase{"TripleOnSingle", T::Triple, {4, 4, 4}, T::Single, {17}, true},
        BeatsCase{"TripleOnPairStraight",
                  T::Triple,
                  {4, 4, 4},
                  T::PairStraight,
                  {5, 5, 6, 6, 7, 7},
                  true},
        BeatsCase{"PairStraightOnStraight",
                  T::PairStraight,
                  {5, 5, 6, 6, 7, 7},
                  T::Straight,
                  {4, 5, 6},
                  false},
        BeatsCase{"BombOnTriple", T::Bomb, {5, 5, 5, 5}, T::Triple, {13, 13, 13}, true},
        BeatsCase{"TripleOnBomb", T::Triple, {3, 3, 3}, T::Bomb, {5, 5, 5, 5}, false},
        BeatsCase{"FoursPairOnTriple", T::FoursPair, {4, 4}, T::Triple, {13, 13, 13}, true},
        BeatsCase{"BombOnFoursPair", T::Bomb, {16, 17}, T::FoursPair, {4, 4}, false},
        BeatsCase{"FoursTripleOnBomb", T::FoursTriple, {4, 4, 4}, T::Bomb, {16, 17}, true},
        BeatsCase{"FoursTripleOnFoursTriple",
                  T::FoursTriple,
                  {4, 4, 4},
                  T::FoursTriple,
                  {4, 4, 4},
                  false},
        BeatsCase{
            "TripleOfThreesOnTripleOfTwos", T::Triple, {3, 3, 3}, T::Triple, {15, 15, 15}, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kesto::rules
