#include "client/session/connection.h"

#include "client/net/lobby_link/window_messages.h"
#include "client/session/lobby_operations.h"
#include "client/session/system_messages.h"
#include "client/view/table/table_view.h"
#include "core/protocol/messages/login_message.h"
#include "core/protocol/messages/session_messages.h"

namespace kesto::session {

using net::Slot;

namespace {

void SendStraight(ClientContext& ctx, const protocol::MessageBuffer& message) {
    ctx.socket.Send(QByteArray(reinterpret_cast<const char*>(message.data()),
                               static_cast<qsizetype>(protocol::kMessageSize)));
}

std::uint8_t OwnSeatMask(const ClientContext& ctx) {
    return ctx.records.table.seats[0].seatMask;
}

} // namespace

void OpenDirectConnection(ClientContext& ctx) {
    const protocol::LaunchParameters& launch = ctx.records.launch;
    ctx.socket.SetRemote(QString::fromStdString(launch.serverHost),
                         static_cast<std::uint16_t>(launch.serverPort));
    ctx.socket.StartConnecting();
    ctx.transport.timers.Arm(Slot::ConnectionCheck);
}

void ConnectionCheckDuty(ClientContext& ctx) {
    net::SoftTimers& timers = ctx.transport.timers;
    if (!timers.Due(Slot::ConnectionCheck)) {
        return;
    }
    PostToLobby(ctx, lobby_link::kMsgConnect);
    if (ctx.socket.IsConnected()) {
        ctx.records.session.connectedAwaitingLogin = true;
        PostToLobby(ctx, lobby_link::kMsgLeave);
        const std::uint32_t dialect =
            ctx.hooks.dialectNumber ? ctx.hooks.dialectNumber() : protocol::kDefaultDialectNumber;
        protocol::SetLoginDialectNumber(ctx.records.loginMessage, dialect);
        SendStraight(ctx, ctx.records.loginMessage);
        timers.Arm(Slot::Watchdog);
        timers.Disarm(Slot::ConnectionCheck);
        return;
    }
    timers.SetCounter(Slot::ConnectionCheck, 0);
}

void WatchdogDuty(ClientContext& ctx) {
    net::SoftTimers& timers = ctx.transport.timers;
    if (!timers.Due(Slot::Watchdog)) {
        return;
    }
    timers.ResetIfReached(Slot::Watchdog);
    if (ctx.socket.IsConnected()) {
        return;
    }
    if (!ctx.lobby.Exists()) {
        ctx.exits.Terminate(ExitCode::LobbyGone);
    }
    if (ctx.records.session.sessionEstablished) {
        ctx.records.session.countdownsActive = false;
        timers.Disarm(Slot::Watchdog);
        if (ctx.hooks.startReconnection) {
            ctx.hooks.startReconnection();
        }
    }
}

void OnBytesArrived(ClientContext& ctx, const QByteArray& bytes) {
    if (!ctx.records.session.directFlow) {
        return; // the proxy handshake owns the bytes (not wired yet)
    }
    if (net::AcceptArrivedBytes(ctx.transport, bytes) == protocol::AppendResult::Overflow) {
        RestoreLobbyAndEnd(ctx, ExitCode::ReceiveOverflow);
    }
}

void OnClosedByPeer(ClientContext& ctx) {
    ctx.socket.Close();
    ctx.transport.receiveQueue.DropIncompleteMessage();
}

void EnqueueMessage(ClientContext& ctx, const protocol::MessageBuffer& message) {
    if (net::EnqueueMessage(ctx.transport, message) == protocol::EnqueueResult::RefusedFull) {
        RestoreLobbyAndEnd(ctx, ExitCode::SendOverflow);
    }
}

void StartKeepAlive(ClientContext& ctx) {
    ctx.timerKeepAlive.SetInterval(5000);
    ctx.timerKeepAlive.Start();
}

void StopKeepAlive(ClientContext& ctx) {
    ctx.timerKeepAlive.Stop();
}

void SendKeepAlive(ClientContext& ctx) {
    EnqueueMessage(ctx, protocol::BuildKeepAlive(OwnSeatMask(ctx)));
}

void SendReconnectionRequest(ClientContext& ctx) {
    view::ChatElements& chat = ctx.view.window.Elements().chat;
    ClearSystemMessages(chat.Sysmsg[0]);
    ClearSystemMessages(chat.Sysmsg[1]);
    AddSystemMessage(chat.Sysmsg[0], QStringLiteral("正在重新连接服务器..."));
    protocol::TurnIntoReconnectionRequest(ctx.records.loginMessage, ctx.records.sessionToken,
                                          ctx.records.table.dealToken);
    ctx.records.session.directFlow = true;
    ctx.socket.Close();
    // The old connection's unfinished message must not run into the new
    // connection's first bytes.
    ctx.transport.receiveQueue.DropIncompleteMessage();
    if (ctx.records.launch.connectionMode == protocol::kConnectDirect) {
        ctx.socket.StartConnecting();
        ctx.transport.timers.Arm(Slot::ConnectionCheck);
    } else {
        // The proxy connection runs its handshake again (not wired yet).
        ctx.transport.timers.Disarm(Slot::ConnectionCheck);
    }
}

} // namespace kesto::session
