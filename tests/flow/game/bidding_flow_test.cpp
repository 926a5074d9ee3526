// Bidding and the banker: the bubbles of the other seats, the own turn with
// its two buttons and ten-second clock, the automatic pass when it runs out,
// and the banker taking the bottom cards.

#include "client/view/widgets/animated_gif.h"
#include "client/view/widgets/image_element.h"
#include "tests/flow/game/game_fixture.h"

#include <QLabel>

namespace kesto::testing {
namespace {

// Helpers for driving bidding messages into the client and reading the clock.
class BiddingFlow : public GameFixture {
protected:
    // The sent record is cleared after the deal, so later checks see only what the bidding itself
    // sends.
    void Dealt() {
        SitDown();
        ReceiveDeal(ThirteenCards());
        socket.sent.clear();
    }
    // acting and next are seat masks; the tests' comments read 1 as the own seat and 2, 4 and 8 as
    // positions 1, 2 and 3. The bid flag becomes byte 1 or 0.
    void BidState(std::uint8_t acting, bool bid, std::uint8_t kind, std::uint8_t next) {
        protocol::BidStateMessage m;
        m.actingSeatMask = acting;
        m.bidByte = bid ? 1 : 0;
        m.bidKind = kind;
        m.nextBidderByte = next;
        Receive(protocol::BuildBidState(m));
    }
    // The clock's digits, read from the Number label.
    QString Number() { return elements().information.Number->text(); }
};

// Position 1 calls: its bubble shows, and the clock for position 2 starts at 10 and reads 9 one
// second later. Another seat's turn sends nothing.
TEST_F(BiddingFlow, AnotherSeatsBidShowsItsBubbleAndTheClockMovesToTheNextBidder) {
    Dealt();
    BidState(2, true, protocol::kBidCall, 4); // position 1 called; position 2 is next
    EXPECT_FALSE(elements().seats.Speak[1]->isHidden());
    EXPECT_EQ(elements().seats.Speak[1]->PictureId(),
              client->View().tables.bidBubbles[game::BidBubbles::PictureIndex(1, 1, false)]);
    EXPECT_FALSE(elements().information.Time_Img->isHidden());
    EXPECT_EQ(Number(), QStringLiteral("10"));
    EXPECT_TRUE(elements().information.Time_Img->HasAnimatedGIF());
    Seconds(1);
    EXPECT_EQ(Number(), QStringLiteral("9"));

    BidState(4, true, protocol::kBidGrab, 8); // position 2 grabbed; position 3 next
    EXPECT_TRUE(elements().seats.Speak[1]->isHidden()) << "one bubble at a time";
    EXPECT_FALSE(elements().seats.Speak[2]->isHidden());
    EXPECT_EQ(Number(), QStringLiteral("10")) << "the clock starts again at the new seat";
    EXPECT_TRUE(socket.SentMessages().empty());
}

// The colour set only changes the last argument of PictureIndex, which picks the bubble picture.
TEST_F(BiddingFlow, InTheBlueColourSetBidsShowTheBlueBubbles) {
    Dealt();
    client->View().window.ShowColourSet(true);
    BidState(2, true, protocol::kBidCall, 4);
    EXPECT_EQ(elements().seats.Speak[1]->PictureId(),
              client->View().tables.bidBubbles[game::BidBubbles::PictureIndex(1, 1, true)]);
}

// The bubble still shows after 30 steps and is gone after 12 more.
TEST_F(BiddingFlow, ABubbleGoesAfterTwoSeconds) {
    Dealt();
    BidState(2, true, protocol::kBidCall, 4);
    Step(30);
    EXPECT_FALSE(elements().seats.Speak[1]->isHidden());
    Step(12);
    EXPECT_TRUE(elements().seats.Speak[1]->isHidden());
}

// Position 3 kicks and the own seat is next, so the kick and pass buttons are offered but not
// button 0. At 0 the label turns red and nothing is sent yet; one second and two steps later a
// single type-3 message goes out, with byte 11 at 0 for the pass.
TEST_F(BiddingFlow, TheOwnTurnOffersTheStagesWordAndPassesWhenTheClockRunsOut) {
    Dealt();
    BidState(8, true, protocol::kBidKick, 1); // position 3 kicked... and the own turn comes
    EXPECT_EQ(elements().seats.Speak[3]->PictureId(),
              client->View().tables.bidBubbles[game::BidBubbles::PictureIndex(3, 2, false)])
        << "a kick offered to the next bidder shows the grab word";
    EXPECT_TRUE(displays().bidButtons.Offered(2)) << "kick";
    EXPECT_TRUE(displays().bidButtons.Offered(game::BidButtons::kPassButton));
    EXPECT_FALSE(displays().bidButtons.Offered(0));
    EXPECT_TRUE(records().table.myBidPending);

    Seconds(10);
    EXPECT_EQ(Number(), QStringLiteral("0"));
    EXPECT_EQ(elements().information.Number->palette().color(QPalette::WindowText),
              QColor(255, 0, 0));
    EXPECT_TRUE(socket.SentMessages().empty());
    Seconds(1);
    Step(2);
    ASSERT_EQ(socket.SentTypes(), (std::vector<int>{3}));
    EXPECT_EQ(socket.SentMessages()[0].U8(11), 0) << "the clock passes for the player";
    EXPECT_EQ(socket.SentMessages()[0].U8(6), 1);
    EXPECT_FALSE(records().table.myBidPending);
    EXPECT_FALSE(displays().bidButtons.Offered(2));
    EXPECT_TRUE(elements().information.Time_Img->isHidden());
}

// Button 0 sends one type-3 message with byte 11 at 1. Twelve more seconds send nothing else, so
// the clock does not answer a second time.
TEST_F(BiddingFlow, ABidButtonSendsTheBid) {
    Dealt();
    BidState(8, false, protocol::kBidCall, 1);
    emit elements().buttons.btnJiaofen[0]->Clicked();
    Step(2);
    ASSERT_EQ(socket.SentTypes(), (std::vector<int>{3}));
    EXPECT_EQ(socket.SentMessages()[0].U8(11), 1);
    EXPECT_FALSE(displays().bidButtons.Offered(0));
    Seconds(12);
    EXPECT_EQ(socket.SentTypes(), (std::vector<int>{3})) << "no second answer";
}

// The server's clock can run out before the client's: its pass for the
// local seat moves the bidding on, and the buttons must not stay behind.
TEST_F(BiddingFlow, WhenTheServerPassesForThePlayerTheButtonsGo) {
    // A bid state naming the own seat as acting closes the own turn: the buttons and the pending
    // flag go, and a later click or wait sends nothing.
    Dealt();
    BidState(8, false, protocol::kBidCall, 1);
    ASSERT_TRUE(displays().bidButtons.Offered(0));
    BidState(1, false, protocol::kBidCall, 2); // the server passed for the own seat
    EXPECT_FALSE(displays().bidButtons.Offered(0));
    EXPECT_FALSE(displays().bidButtons.Offered(game::BidButtons::kPassButton));
    EXPECT_FALSE(records().table.myBidPending);
    emit elements().buttons.btnJiaofen[0]->Clicked();
    Seconds(12);
    EXPECT_TRUE(socket.SentMessages().empty()) << "no bid out of turn";
}

// Hidden-bid mode is set in the records before the turn arrives, so the clock starts at 1 instead
// of 10 and the pass goes out after about a second.
TEST_F(BiddingFlow, WithHiddenBidsTheOwnTurnPassesAfterASecond) {
    Dealt();
    records().table.hiddenBidMode = true;
    BidState(8, false, protocol::kBidCall, 1);
    EXPECT_EQ(Number(), QStringLiteral("1"));
    Seconds(2);
    Step(2);
    EXPECT_EQ(socket.SentTypes(), (std::vector<int>{3}));
}

// Banker byte 1 is the own seat, which takes the two bottom cards: 13 + 2 = 15. The raised
// positions are mapped to cards and both lists sorted, so order does not matter.
TEST_F(BiddingFlow, TheLocalBankerTakesTheBottomCardsRaised) {
    Dealt();
    BidState(1, true, protocol::kBidCall, 0);
    protocol::BankerMessage banker;
    banker.bankerByte = 1;
    banker.bottomCards = {CardOf("5d#40"), CardOf("13s#41")};
    Receive(protocol::BuildBanker(banker));

    EXPECT_EQ(own().cardCount, 15);
    EXPECT_TRUE(own().isBanker);
    EXPECT_FALSE(displays().bottomCards.Showing());
    std::vector<std::uint32_t> raised;
    for (int k : displays().hand.SelectedPositions()) {
        raised.push_back(own().Slot(k).card);
    }
    std::sort(raised.begin(), raised.end());
    std::vector<std::uint32_t> bottom = {CardOf("5d#40"), CardOf("13s#41")};
    std::sort(bottom.begin(), bottom.end());
    EXPECT_EQ(raised, bottom);
    EXPECT_TRUE(displays().bankerMarker.Showing());
    EXPECT_TRUE(elements().seats.UcDiZhu->HasAnimatedGIF());
}

// Position 2 becomes banker: its count goes to 15, the own hand stays 13, and the marker shows.
// With banker byte 0 on a fresh client, neither the marker nor the bottom cards show.
TEST_F(BiddingFlow, AnotherBankerGetsTwoMoreCardsAndTheMarker) {
    Dealt();
    protocol::BankerMessage banker;
    banker.bankerByte = 4; // position 2
    Receive(protocol::BuildBanker(banker));
    EXPECT_EQ(records().table.seats[2].cardCount, 15);
    EXPECT_EQ(own().cardCount, 13);
    EXPECT_TRUE(displays().bankerMarker.Showing());
    EXPECT_FALSE(displays().bottomCards.Showing());

    banker.bankerByte = 0; // no banker at all: only the bottom cards go
    NewClient();
    Dealt();
    Receive(protocol::BuildBanker(banker));
    EXPECT_FALSE(displays().bankerMarker.Showing());
    EXPECT_FALSE(displays().bottomCards.Showing());
}

} // namespace
} // namespace kesto::testing
