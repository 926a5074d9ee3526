// Start-up failures of the real program and how it ends: run kesto with
// KESTO_TEST_MODE=1 (message boxes go to standard error) beside a scripted
// lobby window on the lobby link, in a private runtime folder.

#include "client/app/single_instance.h"
#include "client/net/lobby_link/window_listener.h"
#include "client/net/lobby_link/window_messages.h"
#include "tests/support/client_child.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kesto::testing {
namespace {

const std::string kValid = "alice$k1$127.0.0.1$3000$桌1$0$$$$$0$$$0$0$";

struct ProgramRun {
    int exitCode = -1;
    bool ended = false;
    QString stderrText;
    int restores = 0;
    std::vector<quint32> posts;
};

class StartupProgram : public ::testing::Test {
protected:
    StartupProgram() {
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        lobby.SetSendHandler([this](const lobby_link::WindowFrame& frame) -> std::uint32_t {
            if (frame.message == lobby_link::kMsgSystemCommand &&
                frame.wParam == lobby_link::kCommandRestore) {
                ++restores;
            }
            return 0;
        });
        QObject::connect(&lobby, &lobby_link::WindowListener::MessagePosted,
                         [this](quint32 message, quint32, quint32) { posts.push_back(message); });
    }

    void OpenLobby(const QString& caption = QStringLiteral("Vorla山庄")) {
        ASSERT_TRUE(lobby.Listen(caption)) << lobby.Problem().toStdString();
    }

    // Runs the program until it ends or `limitMs` passes (then kills it).
    ProgramRun Launch(const std::string& argument, int limitMs = 15000) {
        ClientChild client(QStringLiteral(KESTO_CLIENT_PROGRAM), QString::fromStdString(argument),
                           runtime.path());
        const ClientEnd end = client.RunUntilEnd(limitMs);
        ProgramRun run;
        run.ended = end.ended;
        run.exitCode = end.exitCode;
        run.stderrText = end.standardError;
        run.restores = restores;
        run.posts = posts;
        return run;
    }

    QTemporaryDir runtime;
    lobby_link::WindowListener lobby;
    int restores = 0;
    std::vector<quint32> posts;
};

TEST_F(StartupProgram, WithoutAnArgumentItWarnsThatItMustBeStartedFromTheLobby) {
    OpenLobby();
    for (const std::string argument : {"", "    "}) {
        const ProgramRun run = Launch(argument);
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.exitCode, 3);
        EXPECT_TRUE(
            run.stderrText.contains(QStringLiteral("messagebox: 警告: 本游戏需从游戏大厅中启动！")))
            << run.stderrText.toStdString();
    }
    EXPECT_EQ(restores, 0);
}

TEST_F(StartupProgram, ABadArgumentOnlyRestoresTheLobbyAndEnds) {
    OpenLobby();
    const std::vector<std::string> bad = {
        kValid.substr(0, kValid.size() - 1),           // no final "$"
        "alice$k1$127.0.0.1$3000$桌1$0$$$$$0$$$0$",    // 14 fields
        "alice$k1$127.0.0.1$40000$桌1$0$$$$$0$$$0$0$", // port out of range
        "alice$k1$127.0.0.1$$桌1$0$$$$$0$$$0$0$",      // empty port
        kValid + "tail",                               // appended text without "$"
        "张三$k1$127.0.0.1$3000$桌1$0$$$$$0$$$0$0$",   // a name beyond single bytes
    };
    int expectedRestores = 0;
    for (const std::string& argument : bad) {
        SCOPED_TRACE(argument);
        const ProgramRun run = Launch(argument);
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_FALSE(run.stderrText.contains(QStringLiteral("messagebox:")));
        EXPECT_EQ(run.restores, ++expectedRestores);
    }
}

TEST_F(StartupProgram, AGoodArgumentConnectsRestoresTheLobbyAndKeepsRunning) {
    OpenLobby();
    // Nothing listens on the server port: the client keeps telling the lobby
    // it is connecting, once for each attempt (the second comes after the
    // first is refused and has paused).
    const ProgramRun run = Launch(kValid + "more$", 3500);
    EXPECT_FALSE(run.ended);
    EXPECT_EQ(run.restores, 1);
    EXPECT_GE(std::count(run.posts.begin(), run.posts.end(), lobby_link::kMsgConnect), 2);
}

TEST_F(StartupProgram, ACustomLobbyIsFoundByItsOwnCaption) {
    OpenLobby(QStringLiteral("我的大厅"));
    const ProgramRun run =
        Launch("alice$k1$127.0.0.1$3000$桌1$0$$$$$1$我的大厅$我的桌子$0$0$", 1500);
    EXPECT_FALSE(run.ended);
    EXPECT_EQ(run.restores, 1);
}

TEST_F(StartupProgram, WithTheLobbyGoneItEndsSilently) {
    const ProgramRun run = Launch(kValid);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 5);
    EXPECT_FALSE(run.stderrText.contains(QStringLiteral("messagebox:")));
}

TEST_F(StartupProgram, ASecondInstanceWarnsAndEnds) {
    OpenLobby();
    app::SingleInstance first;
    ASSERT_TRUE(first.Acquire());
    const ProgramRun run = Launch(kValid);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_TRUE(run.stderrText.contains(QStringLiteral("messagebox: 警告: Kesto已经运行！")));
    EXPECT_EQ(run.restores, 0);
}

} // namespace
} // namespace kesto::testing
