// Arranging the hand and closing it after a play, on the real widgets: the
// faces follow the sorted cards while the pictures keep their places, the
// selection ends or travels with the cards, gaps close towards the middle and
// a small hand far from its centre is centred once.

#include "tests/flow/client/view/hand/hand_fixture.h"

#include <algorithm>

namespace kesto::view::testing {
namespace {

using rules::MakeCard;

class HandArrangement : public HandFixture {
protected:
    void SetUp() override {
        Build();
        Deal(SampleDeal());
    }

    std::vector<int> Lefts() {
        std::vector<int> lefts;
        for (int k = 0; k < table->seats[0].cardCount; ++k) {
            lefts.push_back(AtPosition(k).x());
        }
        return lefts;
    }

    void ExpectFacesFollowCards(int position, int first, int count) {
        const auto& seat = table->seats[static_cast<std::size_t>(position)];
        const std::array<std::array<ImageElement*, 27>*, 4> rows{
            &Elements().cards.cardImage0, &Elements().cards.cardImage1,
            &Elements().cards.cardImage2, &Elements().cards.cardImage3};
        for (int k = first; k < first + count; ++k) {
            const auto& slot = seat.cards[static_cast<std::size_t>(k)];
            EXPECT_EQ((*rows[static_cast<std::size_t>(position)])[static_cast<std::size_t>(
                                                                      slot.imageIndex)]
                          ->PictureId(),
                      FacePicture(view->tables, HandDisplay::FaceIndexOf(slot.card)))
                << "slot " << k;
        }
    }

    void Play(std::initializer_list<int> positions) {
        std::array<bool, 27> played{};
        for (int p : positions) {
            ASSERT_TRUE(hand->RaisePosition(p));
            played[static_cast<std::size_t>(p)] = true;
        }
        hand->CloseHandGaps(played);
    }
};

TEST_F(HandArrangement, ByRankLowersEverythingAndKeepsPlaces) {
    const std::vector<int> before = Lefts();
    for (int k : {1, 4, 9}) {
        hand->RaisePosition(k);
    }
    ASSERT_EQ(hand->RaisedCount(), 3);
    ASSERT_TRUE(hand->ArrangeHandByRank(0, 13, false, 0));
    EXPECT_TRUE(hand->SelectedPositions().empty());
    EXPECT_EQ(hand->RaisedCount(), 0);
    EXPECT_EQ(Lefts(), before);
    const auto& own = table->seats[0];
    EXPECT_EQ(own.cards[0].card, MakeCard(17, 1));
    EXPECT_EQ(own.cards[1].card, MakeCard(3, 8));
    EXPECT_EQ(own.cards[2].card, MakeCard(15, 2));
    EXPECT_EQ(own.cards[12].card, MakeCard(4, 8));
    for (int k = 0; k < 13; ++k) {
        EXPECT_EQ(own.cards[static_cast<std::size_t>(k)].imageIndex, k);
        EXPECT_TRUE(AtPosition(k).isVisibleTo(Elements().Pic1));
    }
    ExpectFacesFollowCards(0, 0, 13);
    // The overlays stay above the hand.
    const QObjectList& order = Elements().Pic1->children();
    EXPECT_GT(order.indexOf(Elements().buttons.Bank), order.indexOf(&AtPosition(12)));
}

TEST_F(HandArrangement, ByGroupsKeepsSelectedCardsRaised) {
    // The two nines (positions 0 and 6) and the queen (5) are raised.
    for (int k : {0, 5, 6}) {
        hand->RaisePosition(k);
    }
    ASSERT_TRUE(hand->ArrangeHandByGroups(false));
    const auto& own = table->seats[0];
    std::vector<rules::CardValue> raisedCards;
    for (int k : hand->SelectedPositions()) {
        raisedCards.push_back(own.cards[static_cast<std::size_t>(k)].card);
    }
    std::sort(raisedCards.begin(), raisedCards.end());
    std::vector<rules::CardValue> expected{MakeCard(9, 2), MakeCard(9, 8), MakeCard(12, 8)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(raisedCards, expected);
    EXPECT_EQ(own.cards[0].card, MakeCard(9, 8)) << "the pair leads";
    EXPECT_EQ(hand->RaisedCount(), 3);
    ExpectFacesFollowCards(0, 0, 13);
}

TEST_F(HandArrangement, RevealedRowOfAnotherSeat) {
    auto& seat = table->seats[1];
    for (int k = 0; k < 27; ++k) {
        seat.Slot(k).imageIndex = static_cast<std::int16_t>(k);
    }
    const std::vector<rules::CardValue> rest{MakeCard(5, 1), MakeCard(16, 1), MakeCard(11, 4)};
    for (std::size_t k = 0; k < rest.size(); ++k) {
        seat.Slot(4 + static_cast<int>(k)).card = rest[k];
    }
    ASSERT_TRUE(hand->ArrangeHandByRank(1, 3, false, 4));
    EXPECT_EQ(seat.cards[4].card, MakeCard(16, 1));
    auto& row = Elements().cards.cardImage1;
    // Row centre 220: 3 cards start 220 - (0.33 + 0.39) x 80; the side
    // seats' rows lie at 232, below the opposite seat's.
    EXPECT_EQ(row[4]->x(), static_cast<int>(std::lround(220 - 0.72 * 80)));
    EXPECT_EQ(row[5]->x() - row[4]->x(), 18);
    EXPECT_EQ(row[4]->y(), 232);
    EXPECT_TRUE(row[6]->isVisibleTo(Elements().Pic1));
    EXPECT_FALSE(row[3]->isVisibleTo(Elements().Pic1));
    ExpectFacesFollowCards(1, 4, 3);

    // A row that would run past the slots stops before slot 26.
    for (int k = 20; k < 27; ++k) {
        seat.Slot(k).card = MakeCard(6, 2);
    }
    ASSERT_TRUE(hand->ArrangeHandByRank(1, 13, false, 20));
    EXPECT_TRUE(row[25]->isVisibleTo(Elements().Pic1));
    EXPECT_FALSE(row[26]->isVisibleTo(Elements().Pic1));

    // A face that names no card stops the arrangement and says so.
    seat.Slot(4).card = MakeCard(0, 1);
    EXPECT_FALSE(hand->ArrangeHandByRank(1, 3, false, 4));
    EXPECT_FALSE(hand->ArrangeHandByRank(4, 3, false, 4));
}

TEST_F(HandArrangement, RevealedRowsOfTheOthersNeitherMeetNorLeaveTheTable) {
    // Every other seat still holds a full hand of 20 cards.
    auto& cards = Elements().cards;
    std::array<QRect, 4> rows{};
    for (int p = 1; p <= 3; ++p) {
        auto& seat = table->seats[static_cast<std::size_t>(p)];
        for (int k = 0; k < 20; ++k) {
            seat.Slot(k) = {MakeCard(static_cast<std::uint8_t>(3 + k % 13), 1),
                            static_cast<std::int16_t>(k)};
        }
        ASSERT_TRUE(hand->ArrangeHandByRank(p, 20, false, 0));
        auto& row = p == 1 ? cards.cardImage1 : p == 2 ? cards.cardImage2 : cards.cardImage3;
        for (int k = 0; k < 20; ++k) {
            rows[static_cast<std::size_t>(p)] |= row[static_cast<std::size_t>(k)]->geometry();
        }
    }
    const QRect surface = Elements().Pic1->rect();
    for (int p = 1; p <= 3; ++p) {
        EXPECT_TRUE(surface.contains(rows[static_cast<std::size_t>(p)])) << p;
    }
    EXPECT_FALSE(rows[2].intersects(rows[1]));
    EXPECT_FALSE(rows[2].intersects(rows[3])) << "the top row stays clear of the right one";
    EXPECT_FALSE(rows[1].intersects(rows[3]));
    // Nor do they meet the ready marks beside the portraits (70 x 29).
    for (int p = 1; p <= 3; ++p) {
        const QRect mark(Elements().seats.OK[static_cast<std::size_t>(p)]->pos(), QSize(70, 29));
        for (int q = 1; q <= 3; ++q) {
            EXPECT_FALSE(mark.intersects(rows[static_cast<std::size_t>(q)])) << p << " " << q;
        }
    }
}

TEST_F(HandArrangement, PlayClosesGapsTowardsTheMiddle) {
    const std::vector<int> before = Lefts();
    const int image8 = table->seats[0].cards[8].imageIndex;
    Play({6, 7});
    const auto& own = table->seats[0];
    ASSERT_EQ(own.cardCount, 11);
    // Positions left of the middle stay; those after the played pair close up
    // by two steps of 19.8.
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(AtPosition(k).x(), before[static_cast<std::size_t>(k)]) << k;
    }
    EXPECT_EQ(own.cards[6].imageIndex, image8);
    for (int k = 6; k < 11; ++k) {
        EXPECT_EQ(AtPosition(k).x(), before[static_cast<std::size_t>(k + 2)] - 40) << k;
    }
    EXPECT_EQ(own.cards[11], model::CardSlot{});
    EXPECT_TRUE(hand->SelectedPositions().empty());
}

TEST_F(HandArrangement, SmallHandIsCentredOnceThenAfterMoreThanFourCards) {
    // Four cards from the right end leave nine cards left of the centre.
    Play({9, 10, 11, 12});
    ASSERT_EQ(table->seats[0].cardCount, 9);
    const int centre = hand->HandCentre();
    EXPECT_EQ(AtPosition(4).x(), centre);
    EXPECT_EQ(AtPosition(5).x(), centre + 20);
    EXPECT_EQ(AtPosition(0).x(), centre - 79);
    const QObjectList& order = Elements().Pic1->children();
    EXPECT_LT(order.indexOf(&AtPosition(3)), order.indexOf(&AtPosition(4)));
    EXPECT_LT(order.indexOf(&AtPosition(4)), order.indexOf(&AtPosition(5)));

    // Pushed far off the centre again, the row stays while no more than four
    // cards left since; the fifth releases the latch and centres it again.
    for (int k = 0; k < 9; ++k) {
        AtPosition(k).move(AtPosition(k).x() - 100, AtPosition(k).y());
    }
    for (int last = 8; last >= 5; --last) {
        Play({last});
        EXPECT_EQ(AtPosition(2).x(), centre - 40 - 100) << "after position " << last;
    }
    Play({4});
    ASSERT_EQ(table->seats[0].cardCount, 4);
    EXPECT_EQ(Lefts(), (std::vector<int>{centre - 40, centre - 20, centre, centre + 20}));
}

TEST_F(HandArrangement, ResetPutsTheTableBackToWaiting) {
    hand->RaisePosition(3);
    MoveOver(AtPosition(5), {5, 10});
    hand->SetHandEnabled(false);
    hand->Reset();
    EXPECT_EQ(hand->RaisedCount(), 0);
    EXPECT_EQ(hand->PeekedImage(), -1);
    EXPECT_EQ(hand->LastLoweredImage(), -1);
    for (ImageElement* card : Elements().cards.cardImage0) {
        EXPECT_FALSE(card->isVisibleTo(Elements().Pic1));
        EXPECT_TRUE(card->isEnabled());
        EXPECT_EQ(card->size(), QSize(90, 120));
    }
    EXPECT_FALSE(Elements().cards.imgFaPai->isVisibleTo(Elements().Pic1));
    EXPECT_EQ(Elements().cards.imgFaPai->geometry(), QRect(467, 280, 100, 140));
    EXPECT_EQ(Elements().cards.shanImage[2]->pos(), QPoint(885, 240));
    EXPECT_FALSE(Elements().cards.shanImage[2]->isVisibleTo(Elements().Pic1));
}

} // namespace
} // namespace kesto::view::testing
