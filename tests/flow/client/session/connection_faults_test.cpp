// What a bad connection must not do to a player: a chatty table must not
// flood the client off it, leaving must stop every reconnection attempt, an
// unreachable server must not leave the player waiting for ever, and a
// refusal is explained before the window goes.

#include "client/net/lobby_link/window_messages.h"
#include "client/session/connection.h"
#include "core/protocol/message_types.h"
#include "core/protocol/messages/login_message.h"
#include "core/protocol/messages/session_messages.h"
#include "tests/flow/client/session/session_fixture.h"

#include <QLabel>

namespace kesto::testing {
namespace {

using lobby_link::kMsgConnect;
using lobby_link::kMsgLeft;

class ConnectionFaults : public SessionFixture {
protected:
    void LoseConnection() {
        socket.connected = false;
        emit socket.ClosedByPeer();
        Step(2);
    }
    // The connection check runs every fourth tick.
    void StepChecks(int checks) { Step(4 * checks); }
};

TEST_F(ConnectionFaults, AStreamOfChatAtEveryTickIsDispatchedAtFullRate) {
    LogIn();
    SeatFourPlayers();
    // Another player chats faster than the pump's idle pace for 30 seconds:
    // one line arrives before every tick. 600 lines overflow the 128-message
    // ring unless the pump keeps up.
    protocol::MessageBuffer line = protocol::MessageBuffer::OfType(protocol::kTypeChat);
    const int before = client->Tick().DispatchCount();
    for (int tick = 0; tick < 600; ++tick) {
        socket.Deliver(Bytes(line));
        Step();
    }
    EXPECT_GE(client->Tick().DispatchCount() - before, 598);
    EXPECT_LT(client->Transport().receiveQueue.QueuedBytes(), 2u * 272u);
}

TEST_F(ConnectionFaults, LeavingDuringAReconnectionStopsItAndTheNextVisitLogsIn) {
    for (std::uint32_t leave : {lobby_link::kMsgLeave, kMsgLeft}) {
        SCOPED_TRACE(leave);
        LogIn();
        LoseConnection();
        client->Reconnection().StartTimer().Fire();
        client->Reconnection().AttemptTimer().Fire(); // one attempt made
        ASSERT_TRUE(client->Reconnection().IsRunning());

        client->HandleWindowMessage(leave);
        EXPECT_FALSE(client->Reconnection().IsRunning());
        EXPECT_FALSE(records().session.sessionEstablished);
        const int attempts = socket.connectAttempts;
        Step(20 * 70); // seventy seconds later: no attempt, no late notice
        EXPECT_EQ(socket.connectAttempts, attempts);
        EXPECT_TRUE(client->View().dialogs.frmOtherExit.isHidden());

        client->HandleWindowMessage(kMsgConnect);
        socket.sent.clear();
        Connect();
        EXPECT_EQ(socket.SentTypes(), (std::vector<int>{18})) << "a login, not a reconnection";
        Receive(protocol::BuildLoginReply({protocol::kLoginAccepted, 20, ""}));
        EXPECT_TRUE(records().session.sessionEstablished);
        client->HandleWindowMessage(kMsgLeft);
    }
}

TEST_F(ConnectionFaults, ADropAfterLeavingWithTheSocketDownStartsNoReconnection) {
    LogIn();
    socket.connected = false; // down, not yet noticed
    client->HandleWindowMessage(kMsgLeft);
    client->HandleWindowMessage(kMsgConnect);
    socket.connected = true;
    Step(4);          // the login goes out
    LoseConnection(); // lost before the reply
    EXPECT_FALSE(client->Reconnection().IsRunning());
}

TEST_F(ConnectionFaults, ARefusedServerIsTriedAgainThenThePlayerIsTold) {
    Start();
    const int first = socket.connectAttempts;
    EXPECT_TERMINATES(
        {
            for (int attempt = 0; attempt < session::kConnectAttempts; ++attempt) {
                socket.FailConnect();
                StepChecks(session::kChecksAfterRefusal);
            }
        },
        session::ExitCode::ServerUnreachable);
    EXPECT_EQ(socket.connectAttempts - first, session::kConnectAttempts - 1);
    ASSERT_EQ(messageBoxes.size(), 1u);
    EXPECT_EQ(messageBoxes[0], QStringLiteral("无法连接游戏服务器，请检查网络后重新进入游戏！"));
    EXPECT_EQ(elements().chat.Sysmsg[1]->text(), messageBoxes[0]);
    EXPECT_GE(lobby.restores, 1);
}

TEST_F(ConnectionFaults, AServerThatNeverAnswersIsGivenUpInBoundedTime) {
    Start();
    int checks = 0;
    EXPECT_TERMINATES(
        {
            for (; checks < 10 * session::kChecksPerAttempt; ++checks) {
                StepChecks(1);
            }
        },
        session::ExitCode::ServerUnreachable);
    EXPECT_EQ(checks + 1, session::kConnectAttempts * session::kChecksPerAttempt);
    EXPECT_EQ(elements().chat.Sysmsg[1]->text(), messageBoxes.at(0));
}

TEST_F(ConnectionFaults, ARetryThatConnectsLogsIn) {
    Start();
    socket.FailConnect();
    StepChecks(session::kChecksAfterRefusal);
    EXPECT_TRUE(elements().chat.Sysmsg[1]->text().startsWith(QStringLiteral("连接服务器失败")));
    Connect();
    EXPECT_EQ(socket.SentTypes(), (std::vector<int>{18}));
    EXPECT_TRUE(messageBoxes.empty());
}

TEST_F(ConnectionFaults, APortOfZeroOrBelowIsRefusedAtStartUp) {
    for (const char* port : {"0", "-1", "-32768"}) {
        SCOPED_TRACE(port);
        const std::string argument =
            std::string("alice$k1$127.0.0.1$") + port + "$桌1$0$$$$$0$$$0$0$";
        NewClient();
        EXPECT_TERMINATES(Start(argument), session::ExitCode::BadLaunchArgument);
        EXPECT_EQ(socket.connectAttempts, 0);
    }
}

TEST_F(ConnectionFaults, ARefusedLoginTellsThePlayerWhyBeforeItEnds) {
    Start();
    Connect();
    EXPECT_TERMINATES(Receive(protocol::BuildLoginReply({protocol::kLoginStartFailed, 20, ""})),
                      session::ExitCode::LoginRefused);
    EXPECT_EQ(messageBoxes,
              (std::vector<QString>{QStringLiteral("启动游戏失败，请重新在大厅就座后进入游戏！")}));
    EXPECT_FALSE(client->TimerKeepAlive().IsRunning()) << "nothing runs behind the message box";
}

} // namespace
} // namespace kesto::testing
