// The session messages from the server: login replies, coin changes,
// departures, the table closed and the coin shortage.

#include "client/net/lobby_link/window_messages.h"
#include "client/session/system_messages.h"
#include "core/protocol/messages/coin_change.h"
#include "core/protocol/messages/login_message.h"
#include "core/protocol/messages/session_messages.h"
#include "tests/flow/client/session/session_fixture.h"

#include <QLabel>

namespace kesto::testing {
namespace {

// Adds nothing to SessionFixture, so each test starts, connects and logs in its own client.
class SessionMessages : public SessionFixture {};

TEST_F(SessionMessages, AnAcceptedLoginStartsTheSessionAndTellsTheLobby) {
    Start();
    Connect();
    // Clearing here drops the connecting notices posted before the reply, so only what the reply
    // itself posts is compared.
    lobby.posts.clear();
    // The reply's 15 becomes the table's default countdown, and its text "ads.example" gains
    // ".gamead" to form the seat-change page.
    Receive(protocol::BuildLoginReply({protocol::kLoginAccepted, 15, "ads.example"}));
    EXPECT_TRUE(records().session.sessionEstablished);
    EXPECT_TRUE(records().session.countdownsActive);
    EXPECT_FALSE(records().session.connectedAwaitingLogin);
    EXPECT_TRUE(client->TimerKeepAlive().IsRunning());
    EXPECT_EQ(client->TimerKeepAlive().Interval(), 5000);
    EXPECT_EQ(records().table.defaultCountdown, 15);
    EXPECT_EQ(records().session.seatChangePage, "ads.example.gamead");
    EXPECT_EQ(lobby.posts, (std::vector<std::uint32_t>{lobby_link::kMsgLeave}));
    EXPECT_EQ(session::FirstSystemMessage(elements().chat.Sysmsg[0]),
              QStringLiteral("连接服务器成功！"));
    EXPECT_TRUE(elements().chat.Sysmsg[1]->text().startsWith(QStringLiteral("欢迎进入")));
}

TEST_F(SessionMessages, AnAcceptedLoginKeepsAFirstLineAlreadyShown) {
    Start();
    Connect();
    // A line placed before the reply must stay, so the accepted login may not overwrite the first
    // system message slot.
    session::AddSystemMessage(elements().chat.Sysmsg[0], QStringLiteral("早先的话"));
    Receive(protocol::BuildLoginReply({protocol::kLoginAccepted, 15, ""}));
    EXPECT_EQ(elements().chat.Sysmsg[0]->text(), QStringLiteral("早先的话"));
}

struct RefusalCase {
    std::uint8_t result;
    const char* text;
};

// Lets gtest name a failing case by its result byte rather than printing the struct's raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << "login result " << static_cast<int>(c.result);
}

class RefusedLogin : public SessionFixture, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedLogin, RestoresTheLobbyAndEnds) {
    Start();
    Connect();
    lobby.posts.clear();
    // The client's exit throws Terminated out of Receive; the macro catches it, checks the code
    // and fails if nothing was thrown.
    EXPECT_TERMINATES(Receive(protocol::BuildLoginReply({GetParam().result, 15, ""})),
                      session::ExitCode::LoginRefused);
    EXPECT_EQ(lobby.posts, (std::vector<std::uint32_t>{lobby_link::kMsgConnect}));
    EXPECT_EQ(lobby.restores, 2) << "once at start-up, once on the way out";
    EXPECT_EQ(elements().chat.Sysmsg[0]->text(), QString::fromUtf8(GetParam().text));
}

// Result 0 is expected to show the same text as result 3.
INSTANTIATE_TEST_SUITE_P(
    Results, RefusedLogin,
    ::testing::Values(RefusalCase{2, "启动游戏失败，请重新在大厅就座后进入游戏！"},
                      RefusalCase{3, "验证错误，请重新在大厅就座后进入游戏！"},
                      RefusalCase{0, "验证错误，请重新在大厅就座后进入游戏！"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) {
        // Test names end in the result byte, for example
        // Results/RefusedLogin.RestoresTheLobbyAndEnds/Result2.
        return "Result" + std::to_string(info.param.result);
    });

TEST_F(SessionMessages, CoinChangesMoveTheBalanceButNeverBelowZero) {
    LogIn();
    SeatFourPlayers();
    QLabel* ownCash = elements().seats.Cash[0];
    Receive(protocol::BuildOwnCoinChange({false, 250, ""}));
    // Player's default 10000 coins plus a gain of 250 gives 10250.
    EXPECT_EQ(records().custom[0].coins, 10250);
    EXPECT_EQ(ownCash->text(), QStringLiteral("10250金币"));

    // A loss of 99999 from 10250 would go negative, so the balance stops at 0.
    Receive(protocol::BuildOwnCoinChange({true, 99999, ""}));
    EXPECT_EQ(records().custom[0].coins, 0);
    EXPECT_EQ(ownCash->text(), QStringLiteral("0金币"));

    // Another player by account; the local account is never matched.
    Receive(protocol::BuildOtherCoinChange({true, 1000, "bot2"}));
    // bot2 sits at seat 2 with 2 × 20000 = 40000 coins from SeatFourPlayers; a loss of 1000 leaves
    // 39000.
    EXPECT_EQ(records().custom[2].coins, 39000);
    EXPECT_EQ(elements().seats.Cash[2]->text(), QStringLiteral("39000金币"));
    // A gain aimed at "alice" through the other-player message must leave the local balance at 0.
    Receive(protocol::BuildOtherCoinChange({false, 1000, "alice"}));
    EXPECT_EQ(records().custom[0].coins, 0);
}

TEST_F(SessionMessages, TheLocalPlayersDepartureEndsTheClientEvenDuringAHand) {
    LogIn();
    SeatFourPlayers();
    // With a hand running, the local departure still ends the client at once.
    records().table.handInProgress = true;
    protocol::DepartureMessage departure;
    departure.accountName = "alice";
    EXPECT_TERMINATES(Receive(protocol::BuildDeparture(departure)),
                      session::ExitCode::LocalPlayerLeft);
}

TEST_F(SessionMessages, AnotherPlayersDepartureEmptiesHisSeatAndStartsTheCountdown) {
    LogIn();
    SeatFourPlayers();
    protocol::DepartureMessage departure;
    departure.accountName = "bot3";
    departure.firstCharacterShifted = true; // the wire carries 'c' for 'b'
    departure.countdownByte = 1;
    Receive(protocol::BuildDeparture(departure));
    EXPECT_TRUE(records().table.seats[3].accountName.empty());
    EXPECT_FALSE(records().custom[3].IsSeated());
    EXPECT_TRUE(elements().seats.Nid[3]->text().isEmpty());
    EXPECT_TRUE(elements().seats.Tou[3]->isHidden());
    // Four players were seated and one has left, leaving three.
    EXPECT_EQ(records().session.seatedCount, 3);
    EXPECT_TRUE(
        elements().chat.Sysmsg[0]->text().startsWith(QStringLiteral("昵称bot3退出了游戏 ")));
    // The first departure since the login starts the 10-second start countdown.
    EXPECT_TRUE(client->Transport().timers.IsArmed(net::Slot::BidCountdown));
    EXPECT_EQ(records().table.countdownSeconds, 10);
}

TEST_F(SessionMessages, ACoinShortageOfAnotherSeatOnlyAnnouncesIt) {
    LogIn();
    SeatFourPlayers();
    protocol::TableStatusMessage shortage;
    shortage.subKind = 3;
    shortage.seatByte = 0x0A; // seats 1 and 3
    Receive(protocol::BuildTableStatus(shortage));
    // Only other seats are short here, so the session stays up and the exit dialog stays hidden.
    EXPECT_TRUE(records().session.sessionEstablished);
    EXPECT_TRUE(elements().chat.Sysmsg[0]->text().contains(QStringLiteral("金币不够，退出游戏！")));
    EXPECT_TRUE(client->View().dialogs.frmOtherExit.isHidden());
}

TEST_F(SessionMessages, ACoinShortageOfTheLocalSeatLeavesTheTableWithANotice) {
    LogIn();
    SeatFourPlayers();
    socket.sent.clear();
    protocol::TableStatusMessage shortage;
    shortage.subKind = 3;
    // Seat 0 is the local seat, since SeatFourPlayers defaults ownSeat to 0.
    shortage.seatByte = 0x03;   // seats 0 and 1
    shortage.seatChange = 0x01; // the local player may change rooms
    Receive(protocol::BuildTableStatus(shortage));
    EXPECT_EQ(client->View().dialogs.frmOtherExit.Label1->text(),
              QStringLiteral("您的金币不够，请更换房间或充值后继续游戏！"));
    EXPECT_FALSE(client->View().dialogs.frmOtherExit.isHidden());
    // The local shortage ends the session, stops the keep-alive, closes the socket and clears the
    // other seats, as seat 2 shows.
    EXPECT_FALSE(records().session.sessionEstablished);
    EXPECT_FALSE(client->TimerKeepAlive().IsRunning());
    EXPECT_FALSE(socket.connected);
    EXPECT_FALSE(records().custom[2].IsSeated());
}

TEST_F(SessionMessages, TheTableClosedByTheServerShowsItsWordsAndEnds) {
    LogIn();
    SeatFourPlayers();
    client->View().window.show();
    // Counted from here because start-up has already restored the lobby once.
    const int restores = lobby.restores;
    EXPECT_TERMINATES(Receive(protocol::BuildTableClosed({"服务器维护，请稍后再来"})),
                      session::ExitCode::ServerClosedTable);
    EXPECT_EQ(wait.waits.front(), 2000) << "the hand list shows for two seconds first";
    EXPECT_EQ(messageBoxes, (std::vector<QString>{QStringLiteral("服务器维护，请稍后再来")}));
    EXPECT_EQ(lobby.restores, restores + 1) << "the lobby comes back";
    EXPECT_FALSE(client->Reconnection().IsRunning());
    EXPECT_FALSE(client->Transport().timers.IsArmed(net::Slot::Watchdog));
}

TEST_F(SessionMessages, TheTableStatusShowsTheWealthMultiplierOnlyWhenAWealthIsKnown) {
    LogIn();
    protocol::TableStatusMessage status;
    status.wealthMultiplier = 30;
    // No wealth has arrived yet, so a multiplier of 30 must keep the wealth picture hidden.
    Receive(protocol::BuildTableStatus(status));
    EXPECT_TRUE(elements().information.Imgwealth->isHidden());

    protocol::PlayerInfoMessage me = Player("alice", 0, 0);
    me.wealth = 5;
    // Once the local player's information carries a wealth of 5, the same status shows the picture
    // and the text "30".
    Receive(protocol::BuildPlayerInfo(me));
    Receive(protocol::BuildTableStatus(status));
    EXPECT_FALSE(elements().information.Imgwealth->isHidden());
    EXPECT_EQ(elements().information.lbwealth->text(), QStringLiteral("30"));
}

} // namespace
} // namespace kesto::testing
