#include "core/protocol/messages/play_message.h"
#include "core/rules/classify.h"
#include "core/rules/play.h"
#include "tests/unit/core/rules/card_helpers.h"

#include <gtest/gtest.h>
#include <vector>

namespace kesto::rules {
namespace {

using test::Card;
using test::Cards;
using test::Ints;

TEST(SelectionFromHand, NaturalCardsFirstThenWildInSlotOrder) {
    const auto hand = Cards("9dw#1 5d#2 8c#3 9sw#4 7h#5 6d#6");
    const bool raised[] = {true, true, false, true, true, false};
    const Selection s = SelectionFromHand(hand, raised);
    ASSERT_EQ(s.count, 4);
    EXPECT_EQ(s.wildCount, 2);
    EXPECT_EQ(CardIdOf(s.cards[0]), 2);
    EXPECT_EQ(CardIdOf(s.cards[1]), 5);
    EXPECT_EQ(CardIdOf(s.cards[2]), 1);
    EXPECT_EQ(CardIdOf(s.cards[3]), 4);
    EXPECT_EQ(Ints(std::span<const std::uint8_t>(s.handSlots.data(), 4)),
              (std::vector<int>{1, 4, 0, 3}));
}

TEST(SelectionFromHand, MoreThanTwentyCardsCannotBePlayed) {
    const std::vector<CardValue> hand(21, Card("5d"));
    const std::vector<char> raisedChars(21, 1);
    bool raised[21];
    std::fill(std::begin(raised), std::end(raised), true);
    const Selection s = SelectionFromHand(hand, raised);
    EXPECT_TRUE(s.overflow);
    EXPECT_EQ(s.count, 0);
}

// 5, 7 and a wild card on a free lead: one straight 5-6-7; the wild card sits
// between the natural cards and stands for the 6.
TEST(EncodeReading, WildCardFillsTheGap) {
    const auto selection = Cards("5d#10 7c#11 9hw#30");
    const Readings r = ClassifySelection(HandType::None, selection);
    ASSERT_EQ(r.count, 1);
    const auto play = EncodeReading(r.entries[0], selection);
    ASSERT_TRUE(play);
    const auto m = BuildPlayMessageFor(2, *play);
    EXPECT_EQ(m.U8(16), 1);
    EXPECT_EQ(m.U8(17), 3);
    EXPECT_EQ(m.U8(18), 3);
    EXPECT_EQ(m.U8(20), 10);
    EXPECT_EQ(m.U8(21), 30);
    EXPECT_EQ(m.U8(22), 11);
    EXPECT_EQ(m.U8(40), 6 * 16 + 4);
    EXPECT_EQ(m.U8(41), 9);
    EXPECT_EQ(m.U8(42), 1);
    EXPECT_EQ(m.U8(43), 30);
    EXPECT_EQ(Ints(std::span<const std::uint8_t>(play->selectionIndex.data(), 3)),
              (std::vector<int>{0, 2, 1}));
}

// A pair of wild cards: both stand for their own rank and both get a record.
TEST(EncodeReading, PairOfWildCardsStandForThemselves) {
    const auto selection = Cards("9dw#1 9sw#2");
    const Readings r = ClassifySelection(HandType::None, selection);
    ASSERT_EQ(r.result, 2);
    const auto play = EncodeReading(r.entries[0], selection);
    ASSERT_TRUE(play);
    const auto m = BuildPlayMessageFor(1, *play);
    EXPECT_EQ(m.U8(16), 2);
    EXPECT_EQ(m.U8(20), 1);
    EXPECT_EQ(m.U8(21), 2);
    EXPECT_EQ(m.U32LE(40), WithSubstitute(selection[0], 9));
    EXPECT_EQ(m.U32LE(44), WithSubstitute(selection[1], 9));
}

// A wild card of a rank the reading needs is matched as itself, and the next
// gap takes the next wild card: the records follow the order of use.
TEST(EncodeReading, WildOfANeededRankIsUsedAsItself) {
    const auto selection = Cards("5d#1 8d#2 6hw#3 6sw#4");
    const Readings r = ClassifySelection(HandType::None, selection);
    ASSERT_EQ(r.count, 1);
    EXPECT_EQ(Ints(r.entries[0].Ranks()), (std::vector<int>{5, 6, 7, 8}));
    const auto play = EncodeReading(r.entries[0], selection);
    ASSERT_TRUE(play);
    ASSERT_EQ(play->wildCount, 2);
    EXPECT_EQ(play->wildRecords[0], WithSubstitute(selection[2], 6));
    EXPECT_EQ(play->wildRecords[1], WithSubstitute(selection[3], 7));
}

TEST(EncodeReading, RefusesAReadingOfOtherCards) {
    const auto selection = Cards("5d 7c");
    Reading straight{HandType::Straight, 3, {5, 6, 7}};
    EXPECT_EQ(EncodeReading(straight, selection), std::nullopt);
    const auto three = Cards("5d 7c 8d");
    EXPECT_EQ(EncodeReading(straight, three), std::nullopt);
}

// The receiver rebuilds the reading from the ids it knows and the records.
class ClaimedPlay : public testing::Test {
protected:
    // Cards in message order and the message's records, as encoded by the sender.
    void Encode(const char* selectionText, int reading = 0) {
        selection = Cards(selectionText);
        const Readings r = ClassifySelection(HandType::None, selection);
        ASSERT_GT(r.count, reading);
        const auto play = EncodeReading(r.entries[reading], selection);
        ASSERT_TRUE(play);
        type = play->type;
        played.assign(play->Cards().begin(), play->Cards().end());
        records.assign(play->WildRecords().begin(), play->WildRecords().end());
        expected = Ints(r.entries[reading].Ranks());
    }
    std::optional<Reading> Check() {
        return ReadingOfClaimedPlay(HandType::None, type, played, records);
    }
    std::vector<CardValue> selection, played, records;
    HandType type{};
    std::vector<int> expected;
};

TEST_F(ClaimedPlay, AcceptsWhatTheSenderEncoded) {
    for (const char* sel : {"5d 7c 9hw", "9dw 9sw", "5d 5c 6d 7d 9hw 9sw", "16d 17d", "3d"}) {
        Encode(sel);
        const auto r = Check();
        ASSERT_TRUE(r) << sel;
        EXPECT_EQ(Ints(r->Ranks()), expected) << sel;
    }
    Encode("6d 7d 9hw", 1);
    const auto r = Check();
    ASSERT_TRUE(r);
    EXPECT_EQ(Ints(r->Ranks()), (std::vector<int>{6, 7, 8}));
}

TEST_F(ClaimedPlay, RefusesTamperedClaims) {
    Encode("5d 7c 9hw");
    auto wrongRank = records;
    wrongRank[0] = WithSubstitute(Card("9hw"), 8); // 5, 8, 7 is no straight
    EXPECT_FALSE(ReadingOfClaimedPlay(HandType::None, type, played, wrongRank));
    auto otherCard = records;
    otherCard[0] = WithSubstitute(Card("9sw"), 6); // a record of a card not played
    EXPECT_FALSE(ReadingOfClaimedPlay(HandType::None, type, played, otherCard));
    EXPECT_FALSE(ReadingOfClaimedPlay(HandType::None, type, played, {}));
    auto extra = records;
    extra.push_back(records[0]);
    EXPECT_FALSE(ReadingOfClaimedPlay(HandType::None, type, played, extra));
    EXPECT_FALSE(ReadingOfClaimedPlay(HandType::None, HandType::PairStraight, played, records));
    // A straight does not go on a pair.
    EXPECT_FALSE(ReadingOfClaimedPlay(HandType::Pair, type, played, records));
}

TEST(ReadingLabel, NamesRanksWithoutSeparator) {
    EXPECT_EQ(ReadingLabel(Reading{HandType::Straight, 5, {10, 11, 12, 13, 14}}), "10JQKA");
    EXPECT_EQ(ReadingLabel(Reading{HandType::Bomb, 2, {16, 17}}), "小王大王");
    EXPECT_EQ(ReadingLabel(Reading{HandType::Single, 2, {2, 3}}), "3");
}

} // namespace
} // namespace kesto::rules
