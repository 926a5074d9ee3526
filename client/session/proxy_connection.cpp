#include "client/session/proxy_connection.h"

#include "client/net/proxy/proxy_handshake.h"
#include "client/session/lobby_operations.h"
#include "client/session/login.h"
#include "client/session/system_messages.h"
#include "client/view/table/table_view.h"

#include <span>

namespace kesto::session {

namespace {

using net::proxy::HandshakeFailure;
using net::proxy::HandshakeStatus;

const QString kServerHostNotIPv4Text =
    QStringLiteral("通过代理服务器连接时，游戏服务器地址必须是IPv4地址（如127.0.0.1）！");

net::proxy::ProxyRequestResult RequestFromLaunch(const protocol::LaunchParameters& launch) {
    return net::proxy::MakeProxyRequest(launch.proxyUser, launch.proxyPassword, launch.serverHost,
                                        static_cast<std::uint16_t>(launch.serverPort));
}

bool SendBytes(ClientContext& ctx, const net::proxy::Bytes& bytes) {
    return ctx.socket.Send(QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                      static_cast<qsizetype>(bytes.size())));
}

QString FailureText(HandshakeFailure failure) {
    switch (failure) {
    case HandshakeFailure::AuthenticationRefused:
        return kProxyAuthenticationRefusedText;
    case HandshakeFailure::ConnectionRefused:
        return kProxyConnectionRefusedText;
    case HandshakeFailure::MethodsRefused:
    case HandshakeFailure::None:
        break;
    }
    return kProxyMethodsRefusedText;
}

void ShowInSystemStrip(ClientContext& ctx, const QString& text) {
    QLabel* strip = ctx.view.window.Elements().chat.Sysmsg[0];
    ClearSystemMessages(strip);
    AddSystemMessage(strip, text);
}

// The proxy said no. The socket goes at once, so the proxy is not left
// waiting on a handshake that will not go on. A first login ends and the
// player reads why: the proxy's answer to a method, a password or a
// connection request will not change by asking again (and asking again
// with a wrong password is what a proxy locks accounts for). During a
// reconnection the controller's next attempt runs the handshake again.
void FailHandshake(ClientContext& ctx, HandshakeFailure failure) {
    const QString text = FailureText(failure);
    ctx.socket.Close();
    ShowInSystemStrip(ctx, text);
    if (!ctx.records.session.sessionEstablished) {
        EndWithMessage(ctx, ExitCode::ServerUnreachable, text);
    }
}

// The stream is the game's from here on; the login (or the reconnection
// request) goes out at once, before anything else can arrive, so nothing but
// the server's answer to it reaches the receive queue.
void OpenTunnel(ClientContext& ctx) {
    ctx.records.session.directFlow = true;
    ShowInSystemStrip(ctx, kProxyOpenText);
    SendLoginIfConnected(ctx);
}

} // namespace

void RefuseUnusableProxySettings(ClientContext& ctx) {
    const protocol::LaunchParameters& launch = ctx.records.launch;
    if (launch.connectionMode != protocol::kConnectThroughProxy) {
        return;
    }
    if (launch.proxyHost.empty() || launch.proxyPort <= 0) {
        RestoreLobbyAndEnd(ctx, ExitCode::BadLaunchArgument);
    }
    const net::proxy::ProxyRequestResult request = RequestFromLaunch(launch);
    if (request.ok()) {
        return;
    }
    if (request.error == net::proxy::ProxyRequestError::ServerHostNotIPv4) {
        EndWithMessage(ctx, ExitCode::BadLaunchArgument, kServerHostNotIPv4Text);
    }
    RestoreLobbyAndEnd(ctx, ExitCode::BadLaunchArgument);
}

void ConnectThroughProxy(ClientContext& ctx) {
    const protocol::LaunchParameters& launch = ctx.records.launch;
    if (ctx.records.session.sessionEstablished) {
        // A reconnection keeps what the player sent while away (a ready, a
        // play) for the tunnel, as a direct reconnection does; only the
        // received stream restarts at a message boundary, and the server
        // sends again what followed the messages kept.
        ctx.transport.receiveQueue.DropIncompleteMessage();
    } else {
        ctx.transport.ResetQueues();
    }
    ctx.records.session.directFlow = false;
    ctx.transport.proxy.Reset();
    ctx.socket.SetRemote(QString::fromStdString(launch.proxyHost),
                         static_cast<std::uint16_t>(launch.proxyPort));
    ctx.socket.StartConnecting();
    ctx.transport.timers.Arm(net::Slot::ConnectionCheck);
}

void GreetProxyOnceConnected(ClientContext& ctx) {
    if (ctx.records.launch.connectionMode != protocol::kConnectThroughProxy ||
        ctx.records.session.directFlow || !ctx.socket.IsConnected() ||
        ctx.transport.proxy.Status() != HandshakeStatus::NotStarted) {
        return;
    }
    net::proxy::ProxyRequestResult request = RequestFromLaunch(ctx.records.launch);
    if (!request.ok()) {
        // Start-up refused such settings; nothing is sent that the player
        // did not mean.
        FailHandshake(ctx, HandshakeFailure::MethodsRefused);
        return;
    }
    SendBytes(ctx, ctx.transport.proxy.Begin(std::move(*request.request)));
}

void OnProxyReply(ClientContext& ctx, const QByteArray& bytes) {
    const net::proxy::HandshakeStep step = ctx.transport.proxy.OnProxyReply(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                  static_cast<std::size_t>(bytes.size())));
    if (!step.request.empty()) {
        SendBytes(ctx, step.request);
    }
    if (step.failed) {
        FailHandshake(ctx, ctx.transport.proxy.Failure());
    } else if (step.opened) {
        OpenTunnel(ctx);
    }
}

QString ProxyGiveUpText(const ClientContext& ctx) {
    if (ctx.transport.proxy.Status() == HandshakeStatus::NotStarted) {
        return QStringLiteral("无法连接代理服务器，请检查代理设置和网络后重新进入游戏！");
    }
    return QStringLiteral("代理服务器没有应答，请检查代理设置和网络后重新进入游戏！");
}

} // namespace kesto::session
