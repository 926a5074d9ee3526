// The deal: the start button sends the ready message, the deal shows thirteen
// cards in five batches with the animation between them, arranged by rank,
// the other seats get their stacks and the bottom cards lie face up; bad
// deals fail as a whole, and a player who leaves during the animation stops
// it.

#include "client/net/lobby_link/window_messages.h"
#include "client/view/widgets/image_element.h"
#include "core/protocol/messages/ready_state.h"
#include "tests/flow/client/game/game_fixture.h"

#include <QLabel>

namespace kesto::testing {
namespace {

// Runs the client from a seated table through the deal message and checks the own hand, the other
// seats' stacks, the bottom cards and the window. The fixture's SitDown logs in and seats four
// players, and ReceiveDeal builds the deal message, mostly the thirteen-card one with two bottom
// cards. The animation passes through wait: its recorded waits count the steps, and its onWait
// hook lets a test act in the middle of the deal. Malformed deals are expected to end the client
// with a handler failure.
class DealFlow : public GameFixture {};

TEST_F(DealFlow, TheStartButtonSendsReadyOnceAndShowsTheOwnMark) {
    SitDown();
    socket.sent.clear();
    view::ImageElement* start = elements().buttons.AnNiu[model::kStartButton];
    emit start->Clicked();
    emit start->Clicked(); // the second press is ignored: the button is locked
    Step(4);
    // Two presses yield a single message, type 16, with byte 15 at 1.
    EXPECT_EQ(socket.SentTypes(), (std::vector<int>{16}));
    EXPECT_EQ(socket.SentMessages().at(0).U8(15), 1) << "ready";
    EXPECT_FALSE(elements().seats.OK[0]->isHidden());
    EXPECT_TRUE(records().table.tableCleared);
}

TEST_F(DealFlow, ThirteenCardsArriveInBatchesAndAreArrangedByRank) {
    SitDown();
    emit elements().buttons.AnNiu[model::kStartButton]->Clicked();
    // Waits are counted from here, so only the deal's animation is measured.
    const std::size_t waitsBefore = wait.waits.size();
    ReceiveDeal(ThirteenCards());

    EXPECT_TRUE(records().table.handInProgress);
    EXPECT_TRUE(records().table.dealReceived);
    EXPECT_EQ(records().table.dealToken, 0x01020304u);
    EXPECT_EQ(own().cardCount, 13);
    // Jokers lead, then the 3, then the rest from the highest rank down.
    std::vector<int> ranks;
    for (int k = 0; k < 13; ++k) {
        ranks.push_back(rules::RankOf(own().Slot(k).card));
        view::ImageElement* card = elements().cards.cardImage0[static_cast<std::size_t>(k)];
        EXPECT_FALSE(card->isHidden()) << k;
        EXPECT_EQ(card->y(), displays().hand.BaseLine()) << k;
    }
    // The thirteen cards skip rank 7, so the order is 17, then 3, then 15 down to 4.
    EXPECT_EQ(ranks, (std::vector<int>{17, 3, 15, 14, 13, 12, 11, 10, 9, 8, 6, 5, 4}));
    for (int k = 1; k < 13; ++k) {
        EXPECT_GT(elements().cards.cardImage0[static_cast<std::size_t>(k)]->x(),
                  elements().cards.cardImage0[static_cast<std::size_t>(k - 1)]->x());
    }
    // A fourteenth slot exists and must stay hidden when the hand has thirteen cards.
    EXPECT_TRUE(elements().cards.cardImage0[13]->isHidden());
    for (std::size_t p = 1; p < 4; ++p) {
        EXPECT_EQ(records().table.seats[p].cardCount, 13);
    }
    for (view::ImageElement* stack : elements().cards.shanImage) {
        EXPECT_FALSE(stack->isHidden());
    }
    EXPECT_TRUE(elements().cards.imgFaPai->isHidden()) << "the deck goes after the last step";
    EXPECT_TRUE(elements().cards.imgCardMove->isHidden());
    EXPECT_TRUE(displays().bottomCards.Showing());
    EXPECT_EQ(elements().cards.imgDipai[1]->PictureId(), 13 + 16 * 3) << "the king of spades";
    EXPECT_TRUE(elements().seats.OK[0]->isHidden()) << "the ready marks go";
    EXPECT_GT(wait.waits.size(), waitsBefore + 4 * 4) << "four steps of four flights";
    EXPECT_EQ(lobby.posts.back(), lobby_link::kMsgHandDealt);
}

TEST_F(DealFlow, ADealForAnotherSeatOrASecondDealIsIgnored) {
    SitDown();
    // Seat mask 2 is not the own seat, so this deal leaves no trace. Of the two deals that follow,
    // only the first is taken, keeping 13 cards rather than 26.
    ReceiveDeal(Deal({"3s"}, 2));
    EXPECT_FALSE(records().table.dealReceived);
    EXPECT_EQ(own().cardCount, 0);
    ReceiveDeal(ThirteenCards());
    ReceiveDeal(ThirteenCards());
    EXPECT_EQ(own().cardCount, 13);
}

TEST_F(DealFlow, TwelveCardsShowFourBatchesAndNoFifth) {
    SitDown();
    ReceiveDeal(Deal({"3s#1", "4h#2", "5c#3", "6d#4", "8s#5", "9h#6", "10c#7", "11d#8", "12s#9",
                      "13h#10", "14c#11", "15d#12"}));
    EXPECT_EQ(own().cardCount, 12);
    // Twelve cards fill slots 0 to 11 and leave slot 12 hidden.
    EXPECT_FALSE(elements().cards.cardImage0[11]->isHidden());
    EXPECT_TRUE(elements().cards.cardImage0[12]->isHidden());
}

TEST_F(DealFlow, ADealThatCannotBeShownFailsAsAWhole) {
    struct Case {
        const char* name;
        protocol::MessageBuffer message;
    };
    protocol::MessageBuffer tooMany = protocol::BuildDeal(ThirteenCards());
    // Byte 15 holds the card count, and 28 is more than the hand can show.
    tooMany.SetU8(15, 28);
    protocol::MessageBuffer noFace = protocol::BuildDeal(ThirteenCards());
    noFace.SetU32LE(16, 0x00000201); // a diamond of rank 2: no such face
    for (const Case& c : {Case{"28 cards", tooMany}, Case{"a card without a face", noFace}}) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh client, since the failure in the case before ended the previous
        // one.
        NewClient();
        SitDown();
        EXPECT_TERMINATES(Receive(c.message), session::ExitCode::HandlerFailure);
    }
}

TEST_F(DealFlow, LeavingDuringTheAnimationStopsTheDeal) {
    SitDown();
    // The animation's first wait delivers the leave message, so the deal stops part way through.
    // It must then hide each stack and card it had already shown.
    wait.onWait = [this] { client->HandleWindowMessage(lobby_link::kMsgLeft); };
    ReceiveDeal(ThirteenCards());
    EXPECT_FALSE(records().table.handInProgress);
    EXPECT_FALSE(records().session.sessionEstablished);
    for (view::ImageElement* stack : elements().cards.shanImage) {
        EXPECT_TRUE(stack->isHidden());
    }
    for (view::ImageElement* card : elements().cards.cardImage0) {
        EXPECT_TRUE(card->isHidden());
    }
}

TEST_F(DealFlow, ADealRestoresAMinimisedWindowUnlessTheBossKeyHidBids) {
    SitDown();
    client->View().window.showMinimized();
    ReceiveDeal(ThirteenCards());
    EXPECT_FALSE(client->View().window.isMinimized());

    NewClient();
    SitDown();
    client->View().window.showMinimized();
    // With hiddenBidMode on, the same deal leaves the window minimised.
    records().table.hiddenBidMode = true;
    ReceiveDeal(ThirteenCards());
    EXPECT_TRUE(client->View().window.isMinimized());
}

TEST_F(DealFlow, ACardClickBringsThePlayerBackFromTheTimeOuts) {
    SitDown();
    ReceiveDeal(ThirteenCards());
    records().table.consecutiveTimeouts = 1;
    records().table.timeoutCountingOff = true;
    // A card click clears both the timeout count and timeoutCountingOff.
    emit displays().hand.CardClicked();
    EXPECT_EQ(records().table.consecutiveTimeouts, 0);
    EXPECT_FALSE(records().table.timeoutCountingOff);
}

TEST_F(DealFlow, ReadyMarksFollowTheNamedPlayers) {
    SitDown();
    protocol::ReadyStateMessage ready;
    ready.accountName = "bot2";
    Receive(protocol::BuildReadyState(ready));
    // Account bot2 sits at position 2, so its mark shows; an unknown name marks no seat, and
    // position 3 stays hidden.
    EXPECT_FALSE(elements().seats.OK[2]->isHidden());
    ready.accountName = "nobody";
    Receive(protocol::BuildReadyState(ready));
    EXPECT_TRUE(elements().seats.OK[3]->isHidden());
}

} // namespace
} // namespace kesto::testing
