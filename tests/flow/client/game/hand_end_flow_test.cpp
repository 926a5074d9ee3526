// The end of a hand: the settlement in the score panel, the hand list and the
// seats, the start countdown or the start button to the next hand, and the
// traffic held back while the settlement shows.

#include "client/game/flow/countdown_start.h"
#include "client/game/flow/hand_end.h"
#include "client/session/connection.h"
#include "client/session/leaving.h"
#include "client/view/widgets/image_element.h"
#include "core/protocol/messages/end_of_hand.h"
#include "core/protocol/messages/session_messages.h"
#include "core/protocol/text.h"
#include "tests/flow/client/game/game_fixture.h"

#include <QLabel>
#include <QListWidget>

namespace kesto::testing {
namespace {

using protocol::EndOfHand;
using protocol::SettlementAmount;

// Own seat 0, so row k and seat k are screen position k.
EndOfHand HandWithDoublingsAndCaps() {
    // Builds end-of-hand messages and checks how the client settles them into the score panel, the
    // seats, the hand list and the way to the next hand. Most tests deal with Dealt, which also
    // records each settled hand's number through the recordHand hook, and then feed
    // HandWithDoublingsAndCaps through Ended. When PropsHoldTheSettlement makes the props hook
    // claim the settlement, the panel stays empty and the message is kept for a later Settle, and
    // departures and props messages are held in the meantime. The settlement note is read from
    // byte 235 on, and a parameterised suite pins down where it stops.
    EndOfHand e;
    e.seatMask = 1;
    e.baseStake = 50;
    e.currency = protocol::kCurrencyCoins;
    e.callDoubling = true;
    // Row 0 wins 200 before the doublings and 600 after, each other row ends at -200, and row 3's
    // subtotal of 0 counts as neither a win nor a loss.
    const std::int64_t subtotals[] = {200, -100, -100, 0};
    const std::int64_t finals[] = {600, -200, -200, -200};
    for (std::size_t k = 0; k < 4; ++k) {
        protocol::EndOfHandRow& row = e.rows[k];
        row.seatMask = static_cast<std::uint8_t>(1u << k);
        row.subtotal = SettlementAmount::Of(subtotals[k]);
        row.finalScore = SettlementAmount::Of(finals[k]);
    }
    // Row 0's panel gets the 封  顶 line and row 3's the 金币封顶 line.
    e.rows[0].capCode = protocol::kCapCapped;
    e.rows[3].capCode = protocol::kCapCoinCap;
    // Together with callDoubling, these give the own panel its three ×2 lines for 叫, 抢 and 踢.
    e.rows[1].doublingCode = protocol::kDoublingGrabbed;
    e.rows[2].doublingCode = protocol::kDoublingKicked;
    // Level 40 turns position 2's label into 第四十级.
    e.rows[2].level = 40;
    e.rows[1].level = 41; // no level: the label stays
    // Position 1 still held two cards.
    e.remaining[0].seatMask = 2;
    // These two cards are left in position 1's hand and are shown face up after the settlement.
    const std::uint32_t left[] = {CardOf("3s"), CardOf("12h")};
    e.remaining[0].SetCards(left);
    // The note appears only in the winners' panels, just above the final score.
    e.SetNoteText("恭喜发财");
    return e;
}

class HandEndFlow : public GameFixture {
protected:
    // The hook is set after the deal so that only settlements add to recordedHands, and the log is
    // cleared so the checks see only traffic sent after the deal.
    void Dealt() {
        SitDown();
        ReceiveDeal(ThirteenCards());
        ASSERT_TRUE(records().table.handInProgress);
        client->Context().hooks.recordHand = [this](int n) { recordedHands.push_back(n); };
        socket.sent.clear();
    }
    void Ended(const EndOfHand& e = HandWithDoublingsAndCaps()) {
        Receive(protocol::BuildEndOfHand(e));
    }
    // The props plug-in takes the settlement over, as if it were loaded.
    void PropsHoldTheSettlement() {
        // A hook answering true claims the settlement, so the client shows nothing yet and keeps
        // the settlement pending.
        client->Context().hooks.propsTakeOverSettlement = [] { return true; };
    }
    QStringList Lines(int list) { return displays().settlementPanel.Lines(list); }
    QString Text(QLabel* label) { return label->text(); }
    // Counts type 16 messages, the ready message the start button sends.
    int ReadyMessagesSent() {
        int n = 0;
        for (int type : socket.SentTypes()) {
            n += type == 16 ? 1 : 0;
        }
        return n;
    }
    void Depart(const std::string& account) {
        protocol::DepartureMessage departure;
        departure.accountName = account;
        departure.firstCharacterShifted = true;
        Receive(protocol::BuildDeparture(departure));
    }

    std::vector<int> recordedHands;
};

TEST_F(HandEndFlow, AHandWithDoublingsAndCapsIsSettledIntoThePanelAndTheSeats) {
    Dealt();
    Ended();

    const view::ScorePanel& score = client->View().dialogs.Score;
    EXPECT_FALSE(score.isHidden());
    // The own panel lists the stake, the starting balance, the three doublings, the subtotal of
    // 200, the cap, the note and the final 600.
    EXPECT_EQ(Lines(0), (QStringList{"房间底金：50金币", "初始：10000金币", "", "", "     叫：  ×2",
                                     "     抢：  ×2", "     踢：  ×2", "", "总分：200金币",
                                     "     封  顶", "恭喜发财", "最终分：600金币"}));
    EXPECT_EQ(Lines(3).mid(Lines(3).size() - 4),
              (QStringList{"总分：0金币", "     金币封顶", "", "最终分：-200金币"}))
        << "the note is for winners only";
    EXPECT_EQ(Lines(4), QStringList{"  最终分：600金币"});
    EXPECT_EQ(Lines(7), QStringList{"  最终分：-200金币"});
    EXPECT_EQ(score.ID[1]->text(), QStringLiteral("昵称bot1"));
    EXPECT_EQ(displays().settlementPanel.ListColour(0), 0u);

    // Coins: the balance at the deal plus the final score.
    view::SeatElements& seats = elements().seats;
    // 10600 is the 10000 held at the deal plus the final 600; likewise, 59800 is position 3's
    // balance plus its -200.
    EXPECT_EQ(records().custom[0].coins, 10600);
    EXPECT_EQ(Text(seats.Cash[0]), QStringLiteral("10600金币"));
    EXPECT_EQ(Text(seats.Cash[3]), QStringLiteral("59800金币"));
    EXPECT_EQ(records().custom[1].losses, 1);
    EXPECT_EQ(records().custom[3].losses, 0) << "a zero subtotal is neither";
    EXPECT_EQ(Text(seats.Level[2]), QStringLiteral("第四十级"));
    EXPECT_EQ(Text(seats.Level[1]), QStringLiteral("新手"));

    // The hand list's row and totals.
    const view::HeroPanel& hero = client->View().dialogs.Hero;
    ASSERT_EQ(hero.Num->count(), 1);
    // The hand list's cells carry trailing spaces, and sunScore[0] holds the own running total.
    EXPECT_EQ(hero.Num->item(0)->text(), QStringLiteral("1        "));
    EXPECT_EQ(hero.Grade[1]->item(0)->text(), QStringLiteral("-200金币    "));
    EXPECT_EQ(Text(hero.sunScore[0]), QStringLiteral("600"));
    EXPECT_EQ(recordedHands, std::vector<int>{1});

    // Position 1's remaining cards, face up.
    EXPECT_EQ(records().table.seats[1].Slot(0).card, CardOf("3s"));
    EXPECT_FALSE(elements().cards.cardImage1[0]->isHidden());
    EXPECT_FALSE(elements().cards.cardImage1[1]->isHidden());
    // The remaining cards move to the face-up images, so position 1's count drops to 0 while its
    // slot 0 still holds the 3s.
    EXPECT_EQ(records().table.seats[1].cardCount, 0);

    // The way to the next hand.
    model::TableState& t = records().table;
    EXPECT_FALSE(t.buttonLocked[model::kStartButton]);
    EXPECT_FALSE(t.handInProgress);
    EXPECT_FALSE(t.dealReceived);
    EXPECT_FALSE(records().session.settlementShowing);
    EXPECT_EQ(Text(elements().chat.Sysmsg[0]), QStringLiteral("请点击【继续】按钮继续游戏！"));
    EXPECT_EQ(Text(elements().chat.Sysmsg[1]), QStringLiteral("游戏将在15秒内开始"));
    // The fifteen-second start countdown uses the bid countdown's timer slot and the same clock
    // display.
    EXPECT_TRUE(client->Transport().timers.IsArmed(net::Slot::BidCountdown));
    EXPECT_EQ(Text(elements().information.Number), QStringLiteral("15"));
    EXPECT_FALSE(elements().information.Time_Img->isHidden());
    EXPECT_TRUE(socket.SentMessages().empty());
}

TEST_F(HandEndFlow, NoClockGoesOnOrStandsBesideASeatWhileAHeldSettlementWaits) {
    Dealt();
    // A clock beside the own seat at its last second, as the hand ends.
    records().table.countdownSeconds = 1;
    displays().clock.PlaceAt(0);
    displays().clock.Show(1);
    // Both countdowns are armed here, so the checks below show that the held settlement stops
    // them, not that they never ran.
    game::StartBidCountdown(client->Context());
    game::StartTurnCountdown(client->Context());
    PropsHoldTheSettlement();
    Ended();

    EXPECT_FALSE(displays().clock.Showing());
    EXPECT_FALSE(client->Transport().timers.IsArmed(net::Slot::TurnCountdown));
    EXPECT_FALSE(client->Transport().timers.IsArmed(net::Slot::BidCountdown));
    // Five seconds would take the one-second clock past zero if it were still running.
    Seconds(5);
    EXPECT_FALSE(displays().clock.Showing());
    EXPECT_EQ(ReadyMessagesSent(), 0) << "nothing counts down to a ready before the settlement";
}

TEST_F(HandEndFlow, TheSecondHandAddsItsRowAndTheRunningTotals) {
    Dealt();
    Ended();
    ReceiveDeal(ThirteenCards());
    Ended();
    const view::HeroPanel& hero = client->View().dialogs.Hero;
    EXPECT_EQ(hero.Num->count(), 2);
    EXPECT_EQ(hero.Grade[0]->count(), 2);
    // Two hands of 600 each bring the running total to 1200.
    EXPECT_EQ(Text(hero.sunScore[0]), QStringLiteral("1200"));
    EXPECT_EQ(Lines(4), QStringList{"  最终分：600金币"}) << "each hand starts an empty panel";
    EXPECT_EQ(recordedHands, (std::vector<int>{1, 2}));
}

TEST_F(HandEndFlow, LeavingTheTableStartsTheHandListAfresh) {
    Dealt();
    Ended();
    // ResetSession zeroes the hand counter and the running totals and empties the hand list.
    session::ResetSession(client->Context());
    EXPECT_EQ(records().settlement.handCounter, 0);
    EXPECT_EQ(records().settlement.runningTotal[0], 0);
    EXPECT_EQ(client->View().dialogs.Hero.Num->count(), 0);
    EXPECT_EQ(client->View().dialogs.Hero.Grade[0]->count(), 0);
    EXPECT_TRUE(client->View().dialogs.Hero.sunScore[0]->text().isEmpty());
}

TEST_F(HandEndFlow, TheStartCountdownRunsOutSendsReadyOnceAndTheNextDealStartsAHand) {
    Dealt();
    Ended();
    // No ready goes out in the first fifteen seconds; within two more it is sent, the table is
    // marked cleared and the start button is locked.
    Seconds(15);
    EXPECT_EQ(ReadyMessagesSent(), 0);
    Seconds(2);
    ASSERT_EQ(ReadyMessagesSent(), 1);
    EXPECT_EQ(socket.SentMessages().back().U8(15), 1);
    EXPECT_TRUE(records().table.tableCleared);
    EXPECT_TRUE(records().table.buttonLocked[model::kStartButton]);
    EXPECT_FALSE(displays().seatPanels.ReadyMarkShown(0)) << "the countdown shows no own mark";
    // Twenty further seconds bring no second ready.
    Seconds(20);
    EXPECT_EQ(ReadyMessagesSent(), 1);

    ReceiveDeal(ThirteenCards());
    EXPECT_TRUE(records().table.handInProgress);
    EXPECT_EQ(own().cardCount, 13);
    EXPECT_FALSE(elements().cards.cardImage0[12]->isHidden());
}

TEST_F(HandEndFlow, PressingStartDuringTheCountdownSendsReadyOnce) {
    Dealt();
    Ended();
    // Three seconds into the countdown, a press sends the ready at once, shows the own mark and
    // disarms the countdown; the second press finds the button locked.
    Seconds(3);
    view::ImageElement* start = elements().buttons.AnNiu[model::kStartButton];
    emit start->Clicked();
    emit start->Clicked(); // locked now
    Step(2);
    EXPECT_EQ(ReadyMessagesSent(), 1);
    EXPECT_TRUE(displays().seatPanels.ReadyMarkShown(0));
    EXPECT_FALSE(client->Transport().timers.IsArmed(net::Slot::BidCountdown));
    EXPECT_TRUE(elements().information.Time_Img->isHidden());
    Seconds(20);
    EXPECT_EQ(ReadyMessagesSent(), 1);
}

TEST_F(HandEndFlow, ADepartureWaitsWhileTheSettlementShows) {
    Dealt();
    PropsHoldTheSettlement();
    Ended();
    EXPECT_TRUE(records().settlement.settlementPending);
    EXPECT_TRUE(records().session.settlementShowing);
    EXPECT_TRUE(Lines(0).isEmpty()) << "the plug-in settles later";

    // The account at position 3 departs while the settlement is held, and ten steps later the seat
    // is still filled.
    Depart("bot3");
    Step(10);
    EXPECT_TRUE(records().custom[3].IsSeated()) << "the panel still names him";

    // The plug-in delivers: the saved message is settled, then he leaves.
    game::Settle(client->Context(), records().settlement.savedSettlement);
    EXPECT_EQ(Lines(3).back(), QStringLiteral("最终分：-200金币"));
    // Four steps after the settlement, the held departure takes effect.
    Step(4);
    EXPECT_FALSE(records().custom[3].IsSeated());
}

TEST_F(HandEndFlow, ASecondEndOfHandKeepsTheHeldMessages) {
    Dealt();
    PropsHoldTheSettlement();
    Ended();
    // A props message of kind A (129 x 8 at bytes 8..9) goes out and is held.
    protocol::MessageBuffer props = protocol::MessageBuffer::OfType(45, 1);
    props.SetU16BE(8, 129 * 8);
    session::EnqueueMessage(client->Context(), props);
    // After two steps, the props message sits in parked slot 0 with holdFlag clear, while slot 1
    // has holdFlag set.
    Step(2);
    const model::ParkedMessage& held = records().session.parked[0];
    ASSERT_EQ(held.message.Type(), 45);
    EXPECT_FALSE(held.holdFlag);
    EXPECT_TRUE(records().session.parked[1].holdFlag);

    // held refers to parked slot 0, so the checks after the second end of hand read the same slot:
    // still type 45, flag still clear, and nothing on the socket.
    Ended();
    EXPECT_EQ(held.message.Type(), 45);
    EXPECT_FALSE(held.holdFlag) << "the next message of its kind goes out";
    EXPECT_TRUE(socket.SentMessages().empty());
}

TEST_F(HandEndFlow, ANoteWhoseLeadByteIsTheFieldsLastTakesTheNextByte) {
    Dealt();
    protocol::MessageBuffer m = protocol::BuildEndOfHand(HandWithDoublingsAndCaps());
    // Bytes 235 to 254 become spaces, so the note's only text starts at 255, the field's last
    // byte.
    for (std::size_t at = 235; at < 255; ++at) {
        m.SetU8(at, ' ');
    }
    m.SetU8(255, 0xB9); // 恭 is B9 A7
    m.SetU8(256, 0xA7);
    Receive(m);
    // The lead byte at 255 pulls in byte 256, so the whole character is read, and the panel shows
    // it on the line just before the final score.
    EXPECT_EQ(records().settlement.settlementNote, "恭");
    EXPECT_EQ(Lines(0)[Lines(0).size() - 2], QStringLiteral("恭"));
}

struct NoteCase {
    const char* name;
    std::vector<std::uint8_t> bytes; // from byte 235 on
    std::string note;
};

class SettlementNote : public ::testing::TestWithParam<NoteCase> {};

TEST_P(SettlementNote, IsReadWhileItsCharactersStartInTheField) {
    // Each case writes its bytes from 235 on into an otherwise empty type 9 message and reads the
    // note back.
    protocol::MessageBuffer m = protocol::MessageBuffer::OfType(9, 1);
    for (std::size_t i = 0; i < GetParam().bytes.size(); ++i) {
        m.SetU8(235 + i, GetParam().bytes[i]);
    }
    EXPECT_EQ(game::ReadSettlementNote(m), GetParam().note);
}

// Gives n spaces followed by tail; with n at 20, the tail's first byte lands on 255, since the
// bytes start at 235.
std::vector<std::uint8_t> SpacesThen(std::size_t n, std::vector<std::uint8_t> tail) {
    std::vector<std::uint8_t> bytes(n, ' ');
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

// The cases cover an empty field, spaces trimmed at both ends, a pair starting at 255, a single
// byte at 255 that leaves out byte 256, a pair on 254 and 255 that leaves out the 'y' at 256, and
// a zero byte that ends the note. Each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettlementNote,
    ::testing::Values(NoteCase{"empty", {}, ""}, NoteCase{"trimmed", {' ', 'a', 'b', ' '}, "ab"},
                      NoteCase{"leadByteAt255", SpacesThen(20, {0xB9, 0xA7}), "恭"},
                      // A single-byte character at 255 ends it: byte 256 is not text.
                      NoteCase{"singleByteAt255", SpacesThen(20, {'x', 'y'}), "x"},
                      NoteCase{"pairEndingAt255", SpacesThen(19, {0xB9, 0xA7, 'y'}), "恭"},
                      NoteCase{"endsAtZero", {'a', 0, 'b'}, "a"}),
    [](const auto& info) { return info.param.name; });

TEST_F(HandEndFlow, TheSeatChangeTextsCycleUntilTheDisplayEnds) {
    Dealt();
    Ended();
    // With a seat change both announced and pending, pressing start shows the shuffle display and
    // starts its text cycling.
    records().session.seatChangeAnnounced = true;
    records().session.seatChangePending = true;
    emit elements().buttons.AnNiu[model::kStartButton]->Clicked();

    displays::SeatChangeDisplay& display = displays().seatChange;
    QLabel* text = elements().information.LblShuffle;
    ASSERT_TRUE(display.Showing());
    ASSERT_TRUE(display.Cycling());
    EXPECT_EQ(text->text(), QStringLiteral("正在随机换座中.."));
    const QString expected[] = {"正在随机换座中..", "正在随机换座中...", "正在随机换座中....",
                                "正在随机换座中.....", "正在随机换座中.."};
    // Five ticks give two, three, four, five and then again two dots.
    for (const QString& caption : expected) {
        display.OnShuffleTimer();
        EXPECT_EQ(text->text(), caption);
    }
    // End stops the cycle and hides the display.
    display.End();
    EXPECT_FALSE(display.Cycling());
    EXPECT_FALSE(display.Showing());
}

} // namespace
} // namespace kesto::testing
