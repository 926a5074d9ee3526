// Keep-alive, the watchdog and the reconnection controller: the loss noticed,
// the type-28 request with both tokens and the kept count, the queue that survives a direct
// reconnection, and giving up after 21 attempts.

#include "client/net/lobby_link/window_messages.h"
#include "core/protocol/messages/coin_change.h"
#include "core/protocol/messages/login_message.h"
#include "core/protocol/messages/session_messages.h"
#include "tests/flow/client/session/session_fixture.h"

#include <QLabel>
#include <algorithm>

namespace kesto::testing {
namespace {

// Fixture whose helpers drive the loss of the game connection and each expiry of the reconnection
// controller's attempt timer.
class Reconnection : public SessionFixture {
protected:
    // Closes the fake socket, emits the peer close and steps two ticks, so the watchdog runs once
    // over the dead connection.
    void LoseConnection() {
        socket.connected = false;
        emit socket.ClosedByPeer();
        Step(2); // the watchdog runs every second tick
    }
    // What one expiry does depends on the controller's state: it makes a connect attempt, ends the
    // controller once the socket is up, or gives up after 21 attempts.
    void ExpireAttemptTimer() { client->Reconnection().AttemptTimer().Fire(); }
};

TEST_F(Reconnection, KeepAlivesCarryTheOwnSeatEveryFiveSeconds) {
    LogIn();
    // The own seat is 2, so the keep-alive's byte 6 holds the mask 4, just as seat 3 gives 8 in
    // the player information tests.
    SeatFourPlayers(2);
    socket.sent.clear();
    EXPECT_EQ(client->TimerKeepAlive().Interval(), 5000);
    client->TimerKeepAlive().Fire();
    // Firing only queues the keep-alive; one tick sends it.
    Step(1);
    ASSERT_EQ(socket.SentTypes(), (std::vector<int>{24}));
    EXPECT_EQ(socket.SentMessages()[0].U8(6), 4);
}

TEST_F(Reconnection, ALostSessionIsNoticedAndTheFirstAttemptComesAfterThreeSeconds) {
    LogIn();
    LoseConnection();
    // Noticing the loss stops the countdowns, disarms the watchdog and starts the controller with
    // a 3000 ms attempt interval.
    EXPECT_FALSE(records().session.countdownsActive);
    EXPECT_FALSE(client->Transport().timers.IsArmed(net::Slot::Watchdog));
    ASSERT_TRUE(client->Reconnection().IsRunning());
    EXPECT_EQ(client->Reconnection().AttemptTimer().Interval(), 3000);
    const int attempts = socket.connectAttempts;
    client->Reconnection().StartTimer().Fire();
    EXPECT_EQ(socket.connectAttempts, attempts) << "the start timer only starts the attempts";
    ExpireAttemptTimer();
    EXPECT_EQ(socket.connectAttempts, attempts + 1);
    EXPECT_EQ(elements().chat.Sysmsg[0]->text(), QStringLiteral("正在重新连接服务器..."));
}

TEST_F(Reconnection, ALossBeforeTheLoginWasAcceptedIsNotReconnected) {
    Start();
    Connect();
    LoseConnection();
    // Before the login reply there is no session to restore, so the controller stays off and the
    // watchdog stays armed.
    EXPECT_FALSE(client->Reconnection().IsRunning());
    EXPECT_TRUE(client->Transport().timers.IsArmed(net::Slot::Watchdog));
}

TEST_F(Reconnection, ALossWithTheLobbyGoneEndsTheClient) {
    LogIn();
    lobby.exists = false;
    socket.connected = false;
    // With the lobby gone, the watchdog's tick ends the client with LobbyGone instead of
    // reconnecting.
    EXPECT_TERMINATES(Step(2), session::ExitCode::LobbyGone);
}

TEST_F(Reconnection, TheRequestCarriesTheSessionAndDealTokens) {
    LogIn();
    SeatFourPlayers();
    protocol::MessageBuffer withToken = protocol::BuildOwnCoinChange({false, 1, ""});
    // Bytes 260 and 261 of an own coin change are stored as the session token, which the request
    // copies to the same offsets.
    withToken.SetU8(260, 0x12);
    withToken.SetU8(261, 0x34);
    Receive(withToken);
    // The reconnection reply's token bytes never replace the stored token.
    Receive(protocol::BuildReconnectionReply({protocol::kReconnectionAccepted}));
    records().table.dealToken = 0xA1B2C3D4; // written by the deal
    LoseConnection();
    client->Reconnection().StartTimer().Fire();
    ExpireAttemptTimer();
    socket.sent.clear();
    // Bringing the socket up sends the type-28 reconnection request as the only message.
    Connect();
    ASSERT_EQ(socket.SentTypes(), (std::vector<int>{28}));
    const protocol::MessageBuffer request = socket.SentMessages()[0];
    EXPECT_EQ(request.U8(260), 0x12);
    EXPECT_EQ(request.U8(261), 0x34);
    EXPECT_EQ(request.U32LE(268), 0xA1B2C3D4u);
    // The kept count equals the number of messages dispatched so far, which tells the server where
    // to resume.
    EXPECT_EQ(request.U32LE(protocol::kKeptCountFirstByte),
              static_cast<std::uint32_t>(client->Tick().DispatchCount()))
        << "every message of the session so far was kept";
    // Bytes 16 to 20 hold the account name, five characters for alice.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(request.data() + 16), 5), "alice");
    EXPECT_TRUE(client->Transport().timers.IsArmed(net::Slot::Watchdog));
    // The controller ends at its next expiry once the socket is up.
    ExpireAttemptTimer();
    EXPECT_FALSE(client->Reconnection().IsRunning());
}

TEST_F(Reconnection, KeepAlivesQueuedDuringAnOutageGoOutAfterADirectReconnection) {
    LogIn();
    SeatFourPlayers();
    LoseConnection();
    // Twelve keep-alives are queued during the outage, each followed by one second of ticks (20
    // ticks, since Step(60) is three seconds).
    for (int i = 0; i < 12; ++i) {
        client->TimerKeepAlive().Fire();
        Step(20);
    }
    client->Reconnection().StartTimer().Fire();
    ExpireAttemptTimer();
    socket.sent.clear();
    socket.connected = true;
    // Unlike the lobby's connect, which empties the queue, a direct reconnection keeps it: all
    // twelve keep-alives go out with the single request.
    Step(20);
    std::vector<int> types = socket.SentTypes();
    EXPECT_EQ(std::count(types.begin(), types.end(), 24), 12);
    EXPECT_EQ(std::count(types.begin(), types.end(), 28), 1);
}

TEST_F(Reconnection, APartialMessageOfTheLostConnectionIsDropped) {
    LogIn();
    SeatFourPlayers();
    const int before = client->Tick().DispatchCount();
    // Only the first 100 bytes of a coin change arrive before the loss, so that message is never
    // dispatched.
    socket.Deliver(Bytes(protocol::BuildOwnCoinChange({false, 1, ""})).left(100));
    LoseConnection();
    client->Reconnection().StartTimer().Fire();
    ExpireAttemptTimer();
    socket.sent.clear();
    Connect();
    ASSERT_EQ(socket.SentTypes(), (std::vector<int>{28}));
    EXPECT_EQ(socket.SentMessages()[0].U32LE(protocol::kKeptCountFirstByte),
              static_cast<std::uint32_t>(before))
        << "the unfinished message is not counted as kept: the server sends it again";
    // The resent change of 7 is dispatched once on the new connection: 10000 + 7 = 10007, with
    // nothing from the lost 1.
    Receive(protocol::BuildOwnCoinChange({false, 7, ""}));
    EXPECT_EQ(client->Tick().DispatchCount(), before + 1);
    EXPECT_EQ(records().custom[0].coins, 10007);
}

TEST_F(Reconnection, TwentyOneFailedAttemptsShowTheNotice) {
    LogIn();
    records().table.handInProgress = true;
    LoseConnection();
    client->Reconnection().StartTimer().Fire();
    const int attempts = socket.connectAttempts;
    // Expiries 1 to 21 each make an attempt while the notice stays hidden; the 22nd makes none and
    // gives up.
    for (int i = 0; i < 21; ++i) {
        ExpireAttemptTimer();
    }
    EXPECT_EQ(socket.connectAttempts, attempts + 21);
    EXPECT_TRUE(client->View().dialogs.frmOtherExit.isHidden());
    ExpireAttemptTimer();
    EXPECT_FALSE(client->Reconnection().IsRunning());
    // Giving up also clears handInProgress and shows the other-exit notice.
    EXPECT_FALSE(records().table.handInProgress);
    EXPECT_FALSE(client->View().dialogs.frmOtherExit.isHidden());
    EXPECT_EQ(client->View().dialogs.frmOtherExit.Label1->text(),
              QStringLiteral("重连失败，请检查您的网络！"));
    EXPECT_EQ(socket.connectAttempts, attempts + 21);
}

TEST_F(Reconnection, TheLobbyHearsOfEachAttemptOnce) {
    LogIn();
    LoseConnection();
    client->Reconnection().StartTimer().Fire();
    lobby.posts.clear();
    for (int i = 0; i < 4; ++i) {
        ExpireAttemptTimer();
        // Sixty ticks, three seconds, pass between attempts, yet each attempt posts kMsgConnect to
        // the lobby only once: four attempts, four posts.
        Step(60); // the three seconds until the next attempt
    }
    EXPECT_EQ(std::count(lobby.posts.begin(), lobby.posts.end(), lobby_link::kMsgConnect), 4);
}

TEST_F(Reconnection, AfterGivingUpAndTheOkTheEmptyTableSaysWhatHappened) {
    LogIn();
    SeatFourPlayers();
    LoseConnection();
    client->Reconnection().StartTimer().Fire();
    // 22 expiries: 21 attempts and then the one that gives up.
    for (int i = 0; i < 22; ++i) {
        ExpireAttemptTimer();
    }
    ASSERT_FALSE(client->View().dialogs.frmOtherExit.isHidden());
    // Pressing OK on the notice empties the seats and writes a line of text into each of the first
    // two chat strips.
    emit client->View().dialogs.frmOtherExit.imgOK->Clicked();
    EXPECT_FALSE(records().custom[1].IsSeated());
    EXPECT_EQ(elements().chat.Sysmsg[0]->text(), QStringLiteral("重连失败，请检查您的网络！"));
    EXPECT_EQ(elements().chat.Sysmsg[1]->text(),
              QStringLiteral("您已离开牌桌，请回到大厅重新入座。"));
}

// The server's last message says it closes the table, then the connection
// goes: the client never tries to reconnect to a server that is going away,
// shows the server's words and ends saying why.
TEST_F(Reconnection, ATableClosedBehindOtherMessagesIsReadInsteadOfReconnecting) {
    LogIn();
    SeatFourPlayers();
    client->View().window.show();
    const int attempts = socket.connectAttempts;
    // Four coin changes of 1 and the table-closed message arrive in one delivery before the peer
    // closes.
    QByteArray burst;
    for (int i = 0; i < 4; ++i) {
        burst += Bytes(protocol::BuildOwnCoinChange({false, 1, ""}));
    }
    burst += Bytes(protocol::BuildTableClosed({"服务器已关闭，请稍后再来！"}));
    socket.Deliver(burst);
    socket.connected = false;
    emit socket.ClosedByPeer();
    // Within 40 ticks the buffered messages are handled in order, and the closed table ends the
    // client before any attempt: coins reach 10000 + 4 × 1 = 10004, and one box shows the server's
    // text.
    EXPECT_TERMINATES(Step(40), session::ExitCode::ServerClosedTable);
    EXPECT_FALSE(client->Reconnection().IsRunning());
    EXPECT_EQ(socket.connectAttempts, attempts);
    EXPECT_EQ(messageBoxes, (std::vector<QString>{QStringLiteral("服务器已关闭，请稍后再来！")}));
    EXPECT_EQ(records().custom[0].coins, 10004) << "every message before it was handled";
}

TEST_F(Reconnection, ARefusedReconnectionTellsThePlayerWhyBeforeItEnds) {
    LogIn();
    client->View().window.show();
    // A reconnection reply of 0, not kReconnectionAccepted, shows the refusal box and then ends
    // the client with ReconnectRefused.
    EXPECT_TERMINATES(Receive(protocol::BuildReconnectionReply({0})),
                      session::ExitCode::ReconnectRefused);
    EXPECT_EQ(messageBoxes,
              (std::vector<QString>{QStringLiteral("重连服务器失败，退出后请重新入座！")}));
}

} // namespace
} // namespace kesto::testing
