#include "core/rules/arrange.h"
#include "core/rules/card_text.h"
#include "tests/unit/core/rules/card_helpers.h"

#include <gtest/gtest.h>
#include <vector>

namespace kesto::rules {
namespace {

using test::Cards;

std::string Describe(std::span<const CardValue> cards) {
    std::string text;
    for (const CardValue c : cards) {
        if (!text.empty()) {
            text += ' ';
        }
        text += FormatCard(c);
    }
    return text;
}

struct ArrangeCase {
    const char* name;
    bool byRank;
    bool wildFirst;
    const char* hand;
    const char* arranged;
};

class ArrangeTable : public testing::TestWithParam<ArrangeCase> {};

TEST_P(ArrangeTable, Orders) {
    const ArrangeCase& c = GetParam();
    auto cards = Cards(c.hand);
    const auto before = cards;
    const SlotMoves from =
        c.byRank ? ArrangeHandByRank(cards, c.wildFirst) : ArrangeHandByGroups(cards, c.wildFirst);
    EXPECT_EQ(Describe(cards), c.arranged);
    ASSERT_EQ(from.size(), cards.size());
    for (std::size_t k = 0; k < cards.size(); ++k) {
        EXPECT_EQ(cards[k], before[static_cast<std::size_t>(from[k])]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Groups, ArrangeTable,
    testing::Values(ArrangeCase{"JokerBeforeThree", false, false, "3d#1 16d#2", "16d#2 3d#1"},
                    ArrangeCase{"ThreeBeforeAce", false, false, "14d#1 3d#2", "3d#2 14d#1"},
                    ArrangeCase{"TwoBeforeAce", false, false, "14d#1 15d#2", "15d#2 14d#1"},
                    ArrangeCase{"LargerGroupsFirst", false, false, "17d#1 5d#2 8d#3 5s#4 8s#5 8h#6",
                                "8s#5 8h#6 8d#3 5s#4 5d#2 17d#1"},
                    // Two wild cards and a natural pair: all groups of two, the wild ones first.
                    ArrangeCase{"WildFirstLeadsGroups", false, true, "6d#1 9dw#2 6c#3 9sw#4",
                                "9sw#4 9dw#2 6c#3 6d#1"},
                    // Without wildFirst the wild card sits in its rank, ordered by suit only.
                    ArrangeCase{"WildAmongItsRank", false, false, "9h#1 9dw#2 9s#3",
                                "9s#3 9h#1 9dw#2"},
                    ArrangeCase{"ThreesAreNotExchanged", false, false, "3s#1 3d#2", "3s#1 3d#2"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Rank, ArrangeTable,
    testing::Values(ArrangeCase{"JokersThreesThenDescending", true, false,
                                "5d#1 3c#2 17d#3 15h#4 16d#5 14s#6",
                                "17d#3 16d#5 3c#2 15h#4 14s#6 5d#1"},
                    ArrangeCase{"SuitOrderWithinRank", true, false, "8d#1 8s#2 8c#3 8h#4",
                                "8s#2 8h#4 8c#3 8d#1"},
                    // Whatever the order they come in, jokers lead, then the 3, then the wild 7.
                    ArrangeCase{"WildAfterJokersAndThree", true, true,
                                "16d#1 17d#2 3h#3 7dw#4 13s#5", "17d#2 16d#1 3h#3 7dw#4 13s#5"},
                    ArrangeCase{"WildAfterJokersOtherOrder", true, true,
                                "7dw#4 13s#5 3h#3 17d#2 16d#1", "17d#2 16d#1 3h#3 7dw#4 13s#5"},
                    ArrangeCase{"WildSortsByRankWhenNotFirst", true, false, "7dw#4 13s#5 8d#6",
                                "13s#5 8d#6 7dw#4"}),
    [](const auto& info) { return std::string(info.param.name); });

// The arrangement by groups keeps the selection: a raised card is still raised
// at its new place and a card moving into a raised slot is lowered.
TEST(ApplySlotMoves, RaisedStateFollowsTheCards) {
    auto cards = Cards("5d#1 8d#2 8s#3 14h#4");
    std::vector<char> raised{1, 0, 0, 1}; // the 5 and the ace
    const SlotMoves from = ArrangeHandByGroups(cards, false);
    ApplySlotMoves(from, std::span<char>(raised));
    EXPECT_EQ(Describe(cards), "8s#3 8d#2 14h#4 5d#1");
    EXPECT_EQ(raised, (std::vector<char>{0, 0, 1, 1}));
}

} // namespace
} // namespace kesto::rules
