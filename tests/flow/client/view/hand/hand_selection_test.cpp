// Picking cards with the pointer on the real table widgets: clicks raise and
// lower with their sounds, right clicks ask for the play, a resting pointer
// peeks between turns, and a lowered card waits for the pointer to leave it.

#include "tests/flow/client/view/hand/hand_fixture.h"

#include <QSignalSpy>

namespace kesto::view::testing {
namespace {

// Every test starts at full scale with the thirteen sample cards dealt in slot order, so position
// k shows picture k.
class HandSelection : public HandFixture {
protected:
    void SetUp() override {
        Build();
        Deal(SampleDeal());
    }
};

TEST_F(HandSelection, DealtRowStandsOnTheBaseLineCentredOnTheHand) {
    // At full scale the base line is 565 and every dealt card's top sits on it.
    EXPECT_EQ(B(), 565);
    for (int k = 0; k < 13; ++k) {
        ImageElement& card = AtPosition(k);
        EXPECT_TRUE(card.isVisibleTo(Elements().Pic1)) << k;
        EXPECT_EQ(card.y(), 565) << k;
        // 500 - (0.11 x 13 + 0.39) x 90 + 19.8 k
        EXPECT_EQ(card.x(), static_cast<int>(std::lround(336.2 + 19.8 * k))) << k;
        // Each face shows the picture the face table gives for its slot's card.
        EXPECT_EQ(card.PictureId(), FacePicture(view->tables, HandDisplay::FaceIndexOf(
                                                                  table->seats[0].cards[k].card)));
    }
    // Position 8 stands at 336.2 + 19.8 × 8 = 494.6, which rounds to 495. That value is the centre
    // Deal recorded.
    EXPECT_EQ(hand->HandCentre(), AtPosition(8).x());
}

TEST_F(HandSelection, ClicksRaiseAndLowerWithTheirSounds) {
    QSignalSpy clicked(hand.get(), &HandDisplay::CardClicked);
    Press(AtPosition(3), Qt::LeftButton);
    // A left click raises a card by 24 pixels at full scale.
    EXPECT_EQ(AtPosition(3).y(), 565 - 24);
    Press(AtPosition(7), Qt::LeftButton);
    EXPECT_EQ(hand->RaisedCount(), 2);
    EXPECT_EQ(hand->SelectedPositions(), (std::vector<int>{3, 7}));

    Press(AtPosition(3), Qt::LeftButton);
    EXPECT_EQ(AtPosition(3).y(), 565);
    EXPECT_EQ(hand->RaisedCount(), 1);
    // Lowering records the picture index of the lowered card, here 3.
    EXPECT_EQ(hand->LastLoweredImage(), 3);
    Press(AtPosition(3), Qt::LeftButton);
    EXPECT_EQ(hand->RaisedCount(), 2);
    // Each raise plays "sys020.wav" and each lower plays "sys030.wav", in click order.
    EXPECT_EQ(effects,
              (std::vector<std::string>{"sys020.wav", "sys020.wav", "sys030.wav", "sys020.wav"}));
    // All four left clicks emit CardClicked.
    EXPECT_EQ(clicked.count(), 4);

    // Other buttons and cards outside the hand select nothing.
    Press(AtPosition(5), Qt::MiddleButton);
    // Cutting cardCount to 12 takes picture 12 out of the hand, so a click on it changes nothing.
    table->seats[0].cardCount = 12;
    Press(Card(12), Qt::LeftButton);
    EXPECT_EQ(hand->SelectedPositions(), (std::vector<int>{3, 7}));

    hand->LowerAll();
    EXPECT_TRUE(hand->SelectedPositions().empty());
    EXPECT_EQ(hand->RaisedCount(), 0);
}

// A right click on a card, on Pic1 or on Pic2 asks for the play. A left click on the table does
// not, which gives three requests in all.
TEST_F(HandSelection, RightButtonOnHandOrTableAsksForThePlay) {
    QSignalSpy play(hand.get(), &HandDisplay::PlayRequested);
    Press(AtPosition(2), Qt::RightButton);
    Press(*Elements().Pic1, Qt::RightButton);
    Press(*Elements().Pic2, Qt::RightButton);
    Press(*Elements().Pic1, Qt::LeftButton);
    EXPECT_EQ(play.count(), 3);
    EXPECT_TRUE(hand->SelectedPositions().empty()) << "a right click selects nothing";
}

TEST_F(HandSelection, DisabledHandTakesNoClicks) {
    hand->SetHandEnabled(false);
    EXPECT_FALSE(AtPosition(0).isEnabled());
    hand->SetHandEnabled(true);
    EXPECT_TRUE(AtPosition(0).isEnabled());
}

TEST_F(HandSelection, RestingPointerPeeksOneCardBetweenTurns) {
    MoveOver(AtPosition(5), {5, 10});
    // A peek lifts the card by 5 pixels, less than a selection raise.
    EXPECT_EQ(AtPosition(5).y(), 560);
    EXPECT_EQ(hand->PeekedImage(), 5);
    EXPECT_TRUE(hand->SelectedPositions().empty()) << "a peeked card is not selected";

    MoveOver(AtPosition(6), {5, 10});
    EXPECT_EQ(AtPosition(5).y(), 565);
    EXPECT_EQ(AtPosition(6).y(), 560);

    // The bottom strip of a card does not peek it.
    MoveOver(AtPosition(8), {5, 120 - 5});
    EXPECT_EQ(AtPosition(8).y(), 565);
    EXPECT_EQ(hand->PeekedImage(), 6);

    // Movement over the table surface ends the peek.
    MoveOver(*Elements().Pic1, {5, 5});
    EXPECT_EQ(AtPosition(6).y(), 565);
    EXPECT_EQ(hand->PeekedImage(), -1);
}

// While the deal fills the hand, slots beyond the cards shown have no picture
// yet; with nothing peeked, the pointer over the card before such a slot must
// not take the empty slot for the peeked card.
TEST_F(HandSelection, APointerOverAHandStillBeingDealtPeeksOnlyItsCards) {
    // Slots 5 to 12 lose their pictures, as if they were not dealt yet.
    for (int k = 5; k < 13; ++k) {
        table->seats[0].cards[static_cast<std::size_t>(k)].imageIndex = -1;
    }
    MoveOver(AtPosition(4), {5, 10});
    EXPECT_EQ(hand->PeekedImage(), 4);
    EXPECT_EQ(AtPosition(4).y(), 560);
}

TEST_F(HandSelection, BandAtTheEdgeOfThePeekedCardKeepsItPeeked) {
    MoveOver(AtPosition(6), {5, 10});
    const int boundary = AtPosition(6).x() - AtPosition(5).x(); // 20 at scale 1
    // Card 5 runs past the boundary to its right edge. Points within 2 pixels of the boundary on
    // either side keep 6 peeked.
    for (const int x : {boundary - 2, boundary, boundary + 2}) {
        MoveOver(AtPosition(5), {x, 10});
        EXPECT_EQ(hand->PeekedImage(), 6) << "x " << x;
    }
    // Three pixels left of the boundary is far enough for card 5 to take the peek, and card 6
    // drops back.
    MoveOver(AtPosition(5), {boundary - 3, 10});
    EXPECT_EQ(hand->PeekedImage(), 5);
    EXPECT_EQ(AtPosition(6).y(), 565);
}

TEST_F(HandSelection, NoPeekOnTurnOrWithACardRaised) {
    bool myTurn = false;
    // Peeking depends on this query. It returns whatever myTurn holds at the moment of each move.
    hand->SetTurnQuery([&] { return myTurn; });
    MoveOver(AtPosition(4), {5, 10});
    ASSERT_EQ(hand->PeekedImage(), 4);

    myTurn = true;
    MoveOver(AtPosition(9), {5, 10});
    EXPECT_EQ(AtPosition(4).y(), 565) << "the turn puts the peeked card back";
    EXPECT_EQ(AtPosition(9).y(), 565);
    EXPECT_EQ(hand->PeekedImage(), -1);

    myTurn = false;
    // With one card raised, no card peeks, even though it is not the player's turn.
    Press(AtPosition(1), Qt::LeftButton);
    for (int k : {2, 9, 10}) {
        MoveOver(AtPosition(k), {5, 10});
        EXPECT_EQ(AtPosition(k).y(), 565) << k;
    }
    EXPECT_EQ(hand->PeekedImage(), -1);
}

TEST_F(HandSelection, LoweredCardPeeksAgainOnlyAfterThePointerVisitedAnother) {
    Press(AtPosition(4), Qt::LeftButton);
    Press(AtPosition(4), Qt::LeftButton);
    // Two moves over the card just lowered do not peek it. The pointer never left it.
    MoveOver(AtPosition(4), {5, 10});
    MoveOver(AtPosition(4), {6, 11});
    EXPECT_EQ(AtPosition(4).y(), 565);
    MoveOver(AtPosition(5), {5, 10});
    EXPECT_EQ(AtPosition(5).y(), 560);
    // After visiting card 5, the pointer peeks card 4 again and card 5 drops back.
    MoveOver(AtPosition(4), {5, 10});
    EXPECT_EQ(AtPosition(4).y(), 560);
    EXPECT_EQ(AtPosition(5).y(), 565);
}

TEST_F(HandSelection, RaisedCardsOfHintsCountAsSelected) {
    EXPECT_TRUE(hand->RaisePosition(2));
    // Raising a card that is already up, or a position outside the 13-card hand, returns false and
    // changes nothing.
    EXPECT_FALSE(hand->RaisePosition(2));
    EXPECT_FALSE(hand->RaisePosition(13));
    EXPECT_FALSE(hand->RaisePosition(-1));
    EXPECT_EQ(hand->SelectedPositions(), (std::vector<int>{2}));
    EXPECT_EQ(hand->RaisedCount(), 1);
    // Raising from code plays no sound.
    EXPECT_TRUE(effects.empty());
}

TEST(HandFaces, RejectedFacesChangeNothing) {
    auto view = BuildTable(kFullScale);
    model::TableState table;
    HandDisplay hand(*view, table, nullptr);
    ImageElement& card = *view->window.Elements().cards.cardImage0[0];
    // The arguments are row, slot and face. Row 0 uses cardImage0 and row 2 uses cardImage2.
    ASSERT_TRUE(hand.SetCardFace(0, 0, 62));
    EXPECT_EQ(card.PictureId(), 62);
    // A refused face leaves the earlier picture 62 in place.
    for (const int face : {0, 32, 50, 128, -1}) {
        EXPECT_FALSE(hand.SetCardFace(0, 0, face)) << face;
        EXPECT_EQ(card.PictureId(), 62) << face;
    }
    // Row 4, slot 27 and slot −1 are refused.
    EXPECT_FALSE(hand.SetCardFace(4, 0, 62));
    EXPECT_FALSE(hand.SetCardFace(0, 27, 62));
    EXPECT_FALSE(hand.SetCardFace(1, -1, 62));
    // Accepted but beyond the face table: the card shows no face at all.
    EXPECT_TRUE(hand.SetCardFace(0, 0, 83));
    EXPECT_FALSE(card.HasPicture());
    EXPECT_TRUE(hand.SetCardFace(2, 26, 18));
    EXPECT_EQ(view->window.Elements().cards.cardImage2[26]->PictureId(), 18);

    // A dealt slot with a face that names no card is refused.
    table.seats[0].cardCount = 1;
    // A card with value 0 and a slot whose picture index is −1 are both refused when shown as
    // dealt.
    table.seats[0].Slot(0) = {rules::MakeCard(0, 1), 0};
    EXPECT_FALSE(hand.ShowDealtCard(0));
    table.seats[0].Slot(0) = {rules::MakeCard(5, 1), -1};
    EXPECT_FALSE(hand.ShowDealtCard(0)) << "a slot without picture";
    EXPECT_FALSE(hand.ShowDealtCard(27));
}

TEST(HandScale, SmallTableScalesTheRowAndTheRaise) {
    auto view = BuildTable(kSmallScale);
    model::TableState table;
    WriteAnchors(table, kSmallScale);
    HandDisplay hand(*view, table, nullptr);
    hand.Reset();
    auto cards = SampleDeal();
    for (std::size_t k = 0; k < cards.size(); ++k) {
        table.seats[0].Slot(static_cast<int>(k)) = {cards[k], static_cast<std::int16_t>(k)};
    }
    table.seats[0].cardCount = 13;
    for (int k = 0; k < 13; ++k) {
        ASSERT_TRUE(hand.ShowDealtCard(k));
    }
    ImageElement& first = *view->window.Elements().cards.cardImage0[0];
    EXPECT_EQ(hand.BaseLine(), 441);
    EXPECT_EQ(first.size(), QSize(70, 94));
    EXPECT_EQ(first.y(), 441);
    // This is the same offset as the full-scale row, 1.82 × 90. Here it is scaled and measured
    // from 391.
    EXPECT_EQ(first.x(), static_cast<int>(std::lround(391 - 1.82 * 90 * kSmallScale)));
    ASSERT_TRUE(hand.RaisePosition(0));
    // At this scale a raise lifts the card by 19 pixels instead of 24.
    EXPECT_EQ(first.y(), 441 - 19);
}

} // namespace
} // namespace kesto::view::testing
