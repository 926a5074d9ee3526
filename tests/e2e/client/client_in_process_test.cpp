// The client object with its real socket and timers against kesto-server:
// it logs in, four players sit and the panels show them; a ready table deals;
// the connection is cut through the relay and the client reconnects into the
// running hand. The lobby is scripted; the waits are bounded by the events
// they wait for.

#include "client/session/connection.h"
#include "core/protocol/messages/session_messages.h"
#include "tests/flow/client/session/session_fixture.h"
#include "tests/support/server_child.h"
#include "tests/support/tcp_relay.h"
#include "tests/support/wait_for.h"

#include <QElapsedTimer>
#include <QLabel>

namespace kesto::testing {
namespace {

TEST(ClientWithServer, SitsDownWithThreeBotsAndReconnectsIntoTheRunningHand) {
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    ServerChild server(QStringLiteral(KESTO_SERVER_PROGRAM),
                       {"--bot-delay-ms", "100", "--turn-seconds", "30", "--quiet"});
    ASSERT_NE(server.Port(), 0) << server.Log().toStdString();
    TcpRelay relay(server.Port());
    const std::uint16_t port = relay.Listen();
    ASSERT_NE(port, 0);

    ThrowingExit exits;
    ScriptedLobby lobby;
    ProgramFolderCopy programFolder;
    app::ClientEnvironment env;
    env.programFolder = programFolder.Folder();
    env.exits = &exits;
    env.lobby = &lobby;
    env.listenAsWindow = false;
    app::Client client(env);
    client.Start("alice$k1$127.0.0.1$" + std::to_string(port) + "$桌1$0$$$$$0$$$0$0$");
    model::ClientRecords& r = client.Records();

    ASSERT_TRUE(WaitFor([&] { return r.session.seatedCount == 4; }, 15000));
    EXPECT_TRUE(r.session.sessionEstablished);
    EXPECT_EQ(lobby.minimizes, 1);
    const view::SeatElements& seats = client.View().window.Elements().seats;
    for (std::size_t p = 0; p < 4; ++p) {
        EXPECT_FALSE(seats.Nid[p]->text().isEmpty()) << p;
        EXPECT_TRUE(seats.Cash[p]->text().endsWith(QStringLiteral("金币"))) << p;
        EXPECT_FALSE(seats.Tou[p]->isHidden()) << p;
    }

    // The start button's message (its handler comes with the game flow).
    session::EnqueueMessage(client.Context(),
                            protocol::BuildReadyMessage(r.table.seats[0].seatMask));
    ASSERT_TRUE(WaitFor([&] { return r.table.dealToken != 0; }, 15000)) << "the table deals";

    const int accepted = relay.Accepted();
    relay.CutAll();
    ASSERT_TRUE(WaitFor([&] { return r.session.hasReconnected; }, 15000));
    EXPECT_GT(relay.Accepted(), accepted);
    EXPECT_TRUE(r.session.countdownsActive);
    EXPECT_TRUE(client.Socket().IsConnected());
    EXPECT_FALSE(client.Reconnection().IsRunning() && client.Reconnection().Attempts() > 1);
    EXPECT_TRUE(client.View().window.Elements().chat.Sysmsg[0]->text().contains(
        QStringLiteral("正在重连服务器，请等待...！")));
}

} // namespace
} // namespace kesto::testing
