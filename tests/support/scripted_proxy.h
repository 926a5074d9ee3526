#pragma once
// A SOCKS5 proxy of the tests' own on loopback, for what a real proxy never
// does: replies cut into single bytes, the connection reply followed by
// bytes in the same write, a wrong version byte, no acceptable method, or
// silence. When the script lets the connection through, it relays to the
// IPv4 address and port the client asked for.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstdint>
#include <memory>
#include <vector>

namespace kesto::testing {

struct ProxyScript {
    // The answer to the greeting: 5, 0 (no authentication), 5, 2 (user and
    // password), or anything else, after which the proxy closes.
    QByteArray greetingReply = QByteArray("\x05\x00", 2);
    // The answer to the user and password: 1, 0 accepts.
    QByteArray authReply = QByteArray("\x01\x00", 2);
    // Appended to the ten-byte connection reply, in the same write.
    QByteArray afterConnectReply;
    // Every reply written one byte at a time, a few milliseconds apart.
    bool oneByteAtATime = false;
    // Accepts the connection and never answers.
    bool silent = false;
};

class ScriptedProxy : public QObject {
    Q_OBJECT
public:
    explicit ScriptedProxy(ProxyScript script, QObject* parent = nullptr);
    ~ScriptedProxy() override;

    // Listens on a free loopback port in 20000..32767 (the client's port
    // fields are 16-bit signed); returns it, 0 when none was free.
    std::uint16_t Listen();
    int Accepted() const { return accepted_; }
    // Every handshake byte the clients sent, in order.
    QByteArray Received() const { return received_; }

private:
    struct Session;
    void OnNewConnection();
    void OnClientBytes(Session& s);
    void Write(Session& s, const QByteArray& bytes);
    void Relay(Session& s);

    ProxyScript script_;
    QTcpServer server_;
    std::vector<std::unique_ptr<Session>> sessions_;
    QByteArray received_;
    int accepted_ = 0;
};

} // namespace kesto::testing
