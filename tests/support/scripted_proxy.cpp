/*
 * Plays the server side of a SOCKS5 handshake on loopback, as a ProxyScript dictates, then relays
 * bytes to the requested IPv4 endpoint. Each accepted socket gets a Session whose stage moves from
 * Greeting to Auth (when the reply asks for a user and password), then to Connect, then to
 * Relaying once the upstream socket connects; any other greeting reply closes it. OnClientBytes
 * gathers handshake bytes in pending and moves on only when a whole request has arrived. Write
 * sends each reply either at once or one timed byte at a time.
 */
#include "tests/support/scripted_proxy.h"

#include <QHostAddress>
#include <QRandomGenerator>
#include <QTimer>

namespace kesto::testing {

namespace {

constexpr int kPieceIntervalMs = 3;
constexpr qsizetype kConnectRequestSize = 10;

} // namespace

struct ScriptedProxy::Session {
    QPointer<QTcpSocket> client;
    QPointer<QTcpSocket> server;
    QByteArray pending; // handshake bytes not yet consumed
    enum class Stage { Greeting, Auth, Connect, Relaying, Closed } stage = Stage::Greeting;
};

ScriptedProxy::ScriptedProxy(ProxyScript script, QObject* parent)
    : QObject(parent), script_(std::move(script)) {
    connect(&server_, &QTcpServer::newConnection, this, &ScriptedProxy::OnNewConnection);
}

ScriptedProxy::~ScriptedProxy() {
    // Signals to this proxy are cut first, so any disconnected signal that abort raises runs none
    // of the handlers that capture a Session.
    for (auto& s : sessions_) {
        for (QTcpSocket* socket : {s->client.data(), s->server.data()}) {
            if (socket != nullptr) {
                socket->disconnect(this);
                socket->abort();
                socket->deleteLater();
            }
        }
    }
}

std::uint16_t ScriptedProxy::Listen() {
    // Tries up to 200 random ports; bounded excludes 32768, so the port stays in 20000..32767.
    for (int attempt = 0; attempt < 200; ++attempt) {
        const auto port =
            static_cast<std::uint16_t>(QRandomGenerator::global()->bounded(20000, 32768));
        if (server_.listen(QHostAddress::LocalHost, port)) {
            return port;
        }
    }
    return 0;
}

void ScriptedProxy::OnNewConnection() {
    while (QTcpSocket* client = server_.nextPendingConnection()) {
        ++accepted_;
        client->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        auto session = std::make_unique<Session>();
        session->client = client;
        // Each Session lives on the heap behind its unique_ptr, so the reference the lambdas
        // capture stays valid while sessions_ grows.
        Session& s = *session;
        sessions_.push_back(std::move(session));
        connect(client, &QTcpSocket::readyRead, this, [this, &s] { OnClientBytes(s); });
    }
}

void ScriptedProxy::Write(Session& s, const QByteArray& bytes) {
    if (!script_.oneByteAtATime) {
        s.client->write(bytes);
        return;
    }
    // Separate writes far enough apart to arrive as separate reads.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Byte i goes out after i * 3 ms, so a ten-byte reply is spread over 27 ms; the QPointer
        // skips a client that is already deleted.
        QTimer::singleShot(static_cast<int>(i) * kPieceIntervalMs, this,
                           [client = s.client, byte = bytes.mid(i, 1)] {
                               if (client) {
                                   client->write(byte);
                                   client->flush();
                               }
                           });
    }
}

void ScriptedProxy::OnClientBytes(Session& s) {
    const QByteArray bytes = s.client->readAll();
    if (s.stage == Session::Stage::Relaying) {
        if (s.server) {
            s.server->write(bytes);
        }
        return;
    }
    // Only handshake bytes are recorded, because relayed traffic returned above; silent mode still
    // records them.
    received_ += bytes;
    s.pending += bytes;
    if (script_.silent) {
        return;
    }
    if (s.stage == Session::Stage::Greeting) {
        // The greeting is the version, a method count, then that many methods, so 05 01 00 needs 3
        // bytes.
        if (s.pending.size() < 2 || s.pending.size() < 2 + static_cast<uchar>(s.pending[1])) {
            return;
        }
        s.pending.remove(0, 2 + static_cast<uchar>(s.pending[1]));
        Write(s, script_.greetingReply);
        if (script_.greetingReply == QByteArray("\x05\x02", 2)) {
            s.stage = Session::Stage::Auth;
        } else if (script_.greetingReply == QByteArray("\x05\x00", 2)) {
            s.stage = Session::Stage::Connect;
        } else {
            s.stage = Session::Stage::Closed;
            s.client->disconnectFromHost();
        }
        return;
    }
    if (s.stage == Session::Stage::Auth) {
        const qsizetype u = s.pending.size() >= 2 ? static_cast<uchar>(s.pending[1]) : -1;
        // The request is the version, user length u, the user, the password length, then the
        // password; a 4-byte user with a 2-byte password needs 3 + 4 + 2 = 9 bytes.
        if (u < 0 || s.pending.size() < 3 + u ||
            s.pending.size() < 3 + u + static_cast<uchar>(s.pending[2 + u])) {
            return;
        }
        s.pending.clear();
        Write(s, script_.authReply);
        s.stage = Session::Stage::Connect;
        return;
    }
    if (s.stage == Session::Stage::Connect && s.pending.size() >= kConnectRequestSize) {
        Relay(s);
    }
}

void ScriptedProxy::Relay(Session& s) {
    const QByteArray& request = s.pending;
    // Bytes 4..7 of the request are read as a big-endian IPv4 address and bytes 8..9 as the port.
    const quint32 address = (quint32(uchar(request[4])) << 24) |
                            (quint32(uchar(request[5])) << 16) | (quint32(uchar(request[6])) << 8) |
                            quint32(uchar(request[7]));
    const auto port = static_cast<quint16>((uchar(request[8]) << 8) | uchar(request[9]));
    s.pending.clear();
    s.server = new QTcpSocket(this);
    s.server->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // The connection reply, with afterConnectReply in the same write, is sent only once upstream
    // connects; the stage changes first, so the client's next bytes are forwarded.
    connect(s.server, &QTcpSocket::connected, this, [this, &s] {
        s.stage = Session::Stage::Relaying;
        Write(s, QByteArray("\x05\x00\x00\x01\x7F\x00\x00\x01\x00\x00", 10) +
                     script_.afterConnectReply);
    });
    connect(s.server, &QTcpSocket::readyRead, this, [&s] {
        if (s.client) {
            s.client->write(s.server->readAll());
        }
    });
    connect(s.server, &QTcpSocket::disconnected, this, [&s] {
        if (s.client) {
            s.client->disconnectFromHost();
        }
    });
    connect(s.client, &QTcpSocket::disconnected, this, [&s] {
        if (s.server) {
            s.server->disconnectFromHost();
        }
    });
    s.server->connectToHost(QHostAddress(address), port);
}

} // namespace kesto::testing
