// The lobby's window messages and the client's answers, and the exit dialog.

#include "client/net/lobby_link/window_messages.h"
#include "core/protocol/messages/login_message.h"
#include "core/protocol/messages/session_messages.h"
#include "tests/flow/client/session/session_fixture.h"

#include <QCloseEvent>

namespace kesto::testing {
namespace {

using namespace lobby_link;

// Fixture for the lobby's window messages; Answer returns only what the client posts back for one
// message.
class LobbyMessages : public SessionFixture {
protected:
    // Clears the lobby fake's posts first, so the returned vector holds only the replies to this
    // one message, in posting order; an empty result means the client answered nothing.
    std::vector<std::uint32_t> Answer(std::uint32_t message) {
        lobby.posts.clear();
        client->HandleWindowMessage(message);
        return lobby.posts;
    }
};

TEST_F(LobbyMessages, HandRunningQuestionIsAnsweredByTheHandsState) {
    LogIn();
    // With no hand running the client answers kMsgLeft, the same reply a completed leave gives;
    // once handInProgress is set it echoes kMsgHandRunning, and with the lobby gone it posts
    // nothing.
    EXPECT_EQ(Answer(kMsgHandRunning), (std::vector<std::uint32_t>{kMsgLeft}));
    records().table.handInProgress = true;
    EXPECT_EQ(Answer(kMsgHandRunning), (std::vector<std::uint32_t>{kMsgHandRunning}));
    lobby.exists = false;
    EXPECT_TRUE(Answer(kMsgHandRunning).empty());
}

TEST_F(LobbyMessages, LeaveRequestDuringAHandIsRefusedAndChangesNothing) {
    LogIn();
    SeatFourPlayers();
    records().table.handInProgress = true;
    // Sent bytes are cleared after seating, so the later emptiness check covers only what the
    // refused leave might have sent.
    socket.sent.clear();
    EXPECT_EQ(Answer(kMsgLeave), (std::vector<std::uint32_t>{kMsgHandRunning}));
    EXPECT_TRUE(socket.connected);
    EXPECT_TRUE(socket.sent.isEmpty());
    EXPECT_TRUE(records().session.sessionEstablished);
}

TEST_F(LobbyMessages, LeaveRequestBeforeTheLoginReplyIsRefused) {
    Start();
    Connect();
    // Connected but still without a login reply, the leave is refused with kMsgAwaitingLogin and
    // the socket stays open.
    EXPECT_EQ(Answer(kMsgLeave), (std::vector<std::uint32_t>{kMsgAwaitingLogin}));
    EXPECT_TRUE(socket.connected);
}

TEST_F(LobbyMessages, LeaveRequestOtherwiseLeavesResetsAndAnswersLeft) {
    LogIn();
    SeatFourPlayers();
    records().table.seats[0].seatMask = 4; // learned from the first player information
    client->TimerKeepAlive().Fire();       // a queued keep-alive is not sent any more
    socket.sent.clear();
    EXPECT_EQ(Answer(kMsgLeave), (std::vector<std::uint32_t>{kMsgLeft}));
    // Exactly one message goes out: the keep-alive fired above stays unsent, and only the type-16
    // leave is written.
    ASSERT_EQ(socket.SentMessages().size(), 1u);
    const protocol::MessageBuffer leave = socket.SentMessages()[0];
    EXPECT_EQ(leave.Type(), 16);
    // Byte 6 carries the seat mask stored above, 4; the first recorded wait, 400, is the leave
    // pause.
    EXPECT_EQ(leave.U8(6), 4);
    EXPECT_EQ(leave.U8(15), 0);
    EXPECT_EQ(wait.waits.front(), 400);
    EXPECT_FALSE(socket.connected);
    EXPECT_FALSE(client->TimerBong().IsRunning());
    EXPECT_FALSE(client->TimerKeepAlive().IsRunning());
    EXPECT_FALSE(records().session.sessionEstablished);
    EXPECT_EQ(records().session.seatedCount, 0);
    // The reset clears the learned seat mask, the seated count, and every seat's record and
    // nickname panel.
    EXPECT_EQ(records().table.seats[0].seatMask, 0);
    for (int p = 0; p < 4; ++p) {
        EXPECT_FALSE(records().custom[static_cast<std::size_t>(p)].IsSeated());
        EXPECT_TRUE(elements().seats.Nid[static_cast<std::size_t>(p)]->text().isEmpty());
    }
}

TEST_F(LobbyMessages, LeaveWithoutAnswerWhileNotConnectedOnlyResets) {
    LogIn();
    socket.connected = false;
    socket.sent.clear();
    // A kMsgLeft from the lobby while disconnected resets without sending a leave or posting an
    // answer.
    EXPECT_TRUE(Answer(kMsgLeft).empty());
    EXPECT_TRUE(socket.sent.isEmpty());
    // Passes if no wait happened or if the first one is not the 400 leave pause.
    EXPECT_TRUE(wait.waits.empty() || wait.waits.front() != 400) << "no leave pause";
    EXPECT_FALSE(client->TimerBong().IsRunning());
}

TEST_F(LobbyMessages, ConnectAgainEmptiesTheQueuesAndLogsInAfresh) {
    LogIn();
    client->HandleWindowMessage(kMsgLeave);
    client->TimerKeepAlive().Start();
    client->TimerKeepAlive().Fire(); // something left in the send queue
    ASSERT_FALSE(client->Transport().sendQueue.Empty());
    // Turning the stored login message into a reconnection request lets the test check that the
    // lobby's connect sends a plain type-18 login again.
    protocol::TurnIntoReconnectionRequest(records().loginMessage, {}, 0);
    const int attempts = socket.connectAttempts;

    // Connect drops everything queued, makes one new connect attempt, starts the bong timer and
    // unlocks the start button before any bytes go out.
    client->HandleWindowMessage(kMsgConnect);
    EXPECT_TRUE(client->Transport().sendQueue.Empty());
    EXPECT_EQ(socket.connectAttempts, attempts + 1);
    EXPECT_TRUE(client->TimerBong().IsRunning());
    EXPECT_FALSE(records().table.buttonLocked[model::kStartButton]);
    socket.sent.clear();
    Connect();
    EXPECT_EQ(socket.SentTypes(), (std::vector<int>{18})) << "a login, not a reconnection";

    // And it sits down again.
    Receive(protocol::BuildLoginReply({protocol::kLoginAccepted, 15, ""}));
    SeatFourPlayers();
    EXPECT_TRUE(records().session.sessionEstablished);
    EXPECT_EQ(records().session.seatedCount, 4);
}

TEST_F(LobbyMessages, LeavingThroughTheExitDialogReturnsToTheLobby) {
    LogIn();
    SeatFourPlayers();
    client->View().window.show();
    // Button 8 opens the exit dialog, which the assertion below requires before its close button
    // is pressed.
    emit elements().buttons.AnNiu[8]->Clicked();
    ASSERT_FALSE(client->View().dialogs.frmExit.isHidden());
    socket.sent.clear();
    const int restores = lobby.restores;
    // The close button sends one type-16 leave, marks leavingTable, restores the lobby once,
    // minimizes the table window and hides the dialog.
    emit client->View().dialogs.frmExit.pbCloseMe->Clicked();
    EXPECT_EQ(socket.SentTypes(), (std::vector<int>{16}));
    EXPECT_TRUE(records().table.leavingTable);
    EXPECT_EQ(lobby.restores, restores + 1);
    EXPECT_TRUE(client->View().window.isMinimized());
    EXPECT_TRUE(client->View().dialogs.frmExit.isHidden());
}

TEST_F(LobbyMessages, LeavingWhenTheLobbyIsGoneEndsTheClient) {
    LogIn();
    lobby.exists = false;
    EXPECT_TERMINATES(emit client->View().dialogs.frmExit.pbCloseMe->Clicked(),
                      session::ExitCode::LobbyGone);
}

TEST_F(LobbyMessages, ClosingTheMainWindowEndsTheClient) {
    LogIn();
    client->View().window.show();
    // The close event goes to the client's filter as the window would send
    // it, but not through Qt's dispatch: ending the client throws in tests,
    // and an exception must not unwind through Qt's event handling.
    QCloseEvent close;
    QObject& filter = *client;
    EXPECT_TERMINATES(filter.eventFilter(&client->View().window, &close),
                      session::ExitCode::ClosedByUser);
}

} // namespace
} // namespace kesto::testing
