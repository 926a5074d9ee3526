#pragma once
// GameSocket on a QTcpSocket.

#include "client/net/transport/game_socket.h"

#include <QTcpSocket>

namespace kesto::net {

class QtGameSocket final : public GameSocket {
    Q_OBJECT
public:
    explicit QtGameSocket(QObject* parent = nullptr);

    void SetRemote(const QString& host, std::uint16_t port) override;
    void StartConnecting() override;
    bool IsConnected() const override;
    bool Send(const QByteArray& bytes) override;
    void Close() override;

    // The proxy handshake drives the same socket.
    QTcpSocket& Raw() { return socket_; }

private:
    QTcpSocket socket_;
    QString host_;
    std::uint16_t port_ = 0;
    bool connecting_ = false;
};

} // namespace kesto::net
