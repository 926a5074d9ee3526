#include "client/net/transport/qt_game_socket.h"

namespace kesto::net {

QtGameSocket::QtGameSocket(QObject* parent) : GameSocket(parent) {
    connect(&socket_, &QTcpSocket::readyRead, this,
            [this] { emit BytesArrived(socket_.readAll()); });
    connect(&socket_, &QTcpSocket::disconnected, this, [this] { emit ClosedByPeer(); });
    connect(&socket_, &QTcpSocket::connected, this, [this] { connecting_ = false; });
    connect(&socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        // Errors of an established connection end in `disconnected`; only an
        // attempt that never connected is reported here.
        if (connecting_ && socket_.state() != QAbstractSocket::ConnectedState) {
            connecting_ = false;
            emit ConnectFailed();
        }
    });
    // Small messages one per tick: no reason to wait for Nagle.
    socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
}

void QtGameSocket::SetRemote(const QString& host, std::uint16_t port) {
    host_ = host;
    port_ = port;
}

void QtGameSocket::StartConnecting() {
    if (socket_.state() != QAbstractSocket::UnconnectedState) {
        socket_.abort();
    }
    connecting_ = true;
    socket_.connectToHost(host_, port_);
}

bool QtGameSocket::IsConnected() const {
    return socket_.state() == QAbstractSocket::ConnectedState;
}

bool QtGameSocket::Send(const QByteArray& bytes) {
    if (!IsConnected()) {
        return false;
    }
    return socket_.write(bytes) == bytes.size();
}

void QtGameSocket::Close() {
    // abort(): drop what is unsent at once, as a closed connection must not
    // deliver half a message later.
    connecting_ = false;
    socket_.abort();
}

} // namespace kesto::net
