#pragma once
// The one TCP connection to the game server, as the tick and the handlers see
// it. The arrival handler only hands bytes on; everything else happens in the
// tick. An interface so flow tests can run the handlers against a real
// loopback server or a scripted stand-in.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>

namespace kesto::net {

class GameSocket : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~GameSocket() override = default;

    virtual void SetRemote(const QString& host, std::uint16_t port) = 0;
    virtual void StartConnecting() = 0;
    virtual bool IsConnected() const = 0;
    // Writes the bytes; false when the socket is not connected.
    virtual bool Send(const QByteArray& bytes) = 0;
    virtual void Close() = 0;

signals:
    void BytesArrived(const QByteArray& bytes);
    void ClosedByPeer();
    // A connection attempt ended without a connection (refused, unreachable,
    // or given up by the system).
    void ConnectFailed();
};

} // namespace kesto::net
