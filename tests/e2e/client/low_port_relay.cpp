/*
 * Relays loopback TCP connections from a port in 20000..32767 to a target port, and runs
 * kesto-server as a child process. Each accepted client socket is paired with a new upstream
 * socket, bytes are copied both ways, and a close on either side aborts the other. CutAll aborts
 * every open pair at once. ServerChild starts the server on a port of its choosing and reads that
 * port from its standard error.
 */
#include "tests/e2e/client/low_port_relay.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace kesto::testing {

LowPortRelay::LowPortRelay(std::uint16_t targetPort, QObject* parent)
    : QObject(parent), targetPort_(targetPort) {
    connect(&server_, &QTcpServer::newConnection, this, &LowPortRelay::OnNewConnection);
}

std::uint16_t LowPortRelay::Listen() {
    // A random port in the range, rather than port 0, keeps the port at or below 32767; after 200
    // failed listens the result is 0.
    for (int attempt = 0; attempt < 200; ++attempt) {
        const auto port =
            static_cast<std::uint16_t>(QRandomGenerator::global()->bounded(20000, 32768));
        if (server_.listen(QHostAddress::LocalHost, port)) {
            return port;
        }
    }
    return 0;
}

void LowPortRelay::OnNewConnection() {
    // Drains every queued connection, since several can be pending when the signal is handled.
    while (QTcpSocket* client = server_.nextPendingConnection()) {
        ++accepted_;
        // Both sockets are parented to the relay, so they live until it goes; pairs_ holds
        // QPointers, which turn null if a socket is deleted first.
        auto* upstream = new QTcpSocket(this);
        client->setParent(this);
        pairs_.emplace_back(client, upstream);
        // Bytes from the client stay buffered until upstream connects; the connected handler then
        // sends everything buffered so far.
        connect(client, &QTcpSocket::readyRead, upstream, [client, upstream] {
            if (upstream->state() == QAbstractSocket::ConnectedState) {
                upstream->write(client->readAll());
            }
        });
        connect(upstream, &QTcpSocket::connected, client,
                [client, upstream] { upstream->write(client->readAll()); });
        connect(upstream, &QTcpSocket::readyRead, client,
                [client, upstream] { client->write(upstream->readAll()); });
        connect(client, &QTcpSocket::disconnected, upstream, &QTcpSocket::abort);
        connect(upstream, &QTcpSocket::disconnected, client, &QTcpSocket::abort);
        upstream->connectToHost(QHostAddress::LocalHost, targetPort_);
    }
}

// Accepted is not reset here, so a reconnection shows as a rise in Accepted.
void LowPortRelay::CutAll() {
    for (auto& [client, upstream] : pairs_) {
        if (client) {
            client->abort();
        }
        if (upstream) {
            upstream->abort();
        }
    }
    pairs_.clear();
}

// Port 0 in the listen address lets the server choose; each pass waits up to 100 ms and matches
// the whole accumulated log, so a line split across reads still matches. It stops after 10 s or
// when the process exits, leaving port_ at 0.
ServerChild::ServerChild(const QStringList& extraArguments) : process_(new QProcess) {
    process_->start(QStringLiteral(KESTO_SERVER_PROGRAM),
                    QStringList{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0")} +
                        extraArguments);
    QElapsedTimer waited;
    waited.start();
    const QRegularExpression listening(QStringLiteral("listening on [0-9.]+:(\\d+)"));
    while (port_ == 0 && waited.elapsed() < 10000 && process_->state() != QProcess::NotRunning) {
        process_->waitForReadyRead(100);
        ReadLog();
        const QRegularExpressionMatch match = listening.match(log_);
        if (match.hasMatch()) {
            port_ = static_cast<std::uint16_t>(match.captured(1).toUInt());
        }
    }
}

void ServerChild::ReadLog() {
    log_ += QString::fromUtf8(process_->readAllStandardError());
}

// The server gets 3 s to end on terminate before it is killed.
ServerChild::~ServerChild() {
    process_->terminate();
    if (!process_->waitForFinished(3000)) {
        process_->kill();
        process_->waitForFinished(1000);
    }
    delete process_;
}

} // namespace kesto::testing
