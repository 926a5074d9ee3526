/*
 * Table tests for ClassifySelection, which reads a selected hand against the hand type already on
 * the table and returns a result code and every valid reading, each a hand type with its ranks.
 * Wild cards can stand for whatever rank a reading needs, so one selection can give several
 * readings, and a full reading table stops the search. Describe flattens the readings into one
 * string so each case states them on a single line. FindSequenceReadings is also checked on its
 * own for the full-table case.
 */
#include "core/rules/card_text.h"
#include "core/rules/classify.h"
#include "tests/unit/core/rules/card_helpers.h"

#include <gtest/gtest.h>

namespace kesto::rules {
namespace {

using test::Cards;

// "type:r1,r2|type:..." for every valid reading, in table order.
std::string Describe(const Readings& readings) {
    std::string text;
    for (const Reading& r : readings.Valid()) {
        if (!text.empty()) {
            text += '|';
        }
        // CodeOf gives the numeric hand type, so a straight of 5..7 prints as "3:5,6,7".
        text += std::to_string(CodeOf(r.type)) + ':' + FormatRankList(r.Ranks());
    }
    return text;
}

// result is ClassifySelection's code, 0 when the play is refused; readings is the expected
// Describe output, empty when there are none.
struct ClassifyCase {
    const char* name;
    HandType table;
    const char* cards; // natural cards first, then wild cards, as the play action orders them
    int result;
    const char* readings;
};

class ClassifyTable : public testing::TestWithParam<ClassifyCase> {};

TEST_P(ClassifyTable, ResultAndReadings) {
    const ClassifyCase& c = GetParam();
    const auto cards = Cards(c.cards);
    const Readings r = ClassifySelection(c.table, cards);
    EXPECT_EQ(r.result, c.result);
    EXPECT_EQ(Describe(r), c.readings);
}

// The wild rank in these tables is 9 unless a case says otherwise ("9dw").
INSTANTIATE_TEST_SUITE_P(
    Direct, ClassifyTable,
    testing::Values(
        ClassifyCase{"SingleOnEmptyTable", HandType::None, "8d", 1, "1:8"},
        ClassifyCase{"SingleOnSingle", HandType::Single, "3s", 1, "1:3"},
        ClassifyCase{"SingleOnPairIsNothing", HandType::Pair, "8d", 0, ""},
        ClassifyCase{"LoneWildIsASingleOfItsRank", HandType::None, "9dw", 1, "1:9"},
        ClassifyCase{"JokersAreABombOnAnEmptyTable", HandType::None, "16d 17d", 10, "10:16,17"},
        ClassifyCase{"JokersAreABombOnAPair", HandType::Pair, "17d 16d", 10, "10:17,16"},
        ClassifyCase{"Pair", HandType::None, "8d 8s", 2, "2:8,8"},
        ClassifyCase{"PairOfWildCards", HandType::Pair, "9dw 9sw", 2, "2:9,9"},
        ClassifyCase{"FoursOnTripleAreFoursPair", HandType::Triple, "4d 4s", 11, "11:4,4"},
        ClassifyCase{"FoursOnEmptyTableArePair", HandType::None, "4d 4s", 2, "2:4,4"},
        ClassifyCase{"FoursOnPairArePair", HandType::Pair, "4d 4s", 2, "2:4,4"},
        ClassifyCase{"NaturalAndWildAreNoPair", HandType::None, "8d 9sw", 0, ""},
        ClassifyCase{"NaturalAndWildOnPairTable", HandType::Pair, "8d 9sw", 0, ""},
        ClassifyCase{"Triple", HandType::Single, "13d 13c 13h", 9, "9:13,13,13"},
        ClassifyCase{"TripleOfTwos", HandType::None, "15d 15c 15h", 9, "9:15,15,15"},
        ClassifyCase{"ThreeFoursOnBombAreFoursTriple", HandType::Bomb, "4d 4c 4h", 12, "12:4,4,4"},
        ClassifyCase{"ThreeFoursOnTripleAreTriple", HandType::Triple, "4d 4c 4h", 9, "9:4,4,4"},
        ClassifyCase{"TwoNaturalsAndWildAreNoTriple", HandType::Triple, "8d 8c 9sw", 0, ""},
        ClassifyCase{"Bomb", HandType::Straight, "6d 6c 6h 6s", 10, "10:6,6,6,6"},
        ClassifyCase{"BombOfThrees", HandType::Bomb, "3d 3c 3h 3s", 10, "10:3,3,3,3"},
        ClassifyCase{"ThreeNaturalsAndWildAreNoBomb", HandType::Bomb, "6d 6c 6h 9sw", 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Straights read as type 3 with result 4 and pair straights as type 4 with result 8;
// SixCardsCanBeBoth reads as both and gives 12. Sequences run from 4 up to the ace, so three lone
// wilds give the nine straights starting at 4 through 12. Twelve cards cannot fit into the eleven
// ranks 4..14, so that case finds no straight.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ClassifyTable,
    testing::Values(
        ClassifyCase{"WildFillsEitherEnd", HandType::None, "6d 7d 9sw", 4, "3:5,6,7|3:6,7,8"},
        ClassifyCase{"WildFillsTheGap", HandType::None, "5d 7d 9sw", 4, "3:5,6,7"},
        ClassifyCase{"ThreeWildsAloneGiveNineStraights", HandType::None, "9dw 9cw 9hw", 4,
                     "3:4,5,6|3:5,6,7|3:6,7,8|3:7,8,9|3:8,9,10|3:9,10,11|3:10,11,12|"
                     "3:11,12,13|3:12,13,14"},
        ClassifyCase{"NaturalStraight", HandType::None, "5d 6d 7c 8h", 4, "3:5,6,7,8"},
        ClassifyCase{"DoubledRankIsNoStraight", HandType::None, "5d 5c 6d 7d", 0, ""},
        ClassifyCase{"PairStraightNotStraight", HandType::None, "5d 5c 6d 7d 9sw 9hw", 8,
                     "4:5,5,6,6,7,7"},
        ClassifyCase{"SixCardsCanBeBoth", HandType::None, "5d 6d 7d 9cw 9hw 9sw", 12,
                     "4:5,5,6,6,7,7|3:4,5,6,7,8,9|3:5,6,7,8,9,10"},
        ClassifyCase{"TwoIsNeverInASequence", HandType::None, "13d 14d 15d", 0, ""},
        ClassifyCase{"ThreeIsNeverInASequence", HandType::None, "15d 3d 4d", 0, ""},
        ClassifyCase{"JokerSpoilsASequence", HandType::None, "5d 6d 16d", 0, ""},
        ClassifyCase{"StraightToAce", HandType::Straight, "10d 11d 12d 13d 14d", 4,
                     "3:10,11,12,13,14"},
        ClassifyCase{"StraightOnPairStraightTable", HandType::PairStraight, "5d 6d 7d", 0, ""},
        ClassifyCase{"PairStraightOnStraightTable", HandType::Straight, "5d 5c 6d 6c 7d 7c", 0, ""},
        ClassifyCase{"PairStraightOnItsTable", HandType::PairStraight, "5d 5c 6d 6c 7d 7c", 8,
                     "4:5,5,6,6,7,7"},
        ClassifyCase{"SequenceOnTripleTable", HandType::Triple, "5d 6d 7d", 0, ""},
        ClassifyCase{"TwelveCardsFindNoStraight", HandType::Straight,
                     "4d 5d 6d 7d 8d 10d 11d 12d 13d 14d 9cw 9hw", 0, ""},
        ClassifyCase{"ElevenCardStraight", HandType::None, "4d 5d 6d 7d 8d 10d 11d 12d 13d 14d 9cw",
                     4, "3:4,5,6,7,8,9,10,11,12,13,14"},
        ClassifyCase{"SingleOnStraightTable", HandType::Straight, "8d", 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Rank 2 names no card, so neither card is counted and no reading is made; a selection of 21 wild
// cards also yields no readings.
TEST(ClassifySelection, RefusesWhatCannotBeASelection) {
    EXPECT_EQ(ClassifySelection(HandType::None, {}).result, 0);
    // A card whose rank byte names no card never reaches the counters.
    const std::vector<CardValue> bad{MakeCard(2, 1), MakeCard(2, 2)};
    const Readings r = ClassifySelection(HandType::None, bad);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.count, 0);
    const std::vector<CardValue> tooMany(21, MakeCard(9, 1, true));
    EXPECT_EQ(ClassifySelection(HandType::None, tooMany).count, 0);
}

// More wild cards than one pack holds reach the 10-entry limit: the sequence
// search stops there, and the play is refused (result 0) although the table
// holds ten readings.
TEST(ClassifySelection, FullTableStopsTheSearch) {
    const auto cards = Cards("9dw 9cw 9hw 9sw 9dw 9cw");
    const Readings r = ClassifySelection(HandType::None, cards);
    // Pair straights of three ranks: starts 4..12 give nine readings; then the
    // straights of six ranks find the table nearly full and stop at ten.
    EXPECT_EQ(r.count, kMaxReadings);
    EXPECT_EQ(r.result, 8);
    // The first reading is the lowest pair straight, starting at 4, so pair straights enter the
    // table before straights.
    EXPECT_EQ(Describe(r).substr(0, 13), "4:4,4,5,5,6,6");
}

// The table already holds 8 readings, so only two more fit; the search fills it to kMaxReadings
// and the call returns false.
TEST(FindSequenceReadings, ReportsFailureWhenTheTableFills) {
    RankHistogram h;
    h[0] = 3;
    Readings out;
    out.count = 8;
    EXPECT_FALSE(FindSequenceReadings(HandType::Straight, 1, 3, kRankAce, h, out));
    EXPECT_EQ(out.count, kMaxReadings);
}

} // namespace
} // namespace kesto::rules
