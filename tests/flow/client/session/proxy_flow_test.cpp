// Connection mode 5 as the session runs it: start-up connects to the proxy,
// greets it once the socket is up, authenticates, asks for the game server
// and logs in through the tunnel; a reconnection and the lobby's connect
// request run the whole handshake again; every refusal is shown; a proxy
// that cannot be reached or never answers ends a first login's wait; proxy
// settings the handshake could not send are refused at start-up.

#include "client/net/lobby_link/window_messages.h"
#include "client/session/connection.h"
#include "client/session/leaving.h"
#include "client/session/proxy_connection.h"
#include "core/protocol/messages/login_message.h"
#include "core/protocol/messages/session_messages.h"
#include "tests/flow/client/session/session_fixture.h"

#include <QLabel>

namespace kesto::testing {
namespace {

using session::ExitCode;

const QByteArray kGreeting("\x05\x02\x00\x02", 4);
const QByteArray kConnectRequest("\x05\x01\x00\x01\x0A\x01\x02\x03\x0B\xB8", 10); // 10.1.2.3:3000
const QByteArray kConnectReply("\x05\x00\x00\x01\x7F\x00\x00\x01\x9C\x41", 10);

std::string ProxyArgument(const std::string& user = "pu", const std::string& password = "pw",
                          const std::string& serverHost = "10.1.2.3",
                          const std::string& proxyPort = "1080") {
    return "alice$k1$" + serverHost + "$3000$桌1$5$127.0.0.1$" + proxyPort + "$" + user + "$" +
           password + "$0$$$0$0$";
}

QByteArray AuthRequest(const QByteArray& user, const QByteArray& password) {
    return QByteArray(1, '\x01') + char(user.size()) + user + char(password.size()) + password;
}

class ProxyFlow : public SessionFixture {
protected:
    // The scripted socket as new, for the next case of a table.
    void ForgetSocket() {
        socket.connected = false;
        socket.connectAttempts = 0;
        socket.sent.clear();
        socket.host_.clear();
        socket.port_ = 0;
    }
    // The socket reaches the proxy; the next connection check greets it.
    void ReachProxy() {
        socket.connected = true;
        Step(4);
    }
    // Delivers `bytes` in pieces of `piece` bytes (0: in one piece).
    void Answer(const QByteArray& bytes, int piece = 0) {
        const int step = piece == 0 ? static_cast<int>(bytes.size()) : piece;
        for (int at = 0; at < bytes.size(); at += step) {
            socket.Deliver(bytes.mid(at, step));
        }
    }
    // What went out since the last call.
    QByteArray TakeSent() {
        QByteArray out = socket.sent;
        socket.sent.clear();
        return out;
    }
    // Greeting, user and password, connection request, reply: the tunnel
    // opens and the login (or reconnection request) goes through it.
    void RunHandshake(int piece = 0) {
        ReachProxy();
        ASSERT_EQ(TakeSent(), kGreeting);
        Answer(QByteArray("\x05\x02", 2), piece);
        ASSERT_EQ(TakeSent(), AuthRequest("pu", "pw"));
        Answer(QByteArray("\x01\x00", 2), piece);
        ASSERT_EQ(TakeSent(), kConnectRequest);
        Answer(kConnectReply, piece);
    }
    void LogInThroughProxy() {
        Start(ProxyArgument());
        RunHandshake();
        Receive(protocol::BuildLoginReply({protocol::kLoginAccepted, 20, ""}));
        ASSERT_TRUE(records().session.sessionEstablished);
        socket.sent.clear();
    }
    void LoseAndAttempt() {
        socket.connected = false;
        emit socket.ClosedByPeer();
        Step(2);
        client->Reconnection().StartTimer().Fire();
        client->Reconnection().AttemptTimer().Fire();
    }
    QString Strip0() const { return client->View().window.Elements().chat.Sysmsg[0]->text(); }
    QString Strip1() const { return client->View().window.Elements().chat.Sysmsg[1]->text(); }
};

TEST_F(ProxyFlow, StartUpConnectsToTheProxyRunsTheHandshakeThenLogsIn) {
    for (const int piece : {0, 1}) {
        SCOPED_TRACE(piece);
        NewClient();
        ForgetSocket();
        lobby.posts.clear();
        Start(ProxyArgument());
        EXPECT_EQ(socket.host_, QStringLiteral("127.0.0.1"));
        EXPECT_EQ(socket.port_, 1080);
        EXPECT_FALSE(records().session.directFlow);
        Step(8);
        EXPECT_TRUE(socket.sent.isEmpty()) << "nothing before the socket is up";

        RunHandshake(piece);
        EXPECT_TRUE(records().session.directFlow);
        EXPECT_EQ(Strip0(), session::kProxyOpenText);
        const std::vector<protocol::MessageBuffer> sent = socket.SentMessages();
        ASSERT_EQ(sent.size(), 1u) << "the login goes out as the tunnel opens";
        EXPECT_EQ(sent[0].Type(), 18);
        EXPECT_EQ(sent[0].U32BE(8), protocol::kDefaultDialectNumber);
        EXPECT_TRUE(records().session.connectedAwaitingLogin);
        EXPECT_NE(std::find(lobby.posts.begin(), lobby.posts.end(), lobby_link::kMsgLeave),
                  lobby.posts.end());
        Receive(protocol::BuildLoginReply({protocol::kLoginAccepted, 20, ""}));
        EXPECT_TRUE(records().session.sessionEstablished);
    }
}

TEST_F(ProxyFlow, AProxyWithoutAuthenticationGetsTheConnectionRequestAtOnce) {
    Start(ProxyArgument("", ""));
    ReachProxy();
    ASSERT_EQ(TakeSent(), kGreeting);
    Answer(QByteArray("\x05\x00", 2));
    EXPECT_EQ(TakeSent(), kConnectRequest);
}

// The game server never speaks first: what comes behind the connection
// reply, in the same arrival, is not the start of a game message.
TEST_F(ProxyFlow, BytesBehindTheConnectionReplyNeverReachTheGameStream) {
    Start(ProxyArgument("", ""));
    ReachProxy();
    Answer(QByteArray("\x05\x00", 2));
    TakeSent();
    Answer(kConnectReply + QByteArray(100, '\x55'));
    EXPECT_EQ(client->Transport().receiveQueue.QueuedBytes(), 0u);
    const protocol::MessageBuffer reply =
        protocol::BuildLoginReply({protocol::kLoginAccepted, 20, ""});
    Receive(reply);
    EXPECT_TRUE(records().session.sessionEstablished) << "the reply read from its first byte";
}

// A refusal at a first login: the text in Sysmsg(0), the socket closed, and
// a message box before the client ends.
TEST_F(ProxyFlow, EveryRefusalIsShownAndEndsAFirstLogin) {
    struct Case {
        const char* name;
        QByteArray greetingReply;
        QByteArray authReply; // empty: the step is not reached
        QByteArray connectReply;
        QString text;
    };
    const Case cases[] = {
        {"no acceptable method",
         QByteArray("\x05\xFF", 2),
         {},
         {},
         session::kProxyMethodsRefusedText},
        {"wrong version", QByteArray("\x04\x00", 2), {}, {}, session::kProxyMethodsRefusedText},
        {"wrong password",
         QByteArray("\x05\x02", 2),
         QByteArray("\x01\x01", 2),
         {},
         session::kProxyAuthenticationRefusedText},
        {"server refused", QByteArray("\x05\x02", 2), QByteArray("\x01\x00", 2),
         QByteArray("\x05\x05\x00\x01", 4), session::kProxyConnectionRefusedText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewClient();
        ForgetSocket();
        messageBoxes.clear();
        Start(ProxyArgument());
        ReachProxy();
        QByteArray replies = c.greetingReply;
        if (!c.authReply.isEmpty()) {
            Answer(replies);
            replies = c.authReply;
        }
        if (!c.connectReply.isEmpty()) {
            Answer(replies);
            replies = c.connectReply;
        }
        EXPECT_TERMINATES(Answer(replies, 1), ExitCode::ServerUnreachable);
        EXPECT_EQ(Strip0(), c.text);
        ASSERT_FALSE(messageBoxes.empty());
        EXPECT_EQ(messageBoxes.back(), c.text);
        EXPECT_FALSE(socket.connected);
        EXPECT_TRUE(socket.SentMessages().empty()) << "no login left";
    }
}

// The bounded attempts of a first login, in proxy mode: a proxy that
// cannot be reached and one that never answers each end with their reason.
TEST_F(ProxyFlow, AProxyThatCannotBeReachedOrNeverAnswersEndsTheWait) {
    const int checksForAllAttempts = session::kConnectAttempts * session::kChecksPerAttempt;
    Start(ProxyArgument());
    EXPECT_TERMINATES(Step(4 * checksForAllAttempts), ExitCode::ServerUnreachable);
    EXPECT_EQ(socket.connectAttempts, session::kConnectAttempts);
    ASSERT_FALSE(messageBoxes.empty());
    EXPECT_TRUE(messageBoxes.back().startsWith(QStringLiteral("无法连接代理服务器")));

    NewClient();
    ForgetSocket();
    messageBoxes.clear();
    Start(ProxyArgument());
    // Every attempt reaches the proxy, which stays silent.
    EXPECT_TERMINATES(
        for (int tick = 0; tick < 4 * checksForAllAttempts; ++tick) {
            socket.connected = true;
            Step();
        },
        ExitCode::ServerUnreachable);
    EXPECT_EQ(socket.sent.count(kGreeting), session::kConnectAttempts);
    ASSERT_FALSE(messageBoxes.empty());
    EXPECT_TRUE(messageBoxes.back().startsWith(QStringLiteral("代理服务器没有应答")));
    EXPECT_EQ(Strip1(), messageBoxes.back());
}

TEST_F(ProxyFlow, AReconnectionRunsTheHandshakeAgainAndSendsTheReconnectionRequest) {
    LogInThroughProxy();
    session::EnqueueMessage(client->Context(), protocol::BuildKeepAlive(1));
    LoseAndAttempt();
    EXPECT_FALSE(records().session.directFlow);
    EXPECT_EQ(client->Transport().sendQueue.QueuedBytes(), 272u)
        << "what the player sent while away is kept for the tunnel";
    // A keep-alive queued while the socket speaks to the proxy waits too.
    client->TimerKeepAlive().Fire();
    RunHandshake();
    EXPECT_EQ(socket.SentTypes(), (std::vector<int>{28}));
    Step(4);
    EXPECT_EQ(socket.SentTypes(), (std::vector<int>{28, 24, 24})) << "after the tunnel opened";
    client->Reconnection().AttemptTimer().Fire();
    EXPECT_FALSE(client->Reconnection().IsRunning()) << "the game stream is back";
}

TEST_F(ProxyFlow, DuringAReconnectionARefusalIsShownAndTheAttemptsGoOn) {
    LogInThroughProxy();
    LoseAndAttempt();
    ReachProxy();
    Answer(QByteArray("\x05\x02", 2));
    Answer(QByteArray("\x01\x01", 2));
    EXPECT_EQ(Strip0(), session::kProxyAuthenticationRefusedText);
    EXPECT_FALSE(socket.connected);
    EXPECT_TRUE(messageBoxes.empty()) << "no box stacks up at every attempt";
    EXPECT_TRUE(client->Reconnection().IsRunning());

    // A proxy that takes the connection but never answers: the next attempt
    // starts over instead of taking the socket for the game server's.
    const int attempts = socket.connectAttempts;
    client->Reconnection().AttemptTimer().Fire();
    EXPECT_EQ(socket.connectAttempts, attempts + 1);
    ReachProxy();
    client->Reconnection().AttemptTimer().Fire();
    EXPECT_EQ(socket.connectAttempts, attempts + 2);
    EXPECT_TRUE(client->Reconnection().IsRunning());
    socket.sent.clear();
    RunHandshake();
    EXPECT_EQ(socket.SentTypes(), (std::vector<int>{28}));
}

TEST_F(ProxyFlow, TheLobbysConnectRequestRunsTheHandshakeAndLogsInAfresh) {
    LogInThroughProxy();
    LoseAndAttempt(); // the login message is now a reconnection request
    ReachProxy();
    TakeSent();
    client->HandleWindowMessage(lobby_link::kMsgLeft);
    EXPECT_TRUE(socket.sent.isEmpty()) << "nothing of the game to the proxy";
    socket.sent.clear();
    client->HandleWindowMessage(lobby_link::kMsgConnect);
    EXPECT_EQ(socket.host_, QStringLiteral("127.0.0.1"));
    EXPECT_FALSE(records().session.directFlow);
    RunHandshake();
    EXPECT_EQ(socket.SentTypes(), (std::vector<int>{18})) << "a new visit logs in";
}

TEST_F(ProxyFlow, LeavingDuringTheHandshakeSendsNothingToTheProxy) {
    Start(ProxyArgument());
    ReachProxy();
    TakeSent();
    client->HandleWindowMessage(lobby_link::kMsgLeave);
    EXPECT_TRUE(socket.sent.isEmpty());
    EXPECT_FALSE(socket.connected);

    // The exit dialog's leave, while a reconnection greets the proxy.
    ForgetSocket();
    NewClient();
    LogInThroughProxy();
    LoseAndAttempt();
    ReachProxy();
    TakeSent();
    session::OnExitDialogLeave(client->Context());
    EXPECT_TRUE(socket.sent.isEmpty()) << "no leave message into the handshake";
}

TEST_F(ProxyFlow, StartUpRefusesSettingsTheHandshakeCouldNotSend) {
    struct Case {
        const char* name;
        std::string argument;
        bool explained;
    };
    const Case cases[] = {
        {"a user name beyond one byte", ProxyArgument("用户"), false},
        {"a password beyond one byte", ProxyArgument("pu", "密码"), false},
        {"no proxy port", ProxyArgument("pu", "pw", "10.1.2.3", ""), false},
        {"a server host name", ProxyArgument("pu", "pw", "game.example"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewClient();
        ForgetSocket();
        messageBoxes.clear();
        const int restores = lobby.restores;
        EXPECT_TERMINATES(Start(c.argument), ExitCode::BadLaunchArgument);
        EXPECT_EQ(socket.connectAttempts, 0);
        EXPECT_GT(lobby.restores, restores);
        EXPECT_EQ(messageBoxes.size(), c.explained ? 1u : 0u);
        if (c.explained) {
            EXPECT_TRUE(messageBoxes[0].contains(QStringLiteral("IPv4")));
        }
    }
}

} // namespace
} // namespace kesto::testing
