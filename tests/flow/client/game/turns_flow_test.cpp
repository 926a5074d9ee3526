// The turns of the play: the own turn's buttons and countdown, the client
// acting for the player when the countdown runs out (a pass on a play, the
// last card alone on a lead, with its wild record), unattended play after
// repeated time-outs, and next-seat bytes that name nobody.

#include "client/displays/table_displays.h"
#include "client/view/widgets/animated_gif.h"
#include "client/view/widgets/image_element.h"
#include "core/protocol/messages/login_message.h"
#include "core/protocol/messages/play_message.h"
#include "core/rules/play.h"
#include "tests/flow/client/game/turn_fixture.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <functional>
#include <utility>
#include <vector>

namespace kesto::testing {
namespace {

using displays::TurnButtons;

// Builds the server's play results around the local seat. The fixture's masks apply: next = 1
// names seat 0, the local player, and acting = 8 is position 3.
class TurnsFlow : public TurnFixture {
protected:
    // Position 3 laid a single 9; the local player follows.
    void OwnFollow(std::uint8_t seconds = 20) {
        // A single from position 3 is on the table when the turn comes, so the player must beat it
        // or pass.
        ReceivePlay(
            {.acting = 8, .cards = {CardOf("9s#30")}, .type = 1, .next = 1, .seconds = seconds});
    }
    // A new trick the local player leads.
    void OwnLead(std::uint8_t seconds = 20) {
        // No cards and a new trick: nothing is left to beat, so the player leads.
        ReceivePlay({.acting = 8, .next = 1, .newTrick = true, .seconds = seconds});
    }
    // Asks the turn-buttons display, not the widgets. In the reconnection test an offered button
    // can still be disabled.
    bool Offered(int button) { return displays().turnButtons.Offered(button); }
    // The countdown runs to 0, and a second later the time-out acts.
    void RunOut(int seconds) {
        // For example, RunOut(2) advances 3 seconds: 2 to bring the clock to 0 and one more, after
        // which the time-out acts within the two steps.
        Seconds(seconds + 1);
        Step(2);
    }
};

TEST_F(TurnsFlow, TheOwnTurnOffersPlayAndHintOnALeadAndAllThreeOnAFollow) {
    struct Case {
        bool lead;
        std::uint8_t secondsByte;
        const char* shown;
    };
    // On a lead, seconds bytes 0 and 1 both show a 20-second countdown. On a follow, 2 and 15 show
    // themselves.
    for (const Case c :
         {Case{true, 0, "20"}, Case{true, 1, "20"}, Case{false, 2, "2"}, Case{false, 15, "15"}}) {
        SCOPED_TRACE(c.lead ? "lead" : "follow");
        // A fresh client for each case, so no turn state carries over from the case before.
        NewClient();
        Dealt();
        if (c.lead) {
            OwnLead(c.secondsByte);
        } else {
            OwnFollow(c.secondsByte);
        }
        EXPECT_TRUE(Offered(TurnButtons::kPlay));
        EXPECT_TRUE(Offered(TurnButtons::kHint));
        EXPECT_EQ(Offered(TurnButtons::kPass), !c.lead);
        if (c.lead) {
            EXPECT_EQ(records().table.tableType, 0);
            // With nothing on the table, play and hint are placed further right than 400 design
            // pixels scaled, centred where three buttons would stand.
            EXPECT_GT(displays().turnButtons.Left(TurnButtons::kPlay),
                      static_cast<int>(400 * client->View().scale))
                << "play and hint stand centred where the three would";
        } else {
            // On a follow the three buttons are evenly spaced: the gap from play to hint equals
            // the gap from hint to pass.
            EXPECT_EQ(displays().turnButtons.Left(TurnButtons::kHint) -
                          displays().turnButtons.Left(TurnButtons::kPlay),
                      displays().turnButtons.Left(TurnButtons::kPass) -
                          displays().turnButtons.Left(TurnButtons::kHint));
        }
        EXPECT_EQ(Number(), QString::fromLatin1(c.shown));
        EXPECT_TRUE(displays().clock.Showing());
        EXPECT_TRUE(records().table.myPlayTurn);
        EXPECT_TRUE(records().table.playAllowed);
        EXPECT_FALSE(records().table.autoPassSent);
    }
}

// The hand can end while the own turn is up; while a props plug-in holds the
// settlement back the table stays as it was, but no play may go out.
TEST_F(TurnsFlow, AnEndOfHandDuringTheOwnTurnPutsItsButtonsAway) {
    Dealt();
    OwnFollow();
    ASSERT_TRUE(Offered(TurnButtons::kPass));
    // The hook makes the plug-in hold the settlement back, so the hand is over while its
    // settlement is still pending.
    client->Context().hooks.propsTakeOverSettlement = [] { return true; };
    Receive(protocol::BuildEndOfHand(CoinsEndOfHand()));
    ASSERT_TRUE(records().settlement.settlementPending);
    for (int button : {TurnButtons::kPlay, TurnButtons::kHint, TurnButtons::kPass}) {
        EXPECT_FALSE(Offered(button)) << button;
    }
    EXPECT_FALSE(records().table.ownTurnOpen);
    EXPECT_FALSE(displays().clock.Showing());
    RunOut(20);
    EXPECT_TRUE(socket.SentMessages().empty()) << "no time-out acts for a hand that is over";
}

TEST_F(TurnsFlow, AnotherSeatsTurnRunsTheClockAtHisPlaceWithoutButtons) {
    Dealt();
    // The local seat itself played and next = 2 hands the turn to position 1. No own turn starts,
    // the countdown of 5 runs at the left seat, and its time-out sends nothing.
    ReceivePlay({.acting = 1, .cards = {CardOf("3s#1")}, .type = 1, .next = 2, .seconds = 5});
    EXPECT_FALSE(records().table.myPlayTurn);
    EXPECT_FALSE(Offered(TurnButtons::kPlay));
    EXPECT_EQ(Number(), QStringLiteral("5"));
    EXPECT_LT(elements().information.Time_Img->x(), 100) << "the clock stands at the left seat";
    RunOut(5);
    EXPECT_FALSE(displays().clock.Showing());
    EXPECT_TRUE(socket.SentMessages().empty()) << "another seat's time-out is the server's";
}

TEST_F(TurnsFlow, AFollowThatRunsOutPasses) {
    Dealt();
    OwnFollow(2);
    // Two seconds bring the clock to 0, but nothing goes out until the next second.
    Seconds(2);
    EXPECT_EQ(Number(), QStringLiteral("0"));
    EXPECT_TRUE(socket.SentMessages().empty());
    // RunOut(0) advances that one extra second. One message of type 7 is sent: a pass for seat
    // mask 1.
    RunOut(0);
    ASSERT_EQ(socket.SentTypes(), (std::vector<int>{7}));
    const protocol::PlayMessageRead sent = protocol::ReadPlayMessage(socket.SentMessages()[0]);
    ASSERT_TRUE(sent.ok());
    EXPECT_EQ(sent.message.action, protocol::PlayAction::Pass);
    EXPECT_EQ(sent.message.seatMask, 1);
    EXPECT_TRUE(records().table.autoPassSent);
    EXPECT_FALSE(records().table.playAllowed);
    EXPECT_FALSE(Offered(TurnButtons::kPlay));
    EXPECT_FALSE(Offered(TurnButtons::kPass));
    EXPECT_FALSE(displays().clock.Showing());
    EXPECT_EQ(own().cardCount, 13);
    // After the automatic pass, further seconds add no second message, and no card leaves the
    // hand.
    Seconds(3);
    EXPECT_EQ(socket.SentMessages().size(), 1u) << "one time-out, one action";
}

TEST_F(TurnsFlow, ALeadThatRunsOutPlaysTheLastCardAloneWithItsWildRecord) {
    struct Case {
        const char* card;
        bool wild;
    };
    // One plain card and one wild card. Each is written into slot 12 so the last card is known,
    // and the slot's image index is kept to check the picture laid on the table.
    for (const Case c : {Case{"17d#13", false}, Case{"7hw#50", true}}) {
        SCOPED_TRACE(c.card);
        NewClient();
        Dealt();
        const std::uint32_t card = CardOf(c.card);
        own().Slot(12).card = card;
        const int image = own().Slot(12).imageIndex;
        OwnLead(2);
        RunOut(2);
        ASSERT_EQ(socket.SentTypes(), (std::vector<int>{7}));
        const protocol::MessageBuffer m = socket.SentMessages()[0];
        // The header bytes are compared with the values a timed-out single lead gives. Only byte
        // 16 follows the wild flag of the case.
        EXPECT_EQ(m.U8(15), 2);
        EXPECT_EQ(m.U8(16), c.wild ? 1 : 0);
        EXPECT_EQ(m.U8(17), 1);
        EXPECT_EQ(m.U8(18), 1) << "a single";
        EXPECT_EQ(m.U8(20), rules::CardIdOf(card));
        if (c.wild) {
            // The wild rank (7, of the deal's wild reference) in the upper
            // half of the low byte, the rest of the card as dealt.
            EXPECT_EQ(m.U8(40), 7 * 16 + rules::kSuitHearts);
            EXPECT_EQ(m.U8(41), 7);
            EXPECT_EQ(m.U8(42), 1);
            EXPECT_EQ(m.U8(43), 50);
        } else {
            EXPECT_EQ(m.U8(40), 0);
        }
        const protocol::PlayMessageRead read = protocol::ReadPlayMessage(m);
        ASSERT_TRUE(read.ok());
        // The sent lead is read back and passed, with its wild records, to the rules' claimed-play
        // check on an empty table. A value means the single is accepted.
        EXPECT_TRUE(rules::ReadingOfClaimedPlay(rules::HandType::None, rules::HandType::Single,
                                                std::array<rules::CardValue, 1>{card},
                                                read.message.WildRecords())
                        .has_value())
            << "a lead the server's rules take";
        // The card leaves the hand (13 to 12). Its own image is listed as the one picture played,
        // shows the card's face at the table row (layoutAnchor[1]) and leaves nothing selected.
        EXPECT_EQ(own().cardCount, 12);
        const model::PictureList& shown = records().table.played[0].shown;
        ASSERT_EQ(shown.count, 1);
        EXPECT_EQ(shown.pictures[0], image);
        view::ImageElement* led = elements().cards.cardImage0[static_cast<std::size_t>(image)];
        EXPECT_FALSE(led->isHidden());
        EXPECT_EQ(led->PictureId(), FacePictureOf(card));
        EXPECT_EQ(led->y(), own().layoutAnchor[1]) << "on the table, above the hand";
        EXPECT_TRUE(displays().hand.SelectedPositions().empty());
    }
}

// With a limit of 2, the first time-out only counts. The second reaches the limit: unattended play
// starts, counting stops and the window is minimised, yet that time-out still passes.
TEST_F(TurnsFlow, RepeatedTimeOutsHandTheTableOverAndLaterTurnsLastASecond) {
    Dealt();
    ASSERT_EQ(records().table.timeoutLimit, 2);
    OwnFollow(2);
    RunOut(2);
    EXPECT_FALSE(records().table.hiddenMode);
    EXPECT_EQ(records().table.consecutiveTimeouts, 1);
    OwnFollow(2);
    RunOut(2);
    EXPECT_TRUE(records().table.hiddenMode);
    EXPECT_TRUE(records().table.timeoutCountingOff);
    EXPECT_TRUE(client->View().window.isMinimized()) << "the full boss key";
    EXPECT_EQ(socket.SentTypes(), (std::vector<int>{7, 7})) << "the second time-out still passes";

    // While unattended, a turn sent with 20 seconds shows 1, and its time-out does not raise the
    // count beyond 2.
    OwnFollow(20);
    EXPECT_EQ(Number(), QStringLiteral("1"));
    RunOut(1);
    EXPECT_EQ(socket.SentMessages().size(), 3u);
    EXPECT_EQ(records().table.consecutiveTimeouts, 2) << "no counting while unattended";
}

// A table that plays for the player says so on itself, and the player's
// first click or key on it ends unattended play with the count of the turns
// played for him (a desktop that cannot minimise keeps the table on view).
TEST_F(TurnsFlow, UnattendedPlayIsMarkedAndThePlayersClickOrKeyEndsIt) {
    // The click is a left press on the table surface, and the key is a space press sent to the
    // window.
    const auto click = [this] {
        QWidget* surface = elements().Pic1;
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5),
                          surface->mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(surface, &press);
    };
    const auto key = [this] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
        QCoreApplication::sendEvent(&client->View().window, &press);
    };
    for (const auto& [name, input] : std::vector<std::pair<const char*, std::function<void()>>>{
             {"click", click}, {"key", key}}) {
        SCOPED_TRACE(name);
        NewClient();
        Dealt();
        OwnFollow(2);
        RunOut(2);
        OwnFollow(2);
        RunOut(2);
        ASSERT_TRUE(records().table.hiddenMode);
        EXPECT_TRUE(displays().unattended.Shown());
        // The two turns played while unattended are the 2 in the notice. The two time-outs that
        // led to unattended play are not counted.
        OwnFollow(20);
        RunOut(1);
        OwnFollow(20);
        RunOut(1);
        EXPECT_EQ(socket.SentTypes(), (std::vector<int>{7, 7, 7, 7}));

        input();
        EXPECT_FALSE(records().table.hiddenMode);
        EXPECT_FALSE(displays().unattended.Shown());
        EXPECT_EQ(elements().chat.Sysmsg[0]->text(),
                  QStringLiteral("托管已取消，托管期间替您出牌2次。"));
        OwnFollow(20);
        // After the player's input, turns show their full 20 seconds again.
        EXPECT_EQ(Number(), QStringLiteral("20")) << "the turns last their full time again";
    }
}

TEST_F(TurnsFlow, ATimeOutWhileTheConnectionIsDownSendsNothing) {
    Dealt();
    OwnFollow(2);
    Seconds(2);
    EXPECT_EQ(Number(), QStringLiteral("0"));
    // With the connection down when the extra second passes, nothing is sent and play stays
    // allowed: the time-out has not acted.
    socket.connected = false;
    Seconds(1);
    Step(2);
    EXPECT_TRUE(socket.SentMessages().empty());
    EXPECT_TRUE(records().table.playAllowed) << "the time-out has not acted yet";
}

TEST_F(TurnsFlow, TheTurnsButtonsAreGreyedWhileTheConnectionIsDown) {
    Dealt();
    OwnFollow();
    auto& op = elements().buttons.Operation;
    socket.connected = false;
    // A peer close while disconnected starts reconnection. The buttons stay offered but are
    // disabled and greyed until an accepted reconnection reply enables them again.
    emit socket.ClosedByPeer();
    Step(2);
    ASSERT_TRUE(client->Reconnection().IsRunning());
    for (int button : {TurnButtons::kPlay, TurnButtons::kHint, TurnButtons::kPass}) {
        EXPECT_TRUE(Offered(button)) << button << " stays on the table";
        EXPECT_FALSE(op[static_cast<std::size_t>(button)]->isEnabled()) << button;
        EXPECT_TRUE(op[static_cast<std::size_t>(button)]->Greyed()) << button;
    }
    socket.connected = true;
    Receive(protocol::BuildReconnectionReply({protocol::kReconnectionAccepted}));
    for (int button : {TurnButtons::kPlay, TurnButtons::kHint, TurnButtons::kPass}) {
        EXPECT_TRUE(op[static_cast<std::size_t>(button)]->isEnabled()) << button;
        EXPECT_FALSE(op[static_cast<std::size_t>(button)]->Greyed()) << button;
    }
}

TEST_F(TurnsFlow, TheLastPlayOfTheHandStartsNoTurn) {
    Dealt();
    OwnFollow();
    // next = 0 names no seat, so this play ends the hand. No turn starts, the clock hides, and 25
    // seconds send nothing.
    ReceivePlay({.acting = 2, .cards = {CardOf("10s#20")}, .type = 1, .next = 0});
    EXPECT_FALSE(records().table.myPlayTurn);
    EXPECT_FALSE(displays().clock.Showing());
    Seconds(25);
    EXPECT_TRUE(socket.SentMessages().empty());
}

TEST_F(TurnsFlow, ANextSeatThatNamesNoSeatFailsTheMessage) {
    // None of these is 0 or a single seat mask of 1, 2, 4 or 8. Each makes the play result fail
    // and ends the client with HandlerFailure.
    for (std::uint8_t next : {3, 16, 0x81}) {
        SCOPED_TRACE(static_cast<int>(next));
        NewClient();
        Dealt();
        EXPECT_TERMINATES(
            ReceivePlay({.acting = 2, .cards = {CardOf("10s#20")}, .type = 1, .next = next}),
            session::ExitCode::HandlerFailure);
    }
}

} // namespace
} // namespace kesto::testing
