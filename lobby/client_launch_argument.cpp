#include "lobby/client_launch_argument.h"

#include <QStringList>

namespace kesto::lobby {
namespace {

constexpr int kDirectConnection = 0;
constexpr int kProxyConnection = 5;

} // namespace

QString ClientLaunchArgument(const LobbyOptions& o) {
    // A lobby captioned otherwise than the platform's own is a custom lobby:
    // the client then looks for this caption and takes its own from field 13.
    const bool customLobby = o.caption != kDefaultLobbyCaption;
    const QStringList fields{
        o.account,                                                       // 1 account name
        o.key,                                                           // 2 login key
        o.server.host,                                                   // 3 server host
        QString::number(o.server.port),                                  // 4 server port
        kTableCaption,                                                   // 5 table caption
        QString::number(o.proxy ? kProxyConnection : kDirectConnection), // 6 connection mode
        o.proxy ? o.proxy->address.host : QString(),                     // 7 proxy host
        QString::number(o.proxy ? o.proxy->address.port : 0),            // 8 proxy port
        o.proxy ? o.proxy->user : QString(),                             // 9 proxy user
        o.proxy ? o.proxy->password : QString(),                         // 10 proxy password
        customLobby ? QStringLiteral("1") : QStringLiteral("0"),         // 11 custom lobby
        customLobby ? o.caption : QString(),                             // 12 lobby caption
        customLobby ? kClientCaption : QString(),                        // 13 client caption
        QStringLiteral("0"),                                             // 14 reserved number
        QStringLiteral("0"),                                             // 15 props option
    };
    QString argument;
    for (const QString& field : fields) {
        argument += field + u'$';
    }
    return argument;
}

} // namespace kesto::lobby
