#pragma once
// The connection through the SOCKS5 proxy (connection mode 5): the socket
// goes to the proxy, the handshake runs on the bytes that arrive while
// directFlow is clear, and once the tunnel is open the stream is the game's
// and the login goes out. Start-up refuses proxy settings the handshake
// could not send.

#include "client/session/client_context.h"

#include <QByteArray>
#include <QString>

namespace kesto::session {

// The texts of the three refusals and of the tunnel opening.
inline const QString kProxyMethodsRefusedText = QStringLiteral("请求代理失败！");
inline const QString kProxyAuthenticationRefusedText = QStringLiteral("代理服务器用户验证失败！");
inline const QString kProxyConnectionRefusedText = QStringLiteral("通过代理连接主站失败！");
inline const QString kProxyOpenText = QStringLiteral("连接代理服务器成功！");

// Start-up, before anything connects: a user name or password with a
// character beyond one byte, a missing proxy address, or a game server that
// is not a dotted IPv4 address (the connection request carries nothing else)
// ends the client as a bad launch argument; the last one tells the player
// why. Nothing in direct mode.
void RefuseUnusableProxySettings(ClientContext& ctx);

// A first login starts with both queues empty, a reconnection keeps what
// waits to be sent; arriving bytes are kept for the handshake, the socket on
// its way to the proxy. The connection check greets the proxy once the
// socket has reached it and bounds how long a first login may take.
void ConnectThroughProxy(ClientContext& ctx);

// The connection check's part: the greeting, once the socket is connected to
// the proxy and no handshake runs on this connection yet.
void GreetProxyOnceConnected(ClientContext& ctx);

// Bytes that arrived while directFlow is clear.
void OnProxyReply(ClientContext& ctx, const QByteArray& bytes);

// What a first login tells the player when it gives up in proxy mode: the
// proxy could not be reached, or it never finished the handshake.
QString ProxyGiveUpText(const ClientContext& ctx);

} // namespace kesto::session
