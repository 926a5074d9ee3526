#pragma once
// The lobby's command line, checked before anything starts: every value ends
// up in a field of the client's launch argument, so a value that would break
// the field structure is refused here with a message that never repeats a
// secret.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace kesto::lobby {

inline const QString kDefaultLobbyCaption = QStringLiteral("Vorla山庄");
// The caption under which the client's main window listens.
inline const QString kClientCaption = QStringLiteral("Kesto");

struct HostPort {
    QString host;
    std::uint16_t port = 0;
};

struct ProxySettings {
    HostPort address;
    QString user;
    QString password; // secret: never shown or logged
};

struct LobbyOptions {
    HostPort server{QStringLiteral("127.0.0.1"), 3000};
    QString account = QStringLiteral("player");
    QString key; // secret: never shown or logged
    QString caption = kDefaultLobbyCaption;
    QString clientPath; // empty: the kesto beside this program
    std::optional<ProxySettings> proxy;
    bool exitWithClient = false;
};

struct ParsedOptions {
    LobbyOptions options;
    QString error; // empty when the options are usable
    bool helpRequested = false;
};

// `arguments` includes the program name, as QCoreApplication::arguments().
ParsedOptions ParseLobbyOptions(const QStringList& arguments);
QString LobbyUsage();

// "HOST:PORT"; the port must fit the client's 16-bit signed field.
std::optional<HostPort> ParseHostPort(const QString& text);
// "HOST:PORT" or "HOST:PORT:USER:PASSWORD"; the password may contain ':'.
std::optional<ProxySettings> ParseProxy(const QString& text);

} // namespace kesto::lobby
