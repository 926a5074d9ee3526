/*
 * Relays each accepted loopback connection to a fixed target so tests can put faults between
 * client and server. OnNewConnection pairs every accepted client socket with a new upstream
 * socket, both parented to the relay. It sends readyRead on either side through Forward, which
 * holds bytes while silent, cuts everything once a server-to-client byte budget runs out, or
 * splits bytes into pieces. Write sends each piece at once or queues it per receiving socket
 * behind a single-shot timer. CutAll aborts every pair and drops the queued pieces, so a later
 * timer finds nothing to write.
 */
#include "tests/support/tcp_relay.h"

#include <QRandomGenerator>
#include <QTimer>

namespace kesto::testing {

TcpRelay::TcpRelay(std::uint16_t targetPort, QHostAddress targetHost, QObject* parent)
    : QObject(parent), targetHost_(std::move(targetHost)), targetPort_(targetPort) {
    connect(&server_, &QTcpServer::newConnection, this, &TcpRelay::OnNewConnection);
}

std::uint16_t TcpRelay::Listen() {
    // The client's launch argument carries the port as a 16-bit signed
    // number, so the relay listens below 32768, where the system's own choice
    // of a free port never falls.
    for (int attempt = 0; attempt < 200; ++attempt) {
        // bounded's upper end is exclusive, so the port falls in 20000..32767.
        const auto port =
            static_cast<std::uint16_t>(QRandomGenerator::global()->bounded(20000, 32768));
        if (server_.listen(QHostAddress::LocalHost, port)) {
            return port;
        }
    }
    // 0 means all 200 tries hit a port that could not be bound.
    return 0;
}

void TcpRelay::OnNewConnection() {
    // Drains every pending connection, since one newConnection signal may stand for several.
    while (QTcpSocket* client = server_.nextPendingConnection()) {
        ++accepted_;
        auto* upstream = new QTcpSocket(this);
        client->setParent(this);
        pairs_.push_back(Pair{client, upstream});
        connect(client, &QTcpSocket::readyRead, this,
                [this, client, upstream] { Forward(client, upstream, false); });
        connect(upstream, &QTcpSocket::readyRead, this,
                [this, client, upstream] { Forward(upstream, client, true); });
        // A disconnect on either side closes the other, so each pair ends together.
        connect(client, &QTcpSocket::disconnected, upstream, &QTcpSocket::disconnectFromHost);
        connect(upstream, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
        // Bytes the client sends before the upstream is connected wait in the
        // client socket and are forwarded once the upstream is up.
        connect(upstream, &QTcpSocket::connected, this,
                [this, client, upstream] { Forward(client, upstream, false); });
        // The connect is asynchronous; until it completes, Forward returns early and the client's
        // bytes stay unread in its socket.
        upstream->connectToHost(targetHost_, targetPort_);
    }
}

void TcpRelay::Forward(QTcpSocket* from, QTcpSocket* to, bool serverToClient) {
    // Nothing is read in either case, so the bytes stay buffered in the sending socket for a later
    // Forward.
    if (silent_ || to->state() != QAbstractSocket::ConnectedState) {
        return;
    }
    QByteArray bytes = from->readAll();
    // cutAfter_ is the remaining server-to-client byte budget, -1 when off. E.g. a budget of 10
    // and a read of 4 leave 6; a later read of 8 writes its first 6 bytes and cuts every
    // connection.
    if (serverToClient && cutAfter_ >= 0) {
        if (bytes.size() >= cutAfter_) {
            to->write(bytes.left(static_cast<qsizetype>(cutAfter_)));
            to->flush();
            // Cleared before CutAll so the cut happens only once.
            cutAfter_ = -1;
            CutAll();
            return;
        }
        cutAfter_ -= bytes.size();
    }
    if (pieceSize_ <= 0) {
        Write(to, bytes);
        return;
    }
    // The last piece may be shorter: 10 bytes at piece size 4 go as 4, 4 and 2.
    for (qsizetype at = 0; at < bytes.size(); at += pieceSize_) {
        Write(to, bytes.mid(at, pieceSize_));
    }
}

void TcpRelay::Write(QTcpSocket* to, const QByteArray& bytes) {
    if (delayMs_ <= 0) {
        to->write(bytes);
        to->flush();
        return;
    }
    // Each timer writes the oldest waiting piece, so the order holds
    // whichever timer fires first.
    delayed_[to].push_back(bytes);
    // The QPointer becomes null if the socket is deleted before the timer fires; the raw pointer
    // serves only as the map key.
    QPointer<QTcpSocket> target(to);
    // With the relay as context, the timer's function is not called once the relay is destroyed.
    QTimer::singleShot(delayMs_, this, [this, target, key = to] {
        auto waiting = delayed_.find(key);
        // The queue is gone or empty after CutAll cleared it.
        if (waiting == delayed_.end() || waiting->second.empty()) {
            return;
        }
        const QByteArray piece = waiting->second.front();
        waiting->second.pop_front();
        if (target && target->state() == QAbstractSocket::ConnectedState) {
            target->write(piece);
            target->flush();
        }
    });
}

void TcpRelay::SetSilent(bool silent) {
    silent_ = silent;
    if (silent_) {
        return;
    }
    // Leaving silence forwards what piled up in both directions at once, without waiting for new
    // data to arrive.
    for (const Pair& p : pairs_) {
        if (p.client && p.server) {
            Forward(p.client, p.server, false);
            Forward(p.server, p.client, true);
        }
    }
}

void TcpRelay::CutAll() {
    ++cuts_;
    delayed_.clear();
    for (Pair& p : pairs_) {
        if (p.client) {
            p.client->abort();
        }
        if (p.server) {
            p.server->abort();
        }
    }
    // Dropping the pairs leaves the aborted sockets as children of the relay.
    pairs_.clear();
}

} // namespace kesto::testing
