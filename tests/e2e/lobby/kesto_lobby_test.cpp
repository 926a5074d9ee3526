/*
 * Runs the kesto-lobby program as a child process together with a peer client program and checks
 * its life cycle from outside. The peer writes each event it sees as a line in a record file, and
 * the tests talk to the lobby's window by its caption through window messages. Once the lobby
 * ends, the tests check its exit code, its output streams and that its window socket file is gone.
 * SetUp fills the environment before any Start, because the children inherit it.
 */
#include "client/net/lobby_link/window_folder.h"
#include "client/net/lobby_link/window_messages.h"
#include "client/net/lobby_link/window_sender.h"
#include "tests/unit/client/net/lobby_link/link_test_helpers.h"
#include "tests/unit/client/net/lobby_link/runtime_dir_fixture.h"

#include <QFile>
#include <gtest/gtest.h>
#include <signal.h>

namespace kesto::lobby_link {
namespace {

// kesto-lobby started as a user would, with the stand-in client.
class KestoLobbyTest : public RuntimeDirTest {
protected:
    void SetUp() override {
        RuntimeDirTest::SetUp();
        record_ = QString::fromStdString(RuntimeDir()) + QStringLiteral("/client-record");
        // The peer reads its record path from the environment, so this must be set before Start
        // launches the lobby.
        qputenv("LOBBY_LINK_PEER_RECORD", record_.toLocal8Bit());
        qunsetenv("LOBBY_LINK_PEER_EXIT");
        // The offscreen platform lets the lobby start its Qt program without a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    void TearDown() override {
        // Either process may be running, depending on the test, and each one still running is
        // killed and awaited before the runtime folder's own teardown.
        for (QProcess* lobby : {&lobby_, &second_}) {
            if (lobby->state() != QProcess::NotRunning) {
                lobby->kill();
                lobby->waitForFinished();
            }
        }
        qunsetenv("LOBBY_LINK_PEER_RECORD");
        qunsetenv("LOBBY_LINK_PEER_EXIT");
        RuntimeDirTest::TearDown();
    }

    void Start(QProcess& lobby, QStringList arguments) {
        // The client option goes after the caller's arguments, so every test launches the same
        // peer program.
        arguments << QStringLiteral("--client") << QStringLiteral(LOBBY_LINK_PEER);
        lobby.start(QStringLiteral(KESTO_LOBBY), arguments);
        ASSERT_TRUE(lobby.waitForStarted());
    }
    // The whole record file is reread on each poll and split into lines, so only an exact line
    // matches, not a longer line containing it.
    bool ClientRecorded(const QString& line) {
        return WaitFor([&] {
            QFile file(record_);
            return file.open(QIODevice::ReadOnly) &&
                   QString::fromUtf8(file.readAll()).split(u'\n').contains(line);
        });
    }
    bool Finished(QProcess& lobby) {
        return WaitFor([&] { return lobby.state() == QProcess::NotRunning; });
    }

    QProcess lobby_;
    QProcess second_;
    QString record_;
};

TEST_F(KestoLobbyTest, TerminatingTheLobbyEndsTheClientAndRemovesItsWindow) {
    Start(lobby_, {"--account", "alice", "--key", "k3y-secret", "--server", "127.0.0.1:4321"});
    ASSERT_TRUE(ClientRecorded(QStringLiteral("ready")));
    // The lobby's options land in the client's $-separated argument: account, key, host and port
    // in the first four fields.
    ASSERT_TRUE(ClientRecorded(
        QStringLiteral("argument alice$k3y-secret$127.0.0.1$4321$1号桌$0$$0$$$0$$$0$0$")));
    EXPECT_TRUE(FindWindowByCaption("Vorla山庄"));

    // What the client does at start-up: restore the lobby and report in.
    const SendOutcome restore = SendWindowMessage("Vorla山庄", kMsgSystemCommand, kCommandRestore);
    EXPECT_TRUE(restore.answered);
    EXPECT_TRUE(PostWindowMessage("Vorla山庄", kMsgLeave));
    QString out;
    EXPECT_TRUE(WaitFor([&] {
        out += QString::fromUtf8(lobby_.readAllStandardOutput());
        return out.contains(QStringLiteral("received 771"));
    })) << out.toStdString();

    ::kill(static_cast<pid_t>(lobby_.processId()), SIGTERM);
    ASSERT_TRUE(Finished(lobby_));
    EXPECT_EQ(lobby_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(lobby_.exitCode(), 0);
    EXPECT_FALSE(FindWindowByCaption("Kesto")); // the client is gone with it
    EXPECT_FALSE(FileExists(WindowSocketPath("Vorla山庄").path));

    out += QString::fromUtf8(lobby_.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QStringLiteral("received send 274 61728"))) << out.toStdString();
    // The key given on the command line must appear in neither output stream.
    EXPECT_FALSE(out.contains(QStringLiteral("k3y-secret")));
    EXPECT_FALSE(QString::fromUtf8(lobby_.readAllStandardError()).contains("k3y-secret"));
}

TEST_F(KestoLobbyTest, ExitsWithItsClientWhenAskedTo) {
    // The peer exits with this code, and --exit-with-client must carry it out as the lobby's own
    // exit code.
    qputenv("LOBBY_LINK_PEER_EXIT", "3");
    Start(lobby_, {"--exit-with-client"});
    ASSERT_TRUE(Finished(lobby_));
    EXPECT_EQ(lobby_.exitCode(), 3);
    EXPECT_FALSE(FileExists(WindowSocketPath("Vorla山庄").path));
}

TEST_F(KestoLobbyTest, RefusesBadOptionsWithoutRepeatingTheSecret) {
    Start(lobby_, {"--key", "k3y$secret"});
    ASSERT_TRUE(Finished(lobby_));
    EXPECT_EQ(lobby_.exitCode(), 64);
    const QString err = QString::fromUtf8(lobby_.readAllStandardError());
    EXPECT_TRUE(err.contains(QStringLiteral("key"))) << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("secret"))) << err.toStdString();
    // Rejected options end with code 64 before any client starts, which is why no record file
    // exists.
    EXPECT_FALSE(FileExists(record_.toStdString())); // no client was started
}

// A second lobby that finds the caption taken exits with 1, and the first keeps running with its
// window.
TEST_F(KestoLobbyTest, SecondLobbyWithTheSameCaptionStepsBack) {
    Start(lobby_, {});
    ASSERT_TRUE(ClientRecorded(QStringLiteral("ready")));
    Start(second_, {});
    ASSERT_TRUE(Finished(second_));
    EXPECT_EQ(second_.exitCode(), 1);
    EXPECT_TRUE(FindWindowByCaption("Vorla山庄"));
    EXPECT_EQ(lobby_.state(), QProcess::Running);
}

} // namespace
} // namespace kesto::lobby_link
