// The client through real proxies to kesto-server with three bots: through
// danted without and with a password it logs in and sits down; a wrong
// password and a game server that is not there end the program with the
// proxy's reason; a scripted proxy splits its replies into single bytes,
// sends bytes behind the connection reply, answers with a wrong version or
// no acceptable method, or stays silent.

#include "client/net/lobby_link/window_listener.h"
#include "client/session/connection.h"
#include "core/protocol/messages/session_messages.h"
#include "tests/e2e/client/proxy/dante_proxy.h"
#include "tests/flow/client/session/session_fixture.h"
#include "tests/support/client_child.h"
#include "tests/support/scripted_proxy.h"
#include "tests/support/server_child.h"
#include "tests/support/tcp_relay.h"
#include "tests/support/wait_for.h"

#include <QLabel>
#include <QTcpServer>

namespace kesto::testing {
namespace {

constexpr int kSitDownLimitMs = 20000;
constexpr int kProgramLimitMs = 20000;

QString ProxyArgument(std::uint16_t serverPort, std::uint16_t proxyPort, const QString& user = {},
                      const QString& password = {}) {
    return QStringLiteral("alice$k1$127.0.0.1$%1$桌1$5$127.0.0.1$%2$%3$%4$0$$$0$0$")
        .arg(serverPort)
        .arg(proxyPort)
        .arg(user, password);
}

// kesto-server with bots behind a relay below 32768 (the launch argument's
// ports are 16-bit signed), and the test's own runtime folder.
class ProxyWithServer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        server = std::make_unique<ServerChild>(QStringLiteral(KESTO_SERVER_PROGRAM),
                                               QStringList{"--bot-delay-ms", "100", "--quiet"});
        ASSERT_NE(server->Port(), 0) << server->Log().toStdString();
        relay = std::make_unique<TcpRelay>(server->Port());
        serverPort = relay->Listen();
        ASSERT_NE(serverPort, 0);
    }

    // The client object in process, with its real socket and timers, sits
    // down with the three bots.
    void SitsDownThrough(std::uint16_t proxyPort, const QString& user = {},
                         const QString& password = {}) {
        ThrowingExit exits;
        ScriptedLobby lobby;
        ProgramFolderCopy programFolder;
        app::ClientEnvironment env;
        env.programFolder = programFolder.Folder();
        env.exits = &exits;
        env.lobby = &lobby;
        env.listenAsWindow = false;
        env.showMessageBoxes = false;
        app::Client client(env);
        client.Start(ProxyArgument(serverPort, proxyPort, user, password).toStdString());
        const model::ClientRecords& r = client.Records();
        ASSERT_TRUE(WaitFor([&] { return r.session.seatedCount == 4; }, kSitDownLimitMs))
            << "Sysmsg(0): "
            << client.View().window.Elements().chat.Sysmsg[0]->text().toStdString();
        EXPECT_TRUE(r.session.sessionEstablished);
        EXPECT_EQ(client.View().window.Elements().chat.Sysmsg[0]->text(),
                  QStringLiteral("连接代理服务器成功！"));
        EXPECT_EQ(relay->Accepted(), 1) << "one connection through the proxy";
    }

    // The kesto program ends on its own with exit 13 after a message box
    // with `text`.
    void ProgramEndsWith(std::uint16_t proxyPort, const QString& user, const QString& password,
                         const QString& text, std::uint16_t port = 0) {
        // The program looks for its lobby's window at start-up.
        lobby_link::WindowListener lobby;
        lobby.SetSendHandler([](const lobby_link::WindowFrame&) -> std::uint32_t { return 0; });
        ASSERT_TRUE(lobby.Listen(QStringLiteral("Vorla山庄")));
        ClientChild kesto(QStringLiteral(KESTO_CLIENT_PROGRAM),
                          ProxyArgument(port != 0 ? port : serverPort, proxyPort, user, password),
                          runtime.path());
        ASSERT_TRUE(kesto.Started());
        const ClientEnd end = kesto.RunUntilEnd(kProgramLimitMs);
        ASSERT_TRUE(end.ended) << end.standardError.toStdString();
        EXPECT_EQ(end.exitCode, 13) << end.standardError.toStdString();
        EXPECT_TRUE(end.standardError.contains(QStringLiteral("messagebox: 提示: ") + text))
            << end.standardError.toStdString();
        if (!password.isEmpty()) {
            EXPECT_FALSE(end.standardError.contains(password)) << "the password is never shown";
        }
    }

    QTemporaryDir runtime;
    std::unique_ptr<ServerChild> server;
    std::unique_ptr<TcpRelay> relay;
    std::uint16_t serverPort = 0;
};

// A loopback port below 32768 that nothing listens on.
std::uint16_t ClosedPort() {
    QTcpServer probe;
    for (int port = 32000; port < 32767; ++port) {
        if (probe.listen(QHostAddress::LocalHost, static_cast<quint16>(port))) {
            probe.close();
            return static_cast<std::uint16_t>(port);
        }
    }
    return 0;
}

TEST_F(ProxyWithServer, DanteWithoutAuthenticationLetsTheClientSitDown) {
    DanteProxy dante(false);
    ASSERT_NE(dante.Port(), 0) << dante.Log().toStdString();
    SitsDownThrough(dante.Port());
}

// Each reconnection attempt runs the handshake again: the relay behind
// danted cuts the game connection in the middle of a hand, and the client
// comes back through the proxy into that hand.
TEST_F(ProxyWithServer, DanteCarriesTheReconnectionIntoTheRunningHand) {
    DanteProxy dante(false);
    ASSERT_NE(dante.Port(), 0) << dante.Log().toStdString();
    ThrowingExit exits;
    ScriptedLobby lobby;
    ProgramFolderCopy programFolder;
    app::ClientEnvironment env;
    env.programFolder = programFolder.Folder();
    env.exits = &exits;
    env.lobby = &lobby;
    env.listenAsWindow = false;
    env.showMessageBoxes = false;
    app::Client client(env);
    client.Start(ProxyArgument(serverPort, dante.Port()).toStdString());
    model::ClientRecords& r = client.Records();
    ASSERT_TRUE(WaitFor([&] { return r.session.seatedCount == 4; }, kSitDownLimitMs));
    session::EnqueueMessage(client.Context(),
                            protocol::BuildReadyMessage(r.table.seats[0].seatMask));
    ASSERT_TRUE(WaitFor([&] { return r.table.dealToken != 0; }, kSitDownLimitMs));

    relay->CutAll();
    ASSERT_TRUE(WaitFor([&] { return r.session.hasReconnected; }, kSitDownLimitMs))
        << client.View().window.Elements().chat.Sysmsg[0]->text().toStdString();
    EXPECT_EQ(relay->Accepted(), 2) << "the second connection came through the proxy";
    EXPECT_TRUE(r.session.directFlow);
    EXPECT_TRUE(session::GameStreamConnected(client.Context()));
}

TEST_F(ProxyWithServer, DanteWithAPasswordLetsTheRightOneThroughOnly) {
    TestSystemUser user;
    if (!user.Made()) {
        GTEST_SKIP() << "danted's password check needs a system user: "
                     << user.Problem().toStdString();
    }
    DanteProxy dante(true);
    ASSERT_NE(dante.Port(), 0) << dante.Log().toStdString();
    SitsDownThrough(dante.Port(), user.User().name, user.User().password);
    ProgramEndsWith(dante.Port(), user.User().name, QStringLiteral("wrong") + user.User().password,
                    QStringLiteral("代理服务器用户验证失败！"));
}

TEST_F(ProxyWithServer, DanteCannotReachAClosedPort) {
    DanteProxy dante(false);
    ASSERT_NE(dante.Port(), 0) << dante.Log().toStdString();
    const std::uint16_t closed = ClosedPort();
    ASSERT_NE(closed, 0);
    ProgramEndsWith(dante.Port(), {}, {}, QStringLiteral("通过代理连接主站失败！"), closed);
}

TEST_F(ProxyWithServer, RepliesCutIntoSingleBytesStillSeatTheClient) {
    ProxyScript script;
    script.greetingReply = QByteArray("\x05\x02", 2);
    script.oneByteAtATime = true;
    ScriptedProxy proxy(script);
    const std::uint16_t port = proxy.Listen();
    ASSERT_NE(port, 0);
    SitsDownThrough(port, QStringLiteral("user"), QStringLiteral("pass"));
    EXPECT_TRUE(proxy.Received().contains(QByteArray("\x01\x04user\x04pass", 11)));
}

// The game server never speaks first: bytes behind the connection reply are
// the proxy's, and the first message the client reads is the login reply.
TEST_F(ProxyWithServer, BytesBehindTheConnectionReplyStayOutOfTheGame) {
    ProxyScript script;
    script.afterConnectReply = QByteArray(300, '\x55');
    ScriptedProxy proxy(script);
    const std::uint16_t port = proxy.Listen();
    ASSERT_NE(port, 0);
    SitsDownThrough(port);
}

TEST_F(ProxyWithServer, AWrongVersionOrNoAcceptableMethodIsARefusedRequest) {
    for (const QByteArray& reply : {QByteArray("\x04\x00", 2), QByteArray("\x05\xFF", 2)}) {
        SCOPED_TRACE(reply.toHex().toStdString());
        ProxyScript script;
        script.greetingReply = reply;
        ScriptedProxy proxy(script);
        const std::uint16_t port = proxy.Listen();
        ASSERT_NE(port, 0);
        ProgramEndsWith(port, {}, {}, QStringLiteral("请求代理失败！"));
    }
}

// A proxy that takes the connection and never answers: the connection check
// bounds each attempt, so a first login ends instead of waiting for ever.
// The client's ticks are stepped, so the attempts' seconds pass at once.
TEST_F(ProxyWithServer, ASilentProxyEndsAFirstLoginsWait) {
    ProxyScript script;
    script.silent = true;
    ScriptedProxy proxy(script);
    const std::uint16_t port = proxy.Listen();
    ASSERT_NE(port, 0);

    ThrowingExit exits;
    ScriptedLobby lobby;
    std::vector<QString> boxes;
    ProgramFolderCopy programFolder;
    app::ClientEnvironment env;
    env.programFolder = programFolder.Folder();
    env.exits = &exits;
    env.lobby = &lobby;
    env.listenAsWindow = false;
    env.showMessageBoxes = false;
    env.timerMode = net::PeriodicTimer::Mode::Manual;
    env.messageBox = [&boxes](const QString&, const QString& text) { boxes.push_back(text); };
    app::Client client(env);
    client.Start(ProxyArgument(serverPort, port).toStdString());
    bool ended = false;
    try {
        for (int tick = 0; tick < 10000; ++tick) {
            // Each attempt first reaches the proxy for real, and what the
            // client writes reaches it before the next tick.
            WaitFor([&] { return client.Socket().IsConnected(); }, 200);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            client.Tick().Step();
        }
    } catch (const Terminated& t) {
        ended = true;
        EXPECT_EQ(t.code, session::ExitCode::ServerUnreachable);
    }
    ASSERT_TRUE(ended);
    EXPECT_EQ(proxy.Accepted(), session::kConnectAttempts);
    EXPECT_EQ(proxy.Received().count(QByteArray("\x05\x02\x00\x02", 4)), session::kConnectAttempts);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("代理服务器没有应答")));
    EXPECT_EQ(relay->Accepted(), 0);
}

} // namespace
} // namespace kesto::testing
