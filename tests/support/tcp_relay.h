#pragma once
// A relay of our own between a client and a server on loopback, for faults
// the kernel here cannot make: cut every connection now, cut after N bytes,
// hand bytes on in tiny pieces, or go silent while keeping the sockets open.

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstdint>
#include <vector>

namespace kesto::testing {

class TcpRelay : public QObject {
    Q_OBJECT
public:
    explicit TcpRelay(std::uint16_t targetPort, QHostAddress targetHost = QHostAddress::LocalHost,
                      QObject* parent = nullptr);

    // Listens on a free loopback port in 20000..32767; returns it (0 when none was free).
    std::uint16_t Listen();
    std::uint16_t Port() const { return server_.serverPort(); }

    // Resets every open connection on both sides.
    void CutAll();
    // Resets the connection once this many more bytes went from server to client.
    void CutAfterServerBytes(std::int64_t bytes) { cutAfter_ = bytes; }
    // Hands bytes on in pieces of at most this size (0 = as they come).
    void SetPieceSize(int bytes) { pieceSize_ = bytes; }
    // Stops forwarding but keeps the sockets open (a half-dead peer).
    void SetSilent(bool silent) { silent_ = silent; }

    int Accepted() const { return accepted_; }

private:
    struct Pair {
        QPointer<QTcpSocket> client;
        QPointer<QTcpSocket> server;
    };
    void OnNewConnection();
    void Forward(QTcpSocket* from, QTcpSocket* to, bool serverToClient);

    QTcpServer server_;
    QHostAddress targetHost_;
    std::uint16_t targetPort_;
    std::vector<Pair> pairs_;
    std::int64_t cutAfter_ = -1;
    int pieceSize_ = 0;
    bool silent_ = false;
    int accepted_ = 0;
};

} // namespace kesto::testing
