// The other seats' plays: cards laid face up from the seat's own pictures
// (a wild card showing its own face, framed with the rank it stands for,
// while the table counts that rank), the wild rank's indicator and marks,
// bombs doubling the stake, passes with their bubbles, new tricks clearing the table, the bomb
// and its bubble, cards received besides a play, the stacks by count, and
// the end of a seat's picture store.

#include "client/displays/table_displays.h"
#include "client/view/layout/display_scale.h"
#include "client/view/pictures/picture_table.h"
#include "client/view/widgets/animated_gif.h"
#include "client/view/widgets/image_element.h"
#include "tests/flow/client/game/turn_fixture.h"

namespace kesto::testing {
namespace {

using displays::PlayedCardsDisplay;

// Plays arrive through ReceivePlay. acting and next are seat masks with bit 1 << position: 1 is
// the own seat, 2, 4 and 8 are positions 1 to 3. next = 1 hands the turn to the own seat.
class PlaysFlow : public TurnFixture {
protected:
    // Only the first tableCount entries of tableRanks belong to the current play; the rest is
    // whatever an earlier play left.
    std::vector<std::uint8_t> TableRanks() {
        const model::TableState& t = records().table;
        return {t.tableRanks.begin(), t.tableRanks.begin() + t.tableCount};
    }
    // Stack pictures come in two sets, and the view's display scale picks the larger one.
    bool Large() { return view::UsesLargePictures(client->View().scale); }
};

TEST_F(PlaysFlow, AnotherSeatsPlayLiesFaceUpAndIsTheOneToBeat) {
    Dealt();
    // The wild 7 of hearts plays as a 9.
    const std::uint32_t wild = WildAs("7hw#31", 9);
    ReceivePlay({.acting = 2, .cards = {CardOf("9s#30"), wild}, .type = 2, .next = 4});
    const model::TableState& t = records().table;
    EXPECT_EQ(t.tableType, 2);
    EXPECT_EQ(TableRanks(), (std::vector<std::uint8_t>{9, 9})) << "the wild card counts as a 9";
    EXPECT_EQ(OtherCard(1, 0)->PictureId(), FacePictureOf(CardOf("9s")));
    EXPECT_EQ(OtherCard(1, 1)->PictureId(), FacePictureOf(CardOf("7h")))
        << "but shows its own face";
    EXPECT_FALSE(OtherCard(1, 0)->isHidden());
    EXPECT_FALSE(OtherCard(1, 1)->isHidden());
    EXPECT_GT(OtherCard(1, 1)->x(), OtherCard(1, 0)->x());
    EXPECT_EQ(t.played[1].shown.count, 2);
    // The seat's store of played pictures now starts its next play at slot 2, after the two used
    // here.
    EXPECT_EQ(t.played[1].playedStoreStart, 2);
    // 13 dealt minus 2 played leaves 11. The stack picture is chosen from that count and the
    // picture size.
    EXPECT_EQ(t.seats[1].cardCount, 11);
    EXPECT_EQ(displays().played.StackPictureShown(1),
              PlayedCardsDisplay::StackPicture(1, 11, Large()));

    // The next play of the seat takes the next pictures; the last one goes.
    ReceivePlay({.acting = 2,
                 .cards = {CardOf("5d#40"), CardOf("6d#41"), WildAs("7cw#42", 7), CardOf("8d#43"),
                           CardOf("4d#44")},
                 .type = 3,
                 .next = 4});
    // The wild 7 of clubs counts as the 7 it stands for. The five ranks are kept sorted largest
    // first, not in the order they arrived.
    EXPECT_EQ(TableRanks(), (std::vector<std::uint8_t>{8, 7, 6, 5, 4})) << "largest first";
    EXPECT_TRUE(OtherCard(1, 0)->isHidden());
    EXPECT_FALSE(OtherCard(1, 2)->isHidden());
    // The first play's two pictures move to hidden (the previous trick), and the new play starts
    // at store slot 2.
    EXPECT_EQ(t.played[1].hidden.count, 2);
    EXPECT_EQ(t.played[1].shown.pictures[0], 2);
    // 11 minus 5 leaves 6.
    EXPECT_EQ(t.seats[1].cardCount, 6);
}

TEST_F(PlaysFlow, TheWildRankShowsFromTheDealAndEveryPlayedWildCardIsFramedWithItsRank) {
    Dealt();
    EXPECT_EQ(displays().wildRank.RankShown(), 7) << "the deal's wild reference is a 7";
    // Indicator pictures are counted from rank 3: the 7 gives kWildIndicatorFirst + 4.
    EXPECT_EQ(elements().cards.Vorla->PictureId(), view::pictures::kWildIndicatorFirst + 7 - 3);

    // Position 1 plays a straight with a wild 7 standing for the 6.
    ReceivePlay({.acting = 2,
                 .cards = {CardOf("4d#40"), CardOf("5d#41"), WildAs("7cw#42", 6), CardOf("8d#43"),
                           CardOf("9d#44")},
                 .type = 3,
                 .next = 4});
    // Each position has its own run of frames in imgVrkuang, starting at FirstWildFrame(position).
    const int first = PlayedCardsDisplay::FirstWildFrame(1);
    const view::ImageElement* frame = elements().cards.imgVrkuang[static_cast<std::size_t>(first)];
    EXPECT_FALSE(frame->isHidden());
    EXPECT_EQ(frame->geometry(), OtherCard(1, 2)->geometry()) << "over the third card";
    // Rank 6 gives kWildFrameFirst + 3, on the same rank-3 base as the indicator.
    EXPECT_EQ(frame->PictureId(), view::pictures::kWildFrameFirst + 6 - 3)
        << "its badge names the 6";
    EXPECT_EQ(records().table.played[1].wildFrameCount, 1);
    EXPECT_TRUE(elements().cards.imgVrkuang[static_cast<std::size_t>(first + 1)]->isHidden())
        << "natural cards get no frame";

    // A pass by position 2 that opens a new trick clears the played cards and their frames, but
    // not the hand's wild rank.
    ReceivePlay({.acting = 4, .next = 8, .newTrick = true});
    EXPECT_TRUE(frame->isHidden()) << "the frame goes with the play";
    EXPECT_EQ(displays().wildRank.RankShown(), 7) << "the indicator stays for the hand";
}

TEST_F(PlaysFlow, TheOwnWildCardsCarryTheirMarkAndNoOtherCardDoes) {
    SitDown();
    ReceiveDeal(Deal({"3s#1", "4h#2", "5c#3", "6d#4", "7cw#14", "8s#5", "9h#6", "10c#7", "11d#8",
                      "12s#9", "13h#10", "14c#11", "15d#12"}));
    int marked = 0;
    for (int k = 0; k < own().cardCount; ++k) {
        const model::CardSlot& slot = own().Slot(k);
        const auto* card = elements().cards.cardImage0[static_cast<std::size_t>(slot.imageIndex)];
        const bool wild = rules::IsWild(slot.card);
        // Only the wild card gets the corner mark as overlay; every other card has overlay 0.
        EXPECT_EQ(card->OverlayId(), wild ? view::pictures::kWildCornerMark : 0) << k;
        marked += wild ? 1 : 0;
    }
    EXPECT_EQ(marked, 1);
}

// Every bomb doubles the stake like a word of the bidding: the multiplier on
// the table follows, and the score panel gets a line for it, so the base
// stake times the lines' doublings is what each loser paid.
TEST_F(PlaysFlow, ABombDoublesTheStakeOnTheTableAndInTheSettlementLines) {
    SitDown();
    protocol::DealMessage deal = ThirteenCards();
    deal.baseStake = 50;
    ReceiveDeal(deal);
    // skipNextPassBubble is set in the records before the bidding starts.
    records().table.skipNextPassBubble = true;
    EXPECT_EQ(displays().stakes.BaseStakeText(), QStringLiteral("50"));
    EXPECT_EQ(displays().stakes.MultiplierText(), QStringLiteral("1"));

    // The multiplier starts at 1. The call and the grab each double it, giving 4.
    ReceiveBidState(0, false, protocol::kBidCall, 2);
    ReceiveBidState(2, true, protocol::kBidGrab, 4); // position 1 calls
    ReceiveBidState(4, true, protocol::kBidKick, 0); // position 2 grabs: banker
    EXPECT_EQ(displays().stakes.MultiplierText(), QStringLiteral("4"));
    // A bomb from position 3 doubles the 4 to 8.
    ReceivePlay({.acting = 8,
                 .cards = {CardOf("9s#30"), CardOf("9h#31"), CardOf("9c#32"), CardOf("9d#33")},
                 .type = 10,
                 .next = 1});
    EXPECT_EQ(displays().stakes.MultiplierText(), QStringLiteral("8"));
    EXPECT_EQ(displays().stakes.StampShown(), 814) << "a bomb's own stamp";

    // The banker (position 2) went out first: each of the others pays the
    // unit, 50 x 8.
    protocol::EndOfHand e = CoinsEndOfHand({-400, -400, 1200, -400});
    e.callDoubling = true;
    // callDoubling and the grabbed code give the panel its bidding lines, next to the bomb's line.
    e.rows[2].doublingCode = protocol::kDoublingGrabbed;
    Receive(protocol::BuildEndOfHand(e));
    const QStringList lines = displays().settlementPanel.Lines(0);
    EXPECT_TRUE(lines.contains(QStringLiteral("     炸：  ×2")));
    // Each line ending in ×2 doubles the base: the call, the grab and the bomb give 50 x 2 x 2 x 2
    // = 400.
    std::int64_t stake = 50;
    for (const QString& line : lines) {
        if (line.endsWith(QStringLiteral("×2"))) {
            stake *= 2;
        }
    }
    EXPECT_EQ(stake, 400) << "the lines multiply to what the losers paid";
    EXPECT_FALSE(displays().stakes.Showing()) << "between hands nothing is at stake";
}

TEST_F(PlaysFlow, InTheBlueColourSetPassesShowTheBlueBubbles) {
    Dealt();
    client->View().window.ShowColourSet(true);
    // The own seat opens the play. That opening pass-like message shows no bubble.
    ReceivePlay({.acting = 1, .next = 1, .newTrick = true});
    ReceivePlay({.acting = 4, .cards = {CardOf("9s#30")}, .type = 1, .next = 8});
    ReceivePlay({.acting = 8, .cards = {CardOf("10s#31")}, .type = 1, .next = 1});
    ReceivePlay({.acting = 1, .next = 2});
    ReceivePlay({.acting = 2, .next = 4});
    // The same passes as in the next test, but the blue set gives position 1 bubble 11 and
    // position 2 bubble 16, instead of 3 and 17.
    EXPECT_EQ(elements().seats.Speak[1]->PictureId(), client->View().tables.playBubbles[11]);
    ReceivePlay({.acting = 4, .next = 8});
    EXPECT_EQ(elements().seats.Speak[2]->PictureId(), client->View().tables.playBubbles[16]);
}

TEST_F(PlaysFlow, APassShowsItsBubbleAndPutsTheSeatsPlayAway) {
    Dealt();
    ReceivePlay({.acting = 1, .next = 1, .newTrick = true});
    // An opening with newTrick is not shown as a pass.
    EXPECT_FALSE(displays().bidBubbles.Showing(1)) << "the opening of the play shows no pass";
    ReceivePlay({.acting = 4, .cards = {CardOf("9s#30")}, .type = 1, .next = 8});
    ReceivePlay({.acting = 8, .cards = {CardOf("10s#31")}, .type = 1, .next = 1});
    ReceivePlay({.acting = 1, .next = 2});
    EXPECT_FALSE(displays().bidBubbles.Showing(0)) << "no bubble for the own pass";
    ReceivePlay({.acting = 2, .next = 4});
    EXPECT_EQ(elements().seats.Speak[1]->PictureId(), client->View().tables.playBubbles[3]);
    ReceivePlay({.acting = 4, .next = 8});
    EXPECT_FALSE(displays().bidBubbles.Showing(1)) << "one bubble at a time";
    EXPECT_TRUE(displays().bidBubbles.Showing(2));
    EXPECT_EQ(elements().seats.Speak[2]->PictureId(), client->View().tables.playBubbles[17]);
    // The passing seat's play is put away: its one picture moves from shown to hidden.
    EXPECT_TRUE(OtherCard(2, 0)->isHidden()) << "the passing seat's play goes";
    EXPECT_EQ(records().table.played[2].shown.count, 0);
    EXPECT_EQ(records().table.played[2].hidden.count, 1);
    EXPECT_FALSE(OtherCard(3, 0)->isHidden()) << "the play to beat stays";
    // After 41 ticks the remaining bubble has timed out.
    Step(41);
    EXPECT_FALSE(displays().bidBubbles.Showing(2));
}

TEST_F(PlaysFlow, ANewTrickClearsTheTable) {
    Dealt();
    ReceivePlay({.acting = 4, .cards = {CardOf("9s#30")}, .type = 1, .next = 8});
    ReceivePlay({.acting = 8, .next = 1});
    ReceivePlay({.acting = 1, .next = 2});
    // A new trick hides every seat's played cards. next = 4 gives the turn to position 2, so the
    // own turn flag stays off.
    ReceivePlay({.acting = 2, .next = 4, .newTrick = true});
    EXPECT_TRUE(OtherCard(2, 0)->isHidden());
    EXPECT_FALSE(records().table.myPlayTurn);
}

TEST_F(PlaysFlow, AnotherSeatsBombGoesOffOnceWithOneOfItsTwoBubbles) {
    // The fixture's draw picks the bubble: below 0.5 bubble 4, otherwise bubble 5. Both sides are
    // tried on a fresh client.
    for (const double draw : {0.2, 0.7}) {
        SCOPED_TRACE(draw);
        NewClient();
        Dealt();
        this->draw = draw;
        ReceivePlay({.acting = 8,
                     .cards = {CardOf("9s#30"), CardOf("9h#31"), CardOf("9c#32"), CardOf("9d#33")},
                     .type = 10,
                     .next = 1});
        view::AnimatedGifControl* bomb = elements().information.bombPlayer;
        EXPECT_FALSE(bomb->isHidden());
        EXPECT_TRUE(bomb->HasAnimatedGIF());
        // The bomb animation is set to one loop, not to repeat.
        EXPECT_EQ(bomb->LoopsRemaining(), 1) << "played once";
        EXPECT_TRUE(displays().bidBubbles.Showing(3));
        EXPECT_EQ(elements().seats.Speak[3]->PictureId(),
                  client->View().tables.playBubbles[draw < 0.5 ? 4 : 5]);
    }
}

TEST_F(PlaysFlow, FoursWithCompanionsAreNoBomb) {
    Dealt();
    // Type 11, four 9s with a pair, gets neither the bomb animation nor a bubble, even though it
    // holds four of a kind.
    ReceivePlay({.acting = 8,
                 .cards = {CardOf("9s#30"), CardOf("9h#31"), CardOf("9c#32"), CardOf("9d#33"),
                           CardOf("5s#34"), CardOf("5h#35")},
                 .type = 11,
                 .next = 1});
    EXPECT_TRUE(elements().information.bombPlayer->isHidden());
    EXPECT_FALSE(displays().bidBubbles.Showing(3));
}

TEST_F(PlaysFlow, ReceivedCardsJoinTheOwnHandOrTheSeatsCount) {
    Dealt();
    // Position 1 plays one card and receives two: 13 - 1 + 2 = 14.
    ReceivePlay({.acting = 2,
                 .cards = {CardOf("9s#30")},
                 .type = 1,
                 .next = 4,
                 .received = {CardOf("3d#45"), CardOf("4d#46")}});
    EXPECT_EQ(records().table.seats[1].cardCount, 14);

    // For the own seat the received cards are added to the hand as face-up slots.
    ReceivePlay({.acting = 1,
                 .cards = {CardOf("10c#7")},
                 .type = 1,
                 .next = 2,
                 .received = {CardOf("16d#52"), CardOf("5s#47")}});
    ASSERT_EQ(own().cardCount, 15);
    int found = 0;
    // The received cards are found by value among all own slots, wherever the hand order put them.
    for (int k = 0; k < own().cardCount; ++k) {
        const model::CardSlot& slot = own().Slot(k);
        if (slot.card == CardOf("16d#52") || slot.card == CardOf("5s#47")) {
            ++found;
            view::ImageElement* card =
                elements().cards.cardImage0[static_cast<std::size_t>(slot.imageIndex)];
            EXPECT_FALSE(card->isHidden());
            EXPECT_EQ(card->PictureId(), FacePictureOf(slot.card));
        }
    }
    EXPECT_EQ(found, 2);
    EXPECT_EQ(records().table.nextHandImage, 15);
}

TEST_F(PlaysFlow, StackPicturesFollowTheRemainingCount) {
    struct Case {
        int position;
        int count;
        bool large;
        int picture;
    };
    // Each case gives position, remaining count, picture size and the expected picture. A count of
    // 0, or position 0 (the own seat), gives picture 0, meaning no stack.
    for (const Case c : {Case{1, 15, true, 360},  Case{1, 12, true, 360}, Case{1, 11, true, 363},
                         Case{1, 8, false, 383},  Case{1, 7, true, 366},  Case{1, 3, true, 441},
                         Case{1, 6, false, 436},  Case{1, 2, true, 369},  Case{1, 1, false, 377},
                         Case{2, 13, false, 610}, Case{2, 9, true, 639},  Case{2, 7, false, 647},
                         Case{2, 4, true, 634},   Case{2, 1, true, 631},  Case{3, 12, false, 379},
                         Case{3, 5, true, 447},   Case{3, 2, false, 388}, Case{3, 1, true, 356},
                         Case{1, 0, true, 0},     Case{0, 5, true, 0}}) {
        EXPECT_EQ(PlayedCardsDisplay::StackPicture(c.position, c.count, c.large), c.picture)
            << c.position << " " << c.count << " " << c.large;
    }
    EXPECT_EQ(PlayedCardsDisplay::StackTop(2, 1), 120);
    EXPECT_EQ(PlayedCardsDisplay::StackTop(1, 1), 320);
    EXPECT_EQ(PlayedCardsDisplay::StackTop(1, 2), -1);
}

TEST_F(PlaysFlow, ASeatThatPlaysOutLosesItsStackAndItsCardsGoWithTheNextPlay) {
    Dealt();
    // Position 2 is set to two cards, so its pair plays it out.
    records().table.seats[2].cardCount = 2;
    ReceivePlay({.acting = 4, .cards = {CardOf("9s#30"), CardOf("9h#31")}, .type = 2, .next = 8});
    EXPECT_EQ(records().table.seats[2].cardCount, 0);
    EXPECT_FALSE(displays().played.StackShowing(2));
    // The played-out seat's cards stay up, and clearOnNextPlay marks position 2 so the next real
    // play removes them.
    EXPECT_EQ(records().table.clearOnNextPlay, 2);
    ReceivePlay({.acting = 8, .next = 1});
    EXPECT_FALSE(OtherCard(2, 0)->isHidden()) << "a pass leaves them";
    // The own pair is a real play. It hides position 2's cards and resets clearOnNextPlay to -1,
    // meaning no position is marked.
    ReceivePlay({.acting = 1, .cards = {CardOf("15d#12"), CardOf("15s#60")}, .type = 2, .next = 2});
    EXPECT_TRUE(OtherCard(2, 0)->isHidden());
    EXPECT_EQ(records().table.clearOnNextPlay, -1);
}

TEST_F(PlaysFlow, EachSeatsRemainingCountShowsAndTheLampLightsAtTwoCards) {
    Dealt();
    PlayedCardsDisplay& played = displays().played;
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(played.RemainingShown(p),
                  QString::number(records().table.seats[static_cast<std::size_t>(p)].cardCount))
            << p;
        EXPECT_FALSE(played.LampLit(p)) << p;
    }
    struct Case {
        std::uint8_t mask;
        int position;
        int before;
        int cards;
        const char* shown;
        bool lamp;
    };
    // Each case sets a seat's count before playing, so the shown text is before minus cards. For
    // example 5 - 2 gives "3", and 3 - 1 gives "2" with the lamp lit.
    const Case cases[] = {
        {2, 1, 5, 2, "3", false}, // three left: no warning yet
        {8, 3, 3, 1, "2", true},  // the last two: the side seat's lamp
        {2, 1, 3, 2, "1", true},
        {4, 2, 4, 2, "2", false}, // the opposite seat has no lamp; its count warns
        {2, 1, 1, 1, "", false},  // played out: count and lamp go
    };
    const std::uint32_t cards[] = {CardOf("9s#30"), CardOf("9h#31")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        records().table.seats[static_cast<std::size_t>(c.position)].cardCount =
            static_cast<std::int16_t>(c.before);
        // Each play opens a new trick, so the cases do not depend on one another. The play's type
        // is its card count: a single or a pair.
        ReceivePlay({.acting = c.mask,
                     .cards = std::vector<std::uint32_t>(cards, cards + c.cards),
                     .type = static_cast<std::uint8_t>(c.cards),
                     .next = 1,
                     .newTrick = true});
        EXPECT_EQ(played.RemainingShown(c.position), QString::fromUtf8(c.shown));
        EXPECT_EQ(played.LampLit(c.position), c.lamp);
    }

    // The end of the hand takes every count and lamp away.
    Receive(protocol::BuildEndOfHand(CoinsEndOfHand()));
    for (int p = 1; p <= 3; ++p) {
        EXPECT_TRUE(played.RemainingShown(p).isEmpty()) << p;
        EXPECT_FALSE(played.LampLit(p)) << p;
    }
}

TEST_F(PlaysFlow, APlayBeyondTheLastPictureSlotShowsWhatFitsAndCountsNothing) {
    Dealt();
    model::PlayedCards& played = records().table.played[3];
    // The store start is moved near its end. Only slots 24 and 25 take pictures; slot 26 stays
    // hidden.
    played.playedStoreStart = 24;
    ReceivePlay({.acting = 8,
                 .cards = {CardOf("5d#40"), CardOf("6d#41"), CardOf("7d#42")},
                 .type = 3,
                 .next = 1});
    EXPECT_FALSE(OtherCard(3, 24)->isHidden());
    EXPECT_FALSE(OtherCard(3, 25)->isHidden());
    EXPECT_TRUE(OtherCard(3, 26)->isHidden());
    EXPECT_EQ(played.playedStoreStart, 24);
    // A play that does not fit changes neither the store start nor the seat's count. Only the two
    // pictures that fit are recorded as shown.
    EXPECT_EQ(records().table.seats[3].cardCount, 13);
    EXPECT_EQ(played.shown.count, 2) << "what lies up goes with the next play";
    EXPECT_TRUE(records().table.myPlayTurn) << "the turn still comes";
}

TEST_F(PlaysFlow, APlayedCardWithoutAFaceFailsTheMessage) {
    Dealt();
    // A card made with MakeCard that has no face picture makes the handler fail. The client then
    // ends with HandlerFailure instead of skipping the card.
    EXPECT_TERMINATES(
        ReceivePlay(
            {.acting = 2, .cards = {rules::MakeCard(2, 1, false, 9)}, .type = 1, .next = 4}),
        session::ExitCode::HandlerFailure);
}

} // namespace
} // namespace kesto::testing
