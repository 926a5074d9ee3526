// Bidding and the banker: the bubbles of every seat with the word each was
// offered, the stake doubling with each word, the own turn with
// its two buttons and ten-second clock, the automatic pass when it runs out,
// and the banker taking the bottom cards.

#include "client/view/widgets/animated_gif.h"
#include "client/view/widgets/image_element.h"
#include "tests/flow/client/game/game_fixture.h"

#include <QLabel>

namespace kesto::testing {
namespace {

// Drives the client from a dealt hand into the bidding and checks what the table shows and what it
// sends. Each test first calls Dealt, so the socket log holds only bidding traffic. It then feeds
// bid states whose seat fields are one-bit masks: 1 for the own seat, and 2, 4 and 8 for positions
// 1 to 3. A next bidder of 0 ends the bidding. Time moves through Step and Seconds at twenty steps
// to the second, so the ten-second clock and the bubbles' two seconds can be crossed exactly. A
// sent bid is read back as message type 3 with its answer in byte 11.
class BiddingFlow : public GameFixture {
protected:
    // Clearing the sent log after the deal means later checks, such as SentTypes equal to {3},
    // count only what the bidding sends and not what logging in and sitting down sent.
    void Dealt() {
        SitDown();
        ReceiveDeal(ThirteenCards());
        socket.sent.clear();
    }
    // Builds and receives one bid state: bid becomes byte 1 or 0, and kind is the word offered to
    // the seat masked by next.
    void BidState(std::uint8_t acting, bool bid, std::uint8_t kind, std::uint8_t next) {
        protocol::BidStateMessage m;
        m.actingSeatMask = acting;
        m.bidByte = bid ? 1 : 0;
        m.bidKind = kind;
        m.nextBidderByte = next;
        Receive(protocol::BuildBidState(m));
    }
    // The clock's seconds as its label shows them, so "10" at a new turn and "9" one second later.
    QString Number() { return elements().information.Number->text(); }
};

TEST_F(BiddingFlow, AnotherSeatsBidShowsItsBubbleAndTheClockMovesToTheNextBidder) {
    Dealt();
    BidState(2, true, protocol::kBidCall, 4); // position 1 called; position 2 is next
    EXPECT_FALSE(elements().seats.Speak[1]->isHidden());
    EXPECT_EQ(elements().seats.Speak[1]->PictureId(),
              client->View().tables.bidBubbles[displays::BidBubbles::PictureIndex(1, 1, false)]);
    EXPECT_FALSE(elements().information.Time_Img->isHidden());
    EXPECT_EQ(Number(), QStringLiteral("10"));
    EXPECT_TRUE(elements().information.Time_Img->HasAnimatedGIF());
    // Twenty steps are one second, taking the clock from 10 to 9.
    Seconds(1);
    EXPECT_EQ(Number(), QStringLiteral("9"));

    BidState(4, true, protocol::kBidGrab, 8); // position 2 grabbed; position 3 next
    EXPECT_TRUE(elements().seats.Speak[1]->isHidden()) << "one bubble at a time";
    EXPECT_FALSE(elements().seats.Speak[2]->isHidden());
    EXPECT_EQ(Number(), QStringLiteral("10")) << "the clock starts again at the new seat";
    EXPECT_TRUE(socket.SentMessages().empty());
}

TEST_F(BiddingFlow, InTheBlueColourSetBidsShowTheBlueBubbles) {
    Dealt();
    // With the colour set switched first, PictureIndex's third argument becomes true, so the same
    // call at position 1 must come from the blue part of the bubble table.
    client->View().window.ShowColourSet(true);
    BidState(2, true, protocol::kBidCall, 4);
    EXPECT_EQ(elements().seats.Speak[1]->PictureId(),
              client->View().tables.bidBubbles[displays::BidBubbles::PictureIndex(1, 1, true)]);
}

TEST_F(BiddingFlow, ABubbleGoesAfterTwoSeconds) {
    Dealt();
    BidState(2, true, protocol::kBidCall, 4);
    // Thirty steps are a second and a half, short of two seconds, so the bubble stays; twelve more
    // make 2.1 seconds, and by then it must be gone.
    Step(30);
    EXPECT_FALSE(elements().seats.Speak[1]->isHidden());
    Step(12);
    EXPECT_TRUE(elements().seats.Speak[1]->isHidden());
}

TEST_F(BiddingFlow, TheOwnTurnOffersTheStagesWordAndPassesWhenTheClockRunsOut) {
    Dealt();
    BidState(8, true, protocol::kBidKick, 1); // position 3 kicked... and the own turn comes
    EXPECT_EQ(elements().seats.Speak[3]->PictureId(),
              client->View().tables.bidBubbles[displays::BidBubbles::PictureIndex(3, 2, false)])
        << "a kick offered to the next bidder shows the grab word";
    // Button 2 offers the kick, matching the word this bid state offers, while button 0 stays off
    // beside the pass button.
    EXPECT_TRUE(displays().bidButtons.Offered(2)) << "kick";
    EXPECT_TRUE(displays().bidButtons.Offered(displays::BidButtons::kPassButton));
    EXPECT_FALSE(displays().bidButtons.Offered(0));
    // myBidPending marks that the own seat owes an answer; it must clear once the automatic pass
    // goes out.
    EXPECT_TRUE(records().table.myBidPending);

    // Ten seconds run the clock down to 0 and turn its number red, yet nothing is sent at zero.
    Seconds(10);
    EXPECT_EQ(Number(), QStringLiteral("0"));
    EXPECT_EQ(elements().information.Number->palette().color(QPalette::WindowText),
              QColor(255, 0, 0));
    EXPECT_TRUE(socket.SentMessages().empty());
    // The pass goes out only after the eleventh second and two more steps, as one type 3 message
    // with byte 11 at 0. It ends the turn and hides the buttons and the clock.
    Seconds(1);
    Step(2);
    ASSERT_EQ(socket.SentTypes(), (std::vector<int>{3}));
    EXPECT_EQ(socket.SentMessages()[0].U8(11), 0) << "the clock passes for the player";
    EXPECT_EQ(socket.SentMessages()[0].U8(6), 1);
    EXPECT_FALSE(records().table.myBidPending);
    EXPECT_FALSE(displays().bidButtons.Offered(2));
    EXPECT_TRUE(elements().information.Time_Img->isHidden());
}

// Each bid state offers the next bidder its word; when that bidder bids, its
// bubble says that word, whatever the stage has moved on to since.
TEST_F(BiddingFlow, EveryBidderSaysTheWordItWasOfferedAndTheOwnBidHasItsBubble) {
    // One bid per row: the mask that acted, the word offered to the next bidder, that bidder's
    // mask, the acting screen position, the word that seat was offered before, and the multiplier
    // text that must follow.
    struct Bid {
        std::uint8_t acting;
        std::uint8_t offeredNext;
        std::uint8_t next;
        int position;
        int word;
        const char* multiplier;
    };
    // Position 1 calls, 2 grabs, 3 kicks, then the own seat kicks and the
    // bidding is over.
    const Bid bids[] = {
        {2, protocol::kBidGrab, 4, 1, protocol::kBidCall, "2"},
        {4, protocol::kBidKick, 8, 2, protocol::kBidGrab, "4"},
        {8, protocol::kBidKick, 1, 3, protocol::kBidKick, "8"},
        {1, protocol::kBidKick, 0, 0, protocol::kBidKick, "16"},
    };
    Dealt();
    BidState(0, false, protocol::kBidCall, 2); // the opening: position 1 is offered the call
    const auto& tables = client->View().tables;
    // Each row's word is the one the previous bid state offered. The first row's call comes from
    // the opening, and row two's grab from row one's offer.
    for (const Bid& step : bids) {
        SCOPED_TRACE(step.position);
        BidState(step.acting, true, step.offeredNext, step.next);
        const view::ImageElement* bubble =
            elements().seats.Speak[static_cast<std::size_t>(step.position)];
        EXPECT_FALSE(bubble->isHidden());
        // Position 0, the own seat, uses its own bubble table indexed by word minus one; the other
        // positions go through PictureIndex with position and word.
        const int expected =
            step.position == 0
                ? tables.ownBidBubbles[static_cast<std::size_t>(step.word - 1)]
                : tables.bidBubbles[static_cast<std::size_t>(
                      displays::BidBubbles::PictureIndex(step.position, step.word, false))];
        EXPECT_EQ(bubble->PictureId(), expected);
        // The multiplier doubles with each bid: 2, 4, 8, and then 16 when the own seat kicks.
        EXPECT_EQ(displays().stakes.MultiplierText(), QString::fromLatin1(step.multiplier));
        EXPECT_EQ(displays().stakes.StampShown(), 810) << "each word doubles with its stamp";
    }
}

TEST_F(BiddingFlow, ThePassButtonDeclinesTheOfferedWord) {
    struct Case {
        std::uint8_t kind;
        int pictureFirst; // 不叫, 不抢, 不踢 in the large set
    };
    const Case cases[] = {
        {protocol::kBidCall, 766}, {protocol::kBidGrab, 768}, {protocol::kBidKick, 770}};
    Dealt();
    // A scale of 1.0 or more uses the large picture set; below it each pass picture sits six
    // further on, so the call's 766 becomes 772.
    const bool large = client->View().scale >= 1.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        BidState(8, false, c.kind, 1);
        const int pass =
            elements().buttons.btnJiaofen[displays::BidButtons::kPassButton]->PictureId();
        EXPECT_EQ(pass, large ? c.pictureFirst : c.pictureFirst + 6);
        EXPECT_NE(pass, client->View().tables.playButtons[6]) << "not the play pass 不出";
    }
}

TEST_F(BiddingFlow, ABidButtonSendsTheBid) {
    Dealt();
    BidState(8, false, protocol::kBidCall, 1);
    // Button 0 answers with byte 11 at 1, and after the click that button is no longer offered.
    emit elements().buttons.btnJiaofen[0]->Clicked();
    Step(2);
    ASSERT_EQ(socket.SentTypes(), (std::vector<int>{3}));
    EXPECT_EQ(socket.SentMessages()[0].U8(11), 1);
    EXPECT_FALSE(displays().bidButtons.Offered(0));
    // Twelve seconds outlast the ten-second clock; a single type 3 in the log shows the timeout
    // sends no second answer.
    Seconds(12);
    EXPECT_EQ(socket.SentTypes(), (std::vector<int>{3})) << "no second answer";
}

// The server's clock can run out before the client's: its pass for the
// local seat moves the bidding on, and the buttons must not stay behind.
TEST_F(BiddingFlow, WhenTheServerPassesForThePlayerTheButtonsGo) {
    Dealt();
    BidState(8, false, protocol::kBidCall, 1);
    ASSERT_TRUE(displays().bidButtons.Offered(0));
    BidState(1, false, protocol::kBidCall, 2); // the server passed for the own seat
    EXPECT_FALSE(displays().bidButtons.Offered(0));
    EXPECT_FALSE(displays().bidButtons.Offered(displays::BidButtons::kPassButton));
    EXPECT_FALSE(records().table.myBidPending);
    // The click comes after the turn has moved on, and the twelve seconds let any own clock run
    // out; neither may send anything.
    emit elements().buttons.btnJiaofen[0]->Clicked();
    Seconds(12);
    EXPECT_TRUE(socket.SentMessages().empty()) << "no bid out of turn";
}

TEST_F(BiddingFlow, WithHiddenBidsTheOwnTurnPassesAfterASecond) {
    Dealt();
    // With hiddenBidMode set before the turn, the own clock starts at 1, and two seconds plus two
    // steps are enough for the pass to go out.
    records().table.hiddenBidMode = true;
    BidState(8, false, protocol::kBidCall, 1);
    EXPECT_EQ(Number(), QStringLiteral("1"));
    Seconds(2);
    Step(2);
    EXPECT_EQ(socket.SentTypes(), (std::vector<int>{3}));
}

TEST_F(BiddingFlow, TheLocalBankerTakesTheBottomCardsRaised) {
    Dealt();
    // The own seat bids with next 0, ending the bidding before the banker message arrives.
    BidState(1, true, protocol::kBidCall, 0);
    protocol::BankerMessage banker;
    banker.bankerByte = 1;
    // These are the fixture deal's bottom cards, so the banker's hand grows from 13 to 15.
    banker.bottomCards = {CardOf("5d#40"), CardOf("13s#41")};
    Receive(protocol::BuildBanker(banker));

    EXPECT_EQ(own().cardCount, 15);
    EXPECT_TRUE(own().isBanker);
    EXPECT_FALSE(displays().bottomCards.Showing());
    // The raised slots are read back as cards and both lists are sorted, because the hand orders
    // cards by rank and the check must not depend on where the two land.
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

TEST_F(BiddingFlow, AnotherBankerGetsTwoMoreCardsAndTheMarker) {
    Dealt();
    protocol::BankerMessage banker;
    banker.bankerByte = 4; // position 2
    Receive(protocol::BuildBanker(banker));
    // Position 2's count goes from 13 to 15, while the own seat stays at 13.
    EXPECT_EQ(records().table.seats[2].cardCount, 15);
    EXPECT_EQ(own().cardCount, 13);
    EXPECT_TRUE(displays().bankerMarker.Showing());
    EXPECT_FALSE(displays().bottomCards.Showing());

    banker.bankerByte = 0; // no banker at all: only the bottom cards go
    // NewClient starts over with a fresh client, so the marker shown for position 2 cannot carry
    // over into the no-banker case.
    NewClient();
    Dealt();
    Receive(protocol::BuildBanker(banker));
    EXPECT_FALSE(displays().bankerMarker.Showing());
    EXPECT_FALSE(displays().bottomCards.Showing());
}

} // namespace
} // namespace kesto::testing
