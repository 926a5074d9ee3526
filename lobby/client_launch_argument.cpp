/*
 * Builds the client's launch parameters from the lobby options and turns them into the single
 * launch argument. Text fields are copied as std::string, and the connection mode follows whether
 * a proxy is set. The custom-lobby fields are filled only when the caption differs from the
 * platform default. ClientLaunchArgument passes nothing on when the argument cannot be built.
 */
#include "lobby/client_launch_argument.h"

namespace kesto::lobby {

protocol::LaunchParameters ClientLaunchParameters(const LobbyOptions& o) {
    protocol::LaunchParameters p;
    p.accountName = o.account.toStdString();
    p.loginKey = o.key.toStdString();
    p.serverHost = o.server.host.toStdString();
    // ParsePort keeps ports within 1..32767, so narrowing to a signed 16-bit field keeps the
    // value; 3000 stays 3000.
    p.serverPort = static_cast<std::int16_t>(o.server.port);
    p.tableCaption = kTableCaption.toStdString();
    if (o.proxy) {
        p.connectionMode = protocol::kConnectThroughProxy;
        p.proxyHost = o.proxy->address.host.toStdString();
        p.proxyPort = static_cast<std::int16_t>(o.proxy->address.port);
        p.proxyUser = o.proxy->user.toStdString();
        p.proxyPassword = o.proxy->password.toStdString();
    } else {
        p.connectionMode = protocol::kConnectDirect;
    }
    // A lobby captioned otherwise than the platform's own is a custom lobby:
    // the client then looks for this caption and keeps listening as "Kesto".
    p.customLobby = o.caption != kDefaultLobbyCaption;
    if (p.customLobby) {
        p.lobbyCaption = o.caption.toStdString();
        p.windowCaption = kClientCaption.toStdString();
    }
    return p;
}

std::optional<QString> ClientLaunchArgument(const LobbyOptions& options) {
    const std::optional<std::string> argument =
        protocol::BuildLaunchArgument(ClientLaunchParameters(options));
    if (!argument) {
        return std::nullopt;
    }
    return QString::fromStdString(*argument);
}

} // namespace kesto::lobby
