#pragma once
// A relay of our own between a client and a server on loopback, for faults
// the kernel here cannot make: cut every connection now, cut after N bytes,
// hand bytes on in tiny pieces or late, or go silent while keeping the
// sockets open.

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstdint>
#include <deque>
#include <map>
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
    // Stops forwarding but keeps the sockets open (a half-dead peer); what
    // came meanwhile goes on when it speaks again.
    void SetSilent(bool silent);
    // Hands every piece on this many milliseconds after it came, in order
    // (0 = at once).
    void SetDelayMs(int ms) { delayMs_ = ms; }

    int Accepted() const { return accepted_; }
    // How many times the connections were cut (CutAll, or a cut after N bytes).
    int Cuts() const { return cuts_; }

private:
    struct Pair {
        QPointer<QTcpSocket> client;
        QPointer<QTcpSocket> server;
    };
    void OnNewConnection();
    void Forward(QTcpSocket* from, QTcpSocket* to, bool serverToClient);
    void Write(QTcpSocket* to, const QByteArray& bytes);

    QTcpServer server_;
    QHostAddress targetHost_;
    std::uint16_t targetPort_;
    std::vector<Pair> pairs_;
    std::int64_t cutAfter_ = -1;
    int pieceSize_ = 0;
    bool silent_ = false;
    int delayMs_ = 0;
    int accepted_ = 0;
    int cuts_ = 0;
    // Pieces waiting out the delay, per receiving socket, oldest first.
    std::map<QTcpSocket*, std::deque<QByteArray>> delayed_;
};

} // namespace kesto::testing
