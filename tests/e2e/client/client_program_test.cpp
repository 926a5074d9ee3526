// The real kesto program with kesto-server and a test lobby that speaks the
// lobby link: it logs in and four players sit (the lobby is minimised), the
// lobby asks it to leave (it answers "left" and restores the lobby), and the
// lobby sends it to the table again (it sits down again).

#include "client/net/lobby_link/window_folder.h"
#include "client/net/lobby_link/window_listener.h"
#include "client/net/lobby_link/window_messages.h"
#include "client/net/lobby_link/window_sender.h"
#include "tests/support/client_child.h"
#include "tests/support/server_child.h"
#include "tests/support/tcp_relay.h"
#include "tests/support/wait_for.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kesto::testing {
namespace {

using namespace lobby_link;

TEST(ClientProgram, LogsInLeavesOnRequestAndSitsDownAgain) {
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    ServerChild server(QStringLiteral(KESTO_SERVER_PROGRAM), {"--bot-delay-ms", "100", "--quiet"});
    ASSERT_NE(server.Port(), 0) << server.Log().toStdString();
    TcpRelay relay(server.Port());
    const std::uint16_t port = relay.Listen();
    ASSERT_NE(port, 0);

    WindowListener lobby;
    int restores = 0;
    int minimizes = 0;
    std::vector<quint32> posts;
    lobby.SetSendHandler([&](const WindowFrame& frame) -> std::uint32_t {
        if (frame.message == kMsgSystemCommand) {
            (frame.wParam == kCommandRestore ? restores : minimizes) += 1;
        }
        return 0;
    });
    QObject::connect(&lobby, &WindowListener::MessagePosted,
                     [&](quint32 message, quint32, quint32) { posts.push_back(message); });
    ASSERT_TRUE(lobby.Listen(QStringLiteral("Vorla山庄")));

    ClientChild kesto(QStringLiteral(KESTO_CLIENT_PROGRAM),
                      QStringLiteral("alice$k1$127.0.0.1$%1$桌1$0$$$$$0$$$0$0$").arg(port),
                      runtime.path());
    ASSERT_TRUE(kesto.Started());

    // Connected (771), login accepted (771 again), the fourth player brings
    // the table up over the lobby (minimise).
    ASSERT_TRUE(WaitFor([&] { return minimizes == 1; }, 20000))
        << kesto.StandardError().toStdString();
    EXPECT_EQ(std::count(posts.begin(), posts.end(), kMsgLeave), 2);
    EXPECT_EQ(restores, 1) << "start-up restores the lobby once";

    posts.clear();
    ASSERT_TRUE(PostWindowMessage("Kesto", kMsgLeave));
    ASSERT_TRUE(WaitFor([&] { return !posts.empty(); }, 10000));
    EXPECT_EQ(posts, (std::vector<quint32>{kMsgLeft}));
    EXPECT_TRUE(kesto.Running()) << "the client waits for the next table";

    posts.clear();
    ASSERT_TRUE(PostWindowMessage("Kesto", kMsgConnect));
    ASSERT_TRUE(WaitFor([&] { return minimizes == 2; }, 20000))
        << "it sits down again\n"
        << kesto.StandardError().toStdString();
    EXPECT_EQ(std::count(posts.begin(), posts.end(), kMsgLeave), 2);

    // A lobby stops its client with SIGTERM: the client closes its window,
    // ends with code 0 and takes its window's socket file with it.
    const PathResult socket = WindowSocketPath("Kesto");
    ASSERT_TRUE(socket.Ok()) << socket.problem;
    const QString socketFile = QString::fromStdString(socket.path);
    ASSERT_TRUE(QFile::exists(socketFile));
    kesto.Terminate();
    const ClientEnd end = kesto.RunUntilEnd(5000);
    ASSERT_TRUE(end.ended) << end.standardError.toStdString();
    EXPECT_EQ(end.exitCode, 0) << end.standardError.toStdString();
    EXPECT_FALSE(QFile::exists(socketFile));
}

} // namespace
} // namespace kesto::testing
