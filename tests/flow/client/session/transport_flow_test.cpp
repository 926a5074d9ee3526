// The bytes side of the session: the login on the wire, the receive pump's
// pace, the send pump's place in the tick, held departures and overflow.

#include "client/net/lobby_link/window_messages.h"
#include "client/session/connection.h"
#include "client/session/dispatcher.h"
#include "core/protocol/message_types.h"
#include "core/protocol/messages/coin_change.h"
#include "core/protocol/messages/login_message.h"
#include "core/protocol/messages/session_messages.h"
#include "tests/flow/client/session/session_fixture.h"

namespace kesto::testing {
namespace {

using protocol::MessageBuffer;

// Adds nothing to SessionFixture; the tests drive the scripted socket and ticks directly.
class TransportFlow : public SessionFixture {};

TEST_F(TransportFlow, LoginGoesOutWholeOnceTheSocketIsConnected) {
    // A 10-byte key, so its place and its zero end in the login can be checked.
    Start(LaunchArgument("alice", "secret-key"));
    EXPECT_EQ(socket.host_, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(socket.port_, 3000);
    EXPECT_EQ(socket.connectAttempts, 1);
    // Eight ticks with the socket down send nothing at all.
    Step(8);
    EXPECT_TRUE(socket.sent.isEmpty()) << "nothing goes out before the socket is up";

    Connect();
    // Exactly one 272-byte message, the login, once the socket is up.
    ASSERT_EQ(socket.sent.size(), 272);
    const MessageBuffer login = socket.SentMessages()[0];
    EXPECT_EQ(login.Type(), 18);
    EXPECT_EQ(login.U32BE(8), 10u) << "the default dialect number";
    EXPECT_EQ(login.U8(14), 1);
    // The 5-byte account starts at offset 16 and ends with a zero at 21; the 10-byte key starts at
    // 32 and ends with a zero at 42.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(login.data() + 16), 5), "alice");
    EXPECT_EQ(login.U8(21), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(login.data() + 32), 10), "secret-key");
    EXPECT_EQ(login.U8(42), 0);
    EXPECT_TRUE(records().session.connectedAwaitingLogin);
    // Connecting (22) on every check, then connected (771).
    ASSERT_GE(lobby.posts.size(), 2u);
    EXPECT_EQ(lobby.posts.back(), lobby_link::kMsgLeave);
    EXPECT_EQ(lobby.posts.front(), lobby_link::kMsgConnect);
    // Twenty more ticks with the login sent must add no second copy.
    Step(20);
    EXPECT_EQ(socket.sent.size(), 272) << "the login goes out once";
}

TEST_F(TransportFlow, TwoMessagesInOnePieceAreDispatchedOnTwoConsecutiveTicks) {
    LogIn();
    const int before = client->Tick().DispatchCount();
    // Both messages arrive in a single delivery.
    socket.Deliver(Bytes(protocol::BuildOwnCoinChange({false, 5, ""})) +
                   Bytes(protocol::BuildOwnCoinChange({false, 7, ""})));
    std::vector<int> perTick;
    // Four ticks, recording how many messages each one dispatches.
    for (int i = 0; i < 4; ++i) {
        const int at = client->Tick().DispatchCount();
        Step();
        perTick.push_back(client->Tick().DispatchCount() - at);
    }
    EXPECT_EQ(client->Tick().DispatchCount() - before, 2);
    // One tick idles (the pump runs every second tick), then one message per tick.
    EXPECT_EQ(perTick, (std::vector<int>{0, 1, 1, 0}));
}

TEST_F(TransportFlow, AMessageArrivingInPiecesIsTakenOnlyWhenWhole) {
    LogIn();
    const QByteArray message = Bytes(protocol::BuildOwnCoinChange({false, 5, ""}));
    const int before = client->Tick().DispatchCount();
    // 271 of the 272 bytes: six ticks pass without a dispatch, and the last byte makes the message
    // whole.
    socket.Deliver(message.left(271));
    Step(6);
    EXPECT_EQ(client->Tick().DispatchCount(), before);
    socket.Deliver(message.right(1));
    Step(2);
    EXPECT_EQ(client->Tick().DispatchCount(), before + 1);
}

// The server ignores whatever comes before the login (or the reconnection
// request) on a connection, so nothing queued overtakes it, even in the tick
// where both are due.
TEST_F(TransportFlow, OnANewConnectionTheLoginGoesBeforeAnythingQueued) {
    Start();
    // Firing the started keep-alive queues one message while the socket is still down.
    client->TimerKeepAlive().Start();
    client->TimerKeepAlive().Fire(); // a keep-alive queued while connecting
    Step(3);
    EXPECT_TRUE(socket.sent.isEmpty());
    socket.connected = true;
    // The next tick is the connection check's fourth: both duties are due.
    Step(1);
    // Only the login, type 18, goes out on this tick; the queued keep-alive, type 24, follows on
    // the next.
    EXPECT_EQ(socket.SentTypes(), (std::vector<int>{18}));
    Step(1);
    EXPECT_EQ(socket.SentTypes(), (std::vector<int>{18, 24}));
}

TEST_F(TransportFlow, APropsMessageIsParkedWhileItsHoldFlagIsSet) {
    LogIn();
    protocol::MessageBuffer props = protocol::MessageBuffer::OfType(45);
    props.SetU8(8, 0x04);
    props.SetU8(9, 0x08); // 1032 / 8 = 129: the first parked message
    socket.sent.clear();
    // With the hold flag set before enqueueing, the message is stored in slot 0 and the flag
    // cleared instead of sending.
    records().session.parked[0].holdFlag = true;
    session::EnqueueMessage(client->Context(), props);
    Step(2);
    EXPECT_TRUE(socket.sent.isEmpty());
    EXPECT_EQ(records().session.parked[0].message, props);
    EXPECT_FALSE(records().session.parked[0].holdFlag);

    // Without the hold flag the same message goes out.
    session::EnqueueMessage(client->Context(), props);
    Step(2);
    EXPECT_EQ(socket.SentTypes(), (std::vector<int>{45}));
}

TEST_F(TransportFlow, ADepartureWaitsWhileTheSettlementShowsAndHoldsBackWhatFollows) {
    LogIn();
    SeatFourPlayers();
    // While the settlement shows, the departure is not dispatched, and the coin change behind it
    // waits too.
    records().session.settlementShowing = true;
    const int before = client->Tick().DispatchCount();
    protocol::DepartureMessage departure;
    departure.accountName = "bot2";
    socket.Deliver(Bytes(protocol::BuildDeparture(departure)) +
                   Bytes(protocol::BuildOwnCoinChange({false, 5, ""})));
    Step(20);
    EXPECT_EQ(client->Tick().DispatchCount(), before);
    EXPECT_EQ(records().table.seats[2].accountName, "bot2");

    records().session.settlementShowing = false;
    // Once the settlement flag is cleared, both messages are dispatched in their arrival order.
    Step(4);
    EXPECT_EQ(client->Tick().DispatchCount(), before + 2);
    EXPECT_TRUE(records().table.seats[2].accountName.empty()) << "the departure came first";
}

TEST_F(TransportFlow, AHandThatHearsNothingFor5000PumpRunsIsGivenUp) {
    LogIn();
    SeatFourPlayers();
    records().table.handInProgress = true;
    socket.Deliver(Bytes(protocol::BuildOwnCoinChange({false, 1, ""})));
    Step(2); // a message taken during the hand starts the silence count again
    EXPECT_EQ(records().session.silenceCount, 0);
    // Starting at 4998 and re-arming the receive pump puts the limit two pump runs away.
    records().session.silenceCount = 4998;
    client->Transport().timers.Arm(net::Slot::ReceivePump);
    Step(2);
    // One pump run with nothing received adds one; at 4999 the session is still up.
    EXPECT_EQ(records().session.silenceCount, 4999);
    EXPECT_TRUE(records().session.sessionEstablished);
    const int restores = lobby.restores;
    // The next run reaches 5000: the lobby is restored, the window minimised, the socket closed,
    // the hand ended and the seats emptied.
    Step(2);
    EXPECT_EQ(lobby.restores, restores + 1);
    EXPECT_TRUE(client->View().window.isMinimized());
    EXPECT_FALSE(socket.connected);
    EXPECT_FALSE(records().table.handInProgress);
    EXPECT_EQ(records().session.seatedCount, 0);
}

TEST_F(TransportFlow, AReceiveQueueOverflowRestoresTheLobbyAndEnds) {
    LogIn();
    QByteArray flood;
    // 128 messages in one piece make the delivery itself end the client, before any tick runs.
    for (int i = 0; i < 128; ++i) {
        flood += Bytes(protocol::BuildOwnCoinChange({false, 1, ""}));
    }
    const int restores = lobby.restores;
    EXPECT_TERMINATES(socket.Deliver(flood), session::ExitCode::ReceiveOverflow);
    EXPECT_EQ(lobby.restores, restores + 1);
}

TEST_F(TransportFlow, AHandlerFailureRestoresTheLobbyAndEnds) {
    LogIn();
    session::MessageRoutes routes;
    // A route that throws MessageFormatError, which DispatchMessage turns into the HandlerFailure
    // exit.
    routes.Set(protocol::kTypeDeal, [](session::ClientContext&, const protocol::MessageBuffer&) {
        throw protocol::MessageFormatError("a deal of 40 cards");
    });
    const int restores = lobby.restores;
    EXPECT_TERMINATES(
        session::DispatchMessage(client->Context(), routes,
                                 protocol::MessageBuffer::OfType(protocol::kTypeDeal)),
        session::ExitCode::HandlerFailure);
    EXPECT_EQ(lobby.restores, restores + 1);
}

TEST_F(TransportFlow, AMessageWithoutAHandlerIsCountedNotDropped) {
    LogIn();
    const int before = client->Routes().UnroutedCount();
    // Type 200 has no route, so it raises the unrouted count by one.
    Receive(protocol::MessageBuffer::OfType(200));
    EXPECT_EQ(client->Routes().UnroutedCount(), before + 1);
}

} // namespace
} // namespace kesto::testing
