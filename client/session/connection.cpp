#include "client/session/connection.h"

#include "client/displays/table_displays.h"
#include "client/net/lobby_link/window_messages.h"
#include "client/session/lobby_operations.h"
#include "client/session/proxy_connection.h"
#include "client/session/system_messages.h"
#include "client/view/table/table_view.h"
#include "core/protocol/message_types.h"
#include "core/protocol/messages/login_message.h"
#include "core/protocol/messages/session_messages.h"

namespace kesto::session {

using net::Slot;

namespace {

std::uint8_t OwnSeatMask(const ClientContext& ctx) {
    return ctx.records.table.seats[0].seatMask;
}

void GiveUpConnecting(ClientContext& ctx) {
    view::ChatElements& chat = ctx.view.window.Elements().chat;
    const QString text = ctx.records.launch.connectionMode == protocol::kConnectThroughProxy
                             ? ProxyGiveUpText(ctx)
                             : QStringLiteral("无法连接游戏服务器，请检查网络后重新进入游戏！");
    ClearSystemMessages(chat.Sysmsg[1]);
    AddSystemMessage(chat.Sysmsg[1], text);
    EndWithMessage(ctx, ExitCode::ServerUnreachable, text);
}

// A first login's attempt that has not connected: once it has failed (and
// paused) or lasted too long, the next attempt starts, or the client gives up.
void CountFailedAttempt(ClientContext& ctx) {
    model::ConnectAttempts& a = ctx.records.session.connectAttempts;
    ++a.checks;
    const bool attemptOver =
        a.failed ? a.checks >= kChecksAfterRefusal : a.checks >= kChecksPerAttempt;
    if (!attemptOver) {
        return;
    }
    if (a.attempt + 1 >= kConnectAttempts) {
        GiveUpConnecting(ctx);
        return;
    }
    ++a.attempt;
    a.checks = 0;
    a.failed = false;
    view::ChatElements& chat = ctx.view.window.Elements().chat;
    ClearSystemMessages(chat.Sysmsg[1]);
    AddSystemMessage(chat.Sysmsg[1], QStringLiteral("连接服务器失败，正在重试（%1/%2）...")
                                         .arg(a.attempt)
                                         .arg(kConnectAttempts - 1));
    ctx.socket.Close();
    OpenConnection(ctx);
}

} // namespace

void OpenConnection(ClientContext& ctx) {
    // The lobby hears of each attempt once (not of every check while it
    // runs: a reconnection of two minutes would post hundreds of times).
    PostToLobby(ctx, lobby_link::kMsgConnect);
    const protocol::LaunchParameters& launch = ctx.records.launch;
    if (launch.connectionMode == protocol::kConnectThroughProxy) {
        // The connection check stays armed: it greets the proxy once the
        // socket is up, and bounds a first login's wait like a direct one's.
        ConnectThroughProxy(ctx);
        return;
    }
    if (launch.connectionMode != protocol::kConnectDirect) {
        // Any other mode opens no connection.
        ctx.transport.timers.Disarm(Slot::ConnectionCheck);
        return;
    }
    ctx.socket.SetRemote(QString::fromStdString(launch.serverHost),
                         static_cast<std::uint16_t>(launch.serverPort));
    ctx.socket.StartConnecting();
    ctx.transport.timers.Arm(Slot::ConnectionCheck);
}

void ConnectForLogin(ClientContext& ctx) {
    ctx.records.session.connectAttempts = model::ConnectAttempts{};
    OpenConnection(ctx);
}

void ConnectionCheckDuty(ClientContext& ctx) {
    net::SoftTimers& timers = ctx.transport.timers;
    if (!timers.Due(Slot::ConnectionCheck)) {
        return;
    }
    timers.SetCounter(Slot::ConnectionCheck, 0);
    GreetProxyOnceConnected(ctx);
    if (SendLoginIfConnected(ctx)) {
        return;
    }
    if (!ctx.records.session.sessionEstablished) {
        // A reconnection counts its own attempts; only a first login's are
        // bounded here.
        CountFailedAttempt(ctx);
    }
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
    // The server said it closes the table before it went: that message,
    // still waiting its turn in the queue, ends the visit. Reconnecting to a
    // server that is going away would only hide its words.
    if (ctx.transport.receiveQueue.HoldsMessageOfType(protocol::kTypeTableClosed)) {
        return;
    }
    if (ctx.hooks.propsConnection) {
        ctx.hooks.propsConnection(false);
    }
    if (!ctx.lobby.Exists()) {
        ctx.exits.Terminate(ExitCode::LobbyGone);
    }
    if (ctx.records.session.sessionEstablished) {
        ctx.records.session.countdownsActive = false;
        ShowConnectionDown(ctx, true);
        timers.Disarm(Slot::Watchdog);
        if (ctx.hooks.startReconnection) {
            ctx.hooks.startReconnection();
        }
    }
}

void ShowConnectionDown(ClientContext& ctx, bool down) {
    ctx.displays.turnButtons.SetConnectionDown(down);
    ctx.displays.bidButtons.SetConnectionDown(down);
}

void OnBytesArrived(ClientContext& ctx, const QByteArray& bytes) {
    if (!ctx.records.session.directFlow) {
        OnProxyReply(ctx, bytes);
        return;
    }
    if (net::AcceptArrivedBytes(ctx.transport, bytes) == protocol::AppendResult::Overflow) {
        RestoreLobbyAndEnd(ctx, ExitCode::ReceiveOverflow);
    }
}

void OnClosedByPeer(ClientContext& ctx) {
    ctx.socket.Close();
    ctx.transport.receiveQueue.DropIncompleteMessage();
}

void OnConnectFailed(ClientContext& ctx) {
    ctx.records.session.connectAttempts.failed = true;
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
    OpenConnection(ctx);
}

} // namespace kesto::session
