/*
 * Runs a LobbyWindow in this process with the peer test program as its client. The tests check
 * what the client is started with, which messages the window's buttons post to it, how the window
 * answers messages sent to its caption, and what it shows and logs when the client ends or cannot
 * start. Each test builds the window from options_ and calls StartListening first, then
 * StartClient when it needs a client. The peer reports through the record file named by
 * LOBBY_LINK_PEER_RECORD, which Recorded reads back. Cross-process results are awaited through
 * WaitFor rather than read at once.
 */
#include "client/net/lobby_link/window_folder.h"
#include "client/net/lobby_link/window_messages.h"
#include "client/net/lobby_link/window_sender.h"
#include "lobby/client_exit_words.h"
#include "lobby/lobby_window.h"
#include "tests/unit/client/net/lobby_link/link_test_helpers.h"
#include "tests/unit/client/net/lobby_link/runtime_dir_fixture.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace kesto::lobby {
namespace {

using lobby_link::FileExists;
using lobby_link::Peer;
using lobby_link::WaitFor;

// A lobby window in this process whose client is the peer program, which
// writes what it was started with and what it received into a file.
class LobbyWindowTest : public lobby_link::RuntimeDirTest {
protected:
    // Every test gets its own record file inside the runtime directory, so lines left by an
    // earlier test cannot satisfy ClientRecorded.
    void SetUp() override {
        RuntimeDirTest::SetUp();
        record_ = QString::fromStdString(RuntimeDir()) + QStringLiteral("/client-record");
        qputenv("LOBBY_LINK_PEER_RECORD", record_.toLocal8Bit());
        // Two tests set LOBBY_LINK_PEER_EXIT to make the peer end with a chosen code, so it is
        // cleared here as well as in TearDown.
        qunsetenv("LOBBY_LINK_PEER_EXIT");
        // The host and port show up again as the third and fourth '$'-separated fields of the
        // argument expected in the first test.
        options_.server = {QStringLiteral("127.0.0.1"), 3456};
        options_.account = QStringLiteral("alice");
        options_.key = QStringLiteral("s3cr3t-key");
        // LOBBY_LINK_PEER is a build-time define holding the peer program's path; some tests
        // replace it before building the window.
        options_.clientPath = QStringLiteral(LOBBY_LINK_PEER);
    }
    void TearDown() override {
        // The variables are process-wide, so a test that fails before its own cleanup would
        // otherwise leak them into the next test.
        qunsetenv("LOBBY_LINK_PEER_RECORD");
        qunsetenv("LOBBY_LINK_PEER_EXIT");
        RuntimeDirTest::TearDown();
    }

    // Returns an empty list while the file cannot be opened, for example before the client has
    // written anything, so callers just see no line yet; empty lines are dropped by the split.
    QStringList Recorded() const {
        QFile file(record_);
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    bool ClientRecorded(const QString& line) {
        return WaitFor([&] { return Recorded().contains(line); });
    }

    // The window takes these options when it is constructed, so any change a test makes must come
    // before the LobbyWindow is built.
    LobbyOptions options_;
    QString record_;
};

TEST_F(LobbyWindowTest, StartsTheClientWithItsArgumentAsOneEntryAndNeverShowsTheKey) {
    LobbyWindow lobby(options_);
    ASSERT_TRUE(lobby.StartListening());
    lobby.StartClient();
    // The peer's "ready" line marks that its start-up lines are written; the indexes below assume
    // "argc" and "argument" are the first two lines.
    ASSERT_TRUE(ClientRecorded(QStringLiteral("ready")));
    const QStringList recorded = Recorded();
    // "argc 2" means the peer received the program name plus exactly one argument, so the
    // '$'-joined string was not split.
    EXPECT_EQ(recorded[0], QStringLiteral("argc 2"));
    EXPECT_EQ(recorded[1],
              QStringLiteral("argument alice$s3cr3t-key$127.0.0.1$3456$1号桌$0$$0$$$0$$$0$0$"));
    EXPECT_TRUE(lobby.ClientRunning());
    // The key must reach the client in its argument but must never appear in the window's log.
    EXPECT_FALSE(lobby.LogLines().join(u'\n').contains(QStringLiteral("s3cr3t")));
}

TEST_F(LobbyWindowTest, ButtonsPostTheLobbyMessagesToTheClient) {
    LobbyWindow lobby(options_);
    ASSERT_TRUE(lobby.StartListening());
    lobby.StartClient();
    ASSERT_TRUE(ClientRecorded(QStringLiteral("ready")));
    // Each pair is a button's object name and the line the peer must record once that button's
    // post arrives.
    const std::pair<const char*, const char*> buttons[] = {
        {"connectButton", "post 22 0 0"},
        {"leaveButton", "post 771 0 0"},
        {"leaveNowButton", "post 1024 0 0"},
        {"handRunningButton", "post 1125 0 0"},
    };
    for (const auto& [name, line] : buttons) {
        auto* button = lobby.findChild<QPushButton*>(QString::fromUtf8(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
        EXPECT_TRUE(ClientRecorded(QString::fromUtf8(line))) << name;
    }
}

TEST_F(LobbyWindowTest, ObeysRestoreAndMinimiseAndListsWhatTheClientPosts) {
    LobbyWindow lobby(options_);
    ASSERT_TRUE(lobby.StartListening());
    lobby.show();

    // Each Peer is given a verb, the lobby's caption and three numbers; "answered 0" is the reply
    // it reports for a send.
    Peer minimise({"send", "Vorla山庄", "274", "61472", "0"});
    EXPECT_TRUE(minimise.SaidLine("answered 0"));
    EXPECT_TRUE(lobby.isMinimized());

    Peer restore({"send", "Vorla山庄", "274", "61728", "0"});
    EXPECT_TRUE(restore.SaidLine("answered 0"));
    EXPECT_FALSE(lobby.isMinimized());
    EXPECT_TRUE(lobby.isVisible());

    // A post gets no answer, so only the peer's exit code is checked. The log line is then
    // awaited, because the window handles the message after the peer has gone.
    Peer dealt({"post", "Vorla山庄", "1127", "0", "0"});
    EXPECT_EQ(dealt.ExitCode(), 0);
    ASSERT_TRUE(WaitFor([&] { return lobby.LogLines().join(u'\n').contains("收到 1127"); }));
    const QString log = lobby.LogLines().join(u'\n');
    // The minimise and restore requests leave their own log lines alongside the received post.
    EXPECT_TRUE(log.contains(QStringLiteral("最小化大厅窗口"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("还原大厅窗口"))) << log.toStdString();
}

TEST_F(LobbyWindowTest, ClosingTheLobbyEndsTheClientAndItsWindow) {
    LobbyWindow lobby(options_);
    ASSERT_TRUE(lobby.StartListening());
    lobby.show();
    lobby.StartClient();
    ASSERT_TRUE(ClientRecorded(QStringLiteral("ready")));
    // The window's socket file exists while it listens under its caption; closing must remove it.
    const std::string lobbySocket = lobby_link::WindowSocketPath("Vorla山庄").path;
    ASSERT_TRUE(FileExists(lobbySocket));

    lobby.close();
    // These are checked straight after close, with no wait, so close itself has to end the client
    // and clear its window and socket.
    EXPECT_FALSE(lobby.ClientRunning());
    EXPECT_FALSE(lobby_link::FindWindowByCaption("Kesto"));
    EXPECT_FALSE(FileExists(lobbySocket));
}

TEST_F(LobbyWindowTest, LobbyStaysWhenTheClientEnds) {
    qputenv("LOBBY_LINK_PEER_EXIT", "3");
    LobbyWindow lobby(options_);
    ASSERT_TRUE(lobby.StartListening());
    lobby.show();
    std::vector<int> finished;
    // Connected before StartClient, so the finished signal cannot be emitted before the test is
    // listening for it.
    QObject::connect(&lobby, &LobbyWindow::ClientFinished,
                     [&finished](int code) { finished.push_back(code); });
    lobby.StartClient();
    ASSERT_TRUE(WaitFor([&] { return finished.size() == 1; }));
    EXPECT_EQ(finished[0], 3);
    EXPECT_TRUE(lobby.isVisible());
    EXPECT_TRUE(lobby_link::FindWindowByCaption("Vorla山庄"));
    // After the client ends, the start button is enabled again, so another client can be started
    // from the same window.
    EXPECT_TRUE(lobby.findChild<QPushButton*>(QStringLiteral("startButton"))->isEnabled());
}

TEST_F(LobbyWindowTest, TheClientsLastWordsAreShownWhenItEnds) {
    // A stand-in client that ends the way kesto does: one exit line on
    // standard error.
    const QString script = QString::fromStdString(RuntimeDir()) + QStringLiteral("/ending-client");
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\necho 'messagebox: x: y' >&2\n"
               "echo 'kesto: exit 13: the game server could not be reached' >&2\nexit 13\n");
    file.close();
    // The script needs owner execute permission to be started as the client program.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    options_.clientPath = script;
    LobbyWindow lobby(options_);
    ASSERT_TRUE(lobby.StartListening());
    std::vector<int> finished;
    QObject::connect(&lobby, &LobbyWindow::ClientFinished,
                     [&finished](int code) { finished.push_back(code); });
    lobby.StartClient();
    ASSERT_TRUE(WaitFor([&] { return finished.size() == 1; }));
    const QString log = lobby.LogLines().join(u'\n');
    EXPECT_TRUE(
        log.contains(QStringLiteral("kesto: exit 13: the game server could not be reached")))
        << log.toStdString();
    // Of the two standard-error lines, the log must carry the exit line and leave out the other.
    EXPECT_FALSE(log.contains(QStringLiteral("messagebox"))) << "only the exit line is shown";
}

TEST_F(LobbyWindowTest, TheWindowSaysInWordsWhyTheClientEnded) {
    qputenv("LOBBY_LINK_PEER_EXIT", "8");
    LobbyWindow lobby(options_);
    ASSERT_TRUE(lobby.StartListening());
    std::vector<int> finished;
    QObject::connect(&lobby, &LobbyWindow::ClientFinished,
                     [&finished](int code) { finished.push_back(code); });
    lobby.StartClient();
    ASSERT_TRUE(WaitFor([&] { return finished.size() == 1; }));
    // The status label and the log both show the same wording that ClientExitWords gives for code
    // 8.
    const QString words = ClientExitWords(8);
    const auto* status = lobby.findChild<QLabel*>(QStringLiteral("clientStatus"));
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->text().contains(words)) << status->text().toStdString();
    EXPECT_TRUE(lobby.LogLines().join(u'\n').contains(words));
}

TEST_F(LobbyWindowTest, AnAccountNameBeyondSingleBytesIsRefusedInTheWindowBeforeTheClient) {
    options_.account = QStringLiteral("张三");
    LobbyWindow lobby(options_);
    ASSERT_TRUE(lobby.StartListening());
    lobby.StartClient();
    EXPECT_FALSE(lobby.ClientRunning());
    // The status label must match AccountNameProblem's text exactly, and no "启动客户端" line may be
    // logged, which shows the start was never attempted.
    const QString problem = AccountNameProblem(options_.account);
    const auto* status = lobby.findChild<QLabel*>(QStringLiteral("clientStatus"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), problem);
    EXPECT_TRUE(lobby.LogLines().join(u'\n').contains(problem));
    EXPECT_FALSE(lobby.LogLines().join(u'\n').contains(QStringLiteral("启动客户端")));
}

TEST_F(LobbyWindowTest, MissingClientProgramIsReportedNotFatal) {
    options_.clientPath = QString::fromStdString(RuntimeDir()) + QStringLiteral("/no-such-kesto");
    LobbyWindow lobby(options_);
    ASSERT_TRUE(lobby.StartListening());
    lobby.StartClient();
    // The start failure reaches the log only after the attempt, so it is awaited; the window stays
    // usable and reports that no client runs.
    ASSERT_TRUE(WaitFor([&] { return lobby.LogLines().join(u'\n').contains("无法启动客户端"); }));
    EXPECT_FALSE(lobby.ClientRunning());
}

} // namespace
} // namespace kesto::lobby
