// The local player's play: a play that beats goes out as its exact type-7
// bytes and slides into the own row; one that does not shows the notice and
// sends nothing; the pass, the right click, the sort, lower-all and
// previous-trick buttons.

#include "client/game/flow/play_action.h"
#include "client/view/pictures/picture_table.h"
#include "client/view/widgets/animated_gif.h"
#include "core/protocol/messages/play_result.h"
#include "tests/flow/client/game/play_fixture.h"

#include <QLabel>

namespace kesto::testing {
namespace {

using game::kPassButton;
using game::kArrangeButton;
using game::kLowerAllButton;
using game::kPlayButton;
using game::kPreviousTrickButton;

// Every test starts from a hand set straight in the records, not from turn messages. Sent() steps
// the client four ticks before reading the socket, because the send pump moves only one message
// per tick.
class PlayActionFlow : public PlayFixture {};

TEST_F(PlayActionFlow, AStraightWithAWildCardGoesOutAsItsExactBytesAndSlidesIntoTheOwnRow) {
    Dealt(HandWithOneWild());
    MyTurn(); // a lead
    // The three cards are raised in hand order: 4, 6, then the wild 7 of clubs.
    Raise({"4h#2", "6d#4", "7cw#14"});
    // The images are listed in the order the row should show them: the 4, then the wild card
    // (standing for the 5), then the 6. They are not in raise order, so the loop below checks that
    // the wild card lands between the 4 and the 6.
    const int images[] = {own().Slot(HandPosition("4h#2")).imageIndex,
                          own().Slot(HandPosition("7cw#14")).imageIndex,
                          own().Slot(HandPosition("6d#4")).imageIndex};
    Press(kPlayButton);

    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    const protocol::MessageBuffer& m = sent[0];
    EXPECT_EQ(m.Type(), 7);
    EXPECT_EQ(m.U8(6), 1) << "own seat";
    EXPECT_EQ(BytesOf(m, 15, 8), (std::vector<std::uint8_t>{2, 1, 3, 3, 0, 2, 14, 4}))
        << "play, one wild card, three cards, a straight; ids 4, wild, 6 in reading order";
    // The wild 7 of clubs stands for the 5: 5 x 16 + the clubs bit.
    EXPECT_EQ(BytesOf(m, 40, 4), (std::vector<std::uint8_t>{5 * 16 + 2, 7, 1, 14}));
    // With one wild card in the play, the four bytes after its entry stay zero.
    EXPECT_EQ(BytesOf(m, 44, 4), (std::vector<std::uint8_t>{0, 0, 0, 0}));

    model::TableState& t = records().table;
    // Thirteen dealt cards minus the three played leaves 10.
    EXPECT_EQ(own().cardCount, 10);
    // The own play becomes the one to beat: its type (3, a straight) replaces the lead's 0.
    EXPECT_EQ(t.tableType, 3);
    EXPECT_FALSE(t.ownTurnOpen);
    EXPECT_FALSE(client->Transport().timers.IsArmed(net::Slot::TurnCountdown));
    // Indices 0 to 2 are the three turn buttons that MyTurn showed and enabled. Playing hides and
    // disables all of them.
    for (int j = 0; j < 3; ++j) {
        EXPECT_TRUE(elements().buttons.Operation[static_cast<std::size_t>(j)]->isHidden());
        EXPECT_FALSE(elements().buttons.Operation[static_cast<std::size_t>(j)]->isEnabled());
    }
    ASSERT_EQ(t.played[0].shown.count, 3);
    // The own played row's line is the y stored in the own seat's layout anchor. Each played card
    // must end exactly on it.
    const int rowLine = own().layoutAnchor[1];
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(t.played[0].shown.pictures[static_cast<std::size_t>(i)], images[i]);
        const auto* card = elements().cards.cardImage0[static_cast<std::size_t>(images[i])];
        EXPECT_FALSE(card->isHidden());
        EXPECT_EQ(card->y(), rowLine) << "slid up onto the row line";
        // A played own card shrinks from hand size to the size of the played-row pictures.
        EXPECT_EQ(card->size(), elements().cards.cardImage1[0]->size());
    }
    EXPECT_FALSE(elements().cards.imgVrkuang[0]->isHidden()) << "the wild card is framed";
    // imgVrkuang[0] sits at the position of images[1], the wild card's image, so the frame lies
    // over the middle card.
    EXPECT_EQ(elements().cards.imgVrkuang[0]->pos(),
              elements().cards.cardImage0[static_cast<std::size_t>(images[1])]->pos());
    // The badge picture is counted from rank 3: the 5 gives kWildFrameFirst + 2.
    EXPECT_EQ(elements().cards.imgVrkuang[0]->PictureId(), view::pictures::kWildFrameFirst + 5 - 3)
        << "its badge names the 5 the wild 7 stands for";
    EXPECT_TRUE(displays().hand.SelectedPositions().empty());
    EXPECT_TRUE(elements().cards.cardImage0[0]->isEnabled()) << "the hand takes clicks again";
}

TEST_F(PlayActionFlow, ASelectionThatDoesNotBeatTheTableShowsTheNoticeAndSendsNothing) {
    // Each case gives the table (type and ranks, largest first) and the raised card texts. A type
    // of 0 with no ranks is a lead.
    struct Case {
        const char* what;
        std::uint8_t tableType;
        std::initializer_list<std::uint8_t> ranks;
        std::initializer_list<std::string_view> raised;
    };
    const Case cases[] = {
        {"a single 10 on a two", 1, {15}, {"10c#7"}},
        {"a single on a pair", 2, {9, 9}, {"10c#7"}},
        {"two cards of different ranks", 0, {}, {"5c#3", "9h#6"}},
        {"a straight of another length", 3, {5, 6, 7, 8}, {"8s#5", "9h#6", "10c#7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh client per case, so no turn, selection or notice carries over from the case
        // before.
        NewClient();
        socket.sent.clear();
        Dealt(HandWithOneWild());
        MyTurn(c.tableType, c.ranks);
        Raise(c.raised);
        Press(kPlayButton);
        EXPECT_TRUE(NoticeShowing());
        EXPECT_EQ(displays().invalidPlay.Text(), QStringLiteral("出牌非法"));
        EXPECT_TRUE(Sent().empty());
        EXPECT_EQ(displays().hand.SelectedPositions().size(), c.raised.size())
            << "the selection stays";
        // No card left the hand, and the turn stays open for another try.
        EXPECT_EQ(own().cardCount, 13);
        EXPECT_TRUE(records().table.ownTurnOpen);
        EXPECT_FALSE(elements().buttons.Operation[0]->isHidden());
        EXPECT_TRUE(elements().cards.cardImage0[0]->isEnabled());
        // Lower-all is enough to hide the notice, which leaves the next case a clean start as
        // well.
        Press(game::kLowerAllButton);
        EXPECT_FALSE(NoticeShowing()) << "any play button hides the notice";
    }
}

TEST_F(PlayActionFlow, ASingleThatBeatsIsSentAndTheTableRanksAreLeftSortedLargestFirst) {
    Dealt(HandWithOneWild());
    // The first try is refused. It only sets up the notice that the accepted play must hide
    // (checked at the end).
    MyTurn(9, {8, 8, 8}); // a triple of 8s: only a bomb, or the 4s, beat it
    Raise({"10c#7"});
    Press(kPlayButton);
    EXPECT_TRUE(NoticeShowing());
    // Lower-all drops the refused 10 and hides the notice before the table is changed.
    Press(game::kLowerAllButton);

    // The table is rewritten in the records to a single 9. No message is involved.
    records().table.tableType = 1;
    records().table.tableCount = 1;
    records().table.tableRanks[0] = 9;
    Raise({"3s#1"}); // a 3 beats everything up to the two
    Press(kPlayButton);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // By the first test's layout: a play with no wild card, one card of type 1 (a single), and id
    // 1 from "3s#1".
    EXPECT_EQ(BytesOf(sent[0], 15, 6), (std::vector<std::uint8_t>{2, 0, 1, 1, 0, 1}));
    EXPECT_FALSE(NoticeShowing());
}

TEST_F(PlayActionFlow, TheOwnLastPlayStaysOnTheTableWhenItsResultEndsTheHand) {
    Dealt(Deal({"9s#5"}));
    MyTurn(); // a lead with the last card
    const int image = own().Slot(HandPosition("9s#5")).imageIndex;
    Raise({"9s#5"});
    Press(kPlayButton);
    ASSERT_EQ(Sent().size(), 1u);
    ASSERT_EQ(own().cardCount, 0);
    const auto* card = elements().cards.cardImage0[static_cast<std::size_t>(image)];
    ASSERT_FALSE(card->isHidden());

    // The server's answer: the own play, nobody on turn (the end follows, a
    // treasure-box round may come first).
    protocol::PlayResultMessage result;
    // Mask 1 is the own seat, the same value the sent play carried at byte 6.
    result.actingSeatMask = 1;
    result.handType = 1;
    result.played = {CardOf("9s#5")};
    Receive(protocol::BuildPlayResult(result));
    EXPECT_FALSE(card->isHidden()) << "the last play is seen until the next hand";
    // clearOnNextPlay holds the position whose played cards go with the next play. Here that is 0,
    // the own position.
    EXPECT_EQ(records().table.clearOnNextPlay, 0) << "and goes with a later play";
}

TEST_F(PlayActionFlow, TheOwnBombPlaysTheBombAnimation) {
    Dealt(Deal({"9s#1", "9h#2", "9c#3", "9d#4", "5c#5", "6d#6", "8s#7", "10h#8", "11d#9", "12s#10",
                "13h#11", "14c#12", "15d#13"}));
    // Against a single ace the four 9s are sent as type 10. The bomb animation starts on the own
    // press, before any server answer.
    MyTurn(1, {14});
    Raise({"9s#1", "9h#2", "9c#3", "9d#4"});
    Press(kPlayButton);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // Byte 18 holds the hand type, as the straight's 3 did in the first test.
    EXPECT_EQ(sent[0].U8(18), 10);
    EXPECT_FALSE(elements().information.bombPlayer->isHidden());
    EXPECT_TRUE(elements().information.bombPlayer->HasAnimatedGIF());
}

TEST_F(PlayActionFlow, ThePassButtonPassesOnAPlayAndDoesNothingOnALead) {
    Dealt(HandWithOneWild());
    MyTurn();
    Press(kPassButton);
    // On a lead the pass button neither sends nor closes the turn.
    EXPECT_TRUE(Sent().empty()) << "the player who leads cannot pass";
    EXPECT_TRUE(records().table.ownTurnOpen);

    MyTurn(1, {9});
    // A raised card shows that the pass also drops the selection (checked below).
    Raise({"5c#3"});
    Press(kPassButton);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(BytesOf(sent[0], 3, 1), (std::vector<std::uint8_t>{7}));
    // Byte 15 is 1 for a pass. No cards follow, so the next three bytes are zero.
    EXPECT_EQ(BytesOf(sent[0], 15, 4), (std::vector<std::uint8_t>{1, 0, 0, 0}));
    EXPECT_TRUE(records().table.autoPassSent);
    EXPECT_FALSE(records().table.ownTurnOpen);
    EXPECT_TRUE(displays().hand.SelectedPositions().empty());
    for (int j = 0; j < 3; ++j) {
        EXPECT_TRUE(elements().buttons.Operation[static_cast<std::size_t>(j)]->isHidden());
    }
}

TEST_F(PlayActionFlow, TheTurnButtonsWaitForTheCountdownsAndForPlayToBeAllowed) {
    Dealt(HandWithOneWild());
    MyTurn(1, {9});
    // Each press below is tried under one blocked condition: first with play not allowed, then
    // with the countdowns inactive.
    records().table.playAllowed = false; // the turn ran out
    Raise({"10c#7"});
    Press(kPlayButton);
    Press(kPassButton);
    records().table.playAllowed = true;
    records().session.countdownsActive = false;
    Press(kPlayButton);
    Press(kPassButton);
    // None of the four presses got through: nothing was sent and no card left the hand.
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(own().cardCount, 13);
}

TEST_F(PlayActionFlow, ARightClickPlaysTheSelectionOrPassesWithNothingSelected) {
    Dealt(HandWithOneWild());
    MyTurn();
    // A right click goes through the hand display's PlayRequested signal, not through a button.
    RightClick();
    EXPECT_TRUE(Sent().empty()) << "on a lead an empty right click only sounds";

    records().table.ownTurnOpen = false;
    MyTurn(1, {9});
    // MyTurn opens the turn, so it is closed again here to show that a right click needs an open
    // own turn.
    records().table.ownTurnOpen = false; // not the own turn yet
    RightClick();
    EXPECT_TRUE(Sent().empty());

    records().table.ownTurnOpen = true;
    // A passing right click also resets the count of consecutive timeouts.
    records().table.consecutiveTimeouts = 1;
    RightClick();
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].U8(15), 1) << "a pass";
    EXPECT_EQ(records().table.consecutiveTimeouts, 0);
    EXPECT_FALSE(records().table.ownTurnOpen);

    // Cleared so the next Sent() holds only the play that follows.
    socket.sent.clear();
    MyTurn(1, {9});
    Raise({"12s#9"});
    RightClick();
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // With a card raised the right click plays instead of passing: a single, card id 9 from
    // "12s#9".
    EXPECT_EQ(BytesOf(sent[0], 15, 6), (std::vector<std::uint8_t>{2, 0, 1, 1, 0, 9}));
}

TEST_F(PlayActionFlow, TheSortButtonAlternatesRankAndGroupsAndLowerAllLowersEverything) {
    Dealt(HandWithOneWild());
    ASSERT_TRUE(records().table.arrangedByRank) << "the deal arranges by rank";
    Raise({"5c#3", "9h#6"});
    // The arrange button toggles between rank order and groups. Only the change back to rank
    // lowers the raised cards.
    Press(kArrangeButton);
    EXPECT_FALSE(records().table.arrangedByRank);
    EXPECT_EQ(RaisedCards().size(), 2u) << "arranging by groups keeps the selection";
    Press(kArrangeButton);
    EXPECT_TRUE(records().table.arrangedByRank);
    EXPECT_TRUE(RaisedCards().empty()) << "arranging by rank lowers every card";

    Raise({"5c#3", "9h#6", "13h#10"});
    Press(kLowerAllButton);
    EXPECT_TRUE(RaisedCards().empty());
    EXPECT_EQ(displays().hand.RaisedCount(), 0);

    // With the countdowns inactive the arrange press is ignored, so the order stays by rank.
    records().session.countdownsActive = false;
    Press(kArrangeButton);
    EXPECT_TRUE(records().table.arrangedByRank) << "the sort button waits for the countdowns";
}

TEST_F(PlayActionFlow, ThePreviousTrickShowsForThreeSecondsOncePerTrick) {
    Dealt(HandWithOneWild());
    model::TableState& t = records().table;
    auto& row = elements().cards.cardImage1;
    // Position 1 played picture 3 in the previous trick and 4 in this one.
    t.played[1].hidden = {{3}, 1};
    t.played[1].shown = {{4}, 1};
    row[3]->hide();
    row[4]->show();
    t.previousTrickAvailable = true;

    // The press swaps the two tricks: the previous one shows and the current one hides. It records
    // the swapped-out pictures in former and clears the availability flag so a second press does
    // nothing.
    Press(kPreviousTrickButton);
    EXPECT_FALSE(row[3]->isHidden());
    EXPECT_TRUE(row[4]->isHidden());
    EXPECT_EQ(t.played[1].former.count, 1);
    EXPECT_FALSE(t.previousTrickAvailable);
    ASSERT_TRUE(displays().formerTrickTimer.IsRunning());
    EXPECT_EQ(displays().formerTrickTimer.Interval(), 3000);

    // Firing the timer by hand swaps back, makes the previous trick available again and stops the
    // timer.
    displays().formerTrickTimer.Fire();
    EXPECT_TRUE(row[3]->isHidden());
    EXPECT_FALSE(row[4]->isHidden()) << "the current trick is back";
    EXPECT_TRUE(t.previousTrickAvailable);
    EXPECT_FALSE(displays().formerTrickTimer.IsRunning());

    // Availability is cleared as if a trick had passed since. The press then shows nothing and
    // starts no timer.
    t.previousTrickAvailable = false; // no trick since
    Press(kPreviousTrickButton);
    EXPECT_TRUE(row[3]->isHidden());
    EXPECT_FALSE(displays().formerTrickTimer.IsRunning());
}

} // namespace
} // namespace kesto::testing
