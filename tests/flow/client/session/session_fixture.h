#pragma once
// A client with real widgets (offscreen) against a scripted server socket, a
// scripted lobby, a stepped clock and timers, and an exit that throws so a
// test can see why the client would have ended.

#include "client/app/client.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/image_element.h"
#include "core/protocol/message_buffer.h"
#include "core/protocol/messages/player_info.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kesto::testing {

struct Terminated {
    session::ExitCode code;
};

class ThrowingExit final : public session::ExitService {
public:
    [[noreturn]] void Terminate(session::ExitCode code) override { throw Terminated{code}; }
};

class ScriptedSocket final : public net::GameSocket {
public:
    void SetRemote(const QString& host, std::uint16_t port) override {
        host_ = host;
        port_ = port;
    }
    void StartConnecting() override { ++connectAttempts; }
    bool IsConnected() const override { return connected; }
    bool Send(const QByteArray& bytes) override {
        if (!connected) {
            return false;
        }
        sent.append(bytes);
        return true;
    }
    void Close() override { connected = false; }

    void Deliver(const QByteArray& bytes) { emit BytesArrived(bytes); }
    void FailConnect() { emit ConnectFailed(); }

    // What went out, cut into 272-byte messages.
    std::vector<protocol::MessageBuffer> SentMessages() const {
        std::vector<protocol::MessageBuffer> out;
        for (qsizetype at = 0; at + 272 <= sent.size(); at += 272) {
            out.emplace_back(std::span<const std::uint8_t>(
                reinterpret_cast<const std::uint8_t*>(sent.constData() + at), 272));
        }
        return out;
    }
    std::vector<int> SentTypes() const {
        std::vector<int> types;
        for (const auto& m : SentMessages()) {
            types.push_back(m.Type());
        }
        return types;
    }

    bool connected = false;
    int connectAttempts = 0;
    QByteArray sent;
    QString host_;
    std::uint16_t port_ = 0;
};

class ScriptedLobby final : public session::LobbyPort {
public:
    session::LobbyCommandOutcome Restore() override {
        ++restores;
        return exists ? session::LobbyCommandOutcome::Handled
                      : session::LobbyCommandOutcome::LobbyGone;
    }
    session::LobbyCommandOutcome Minimize() override {
        ++minimizes;
        return exists ? session::LobbyCommandOutcome::Handled
                      : session::LobbyCommandOutcome::LobbyGone;
    }
    bool Post(std::uint32_t message) override {
        if (exists) {
            posts.push_back(message);
        }
        return exists;
    }
    bool Exists() override { return exists; }

    bool exists = true;
    int restores = 0;
    int minimizes = 0;
    std::vector<std::uint32_t> posts;
};

// Waits by stepping the clock and letting pending events run once.
class SteppedWait final : public session::EventWait {
public:
    explicit SteppedWait(net::ManualClock& clock) : clock_(clock) {}
    void Wait(int ms, const std::function<bool()>& done = {}) override {
        waits.push_back(ms);
        if (onWait) {
            // Whatever the player does while the wait lets events run.
            auto action = std::move(onWait);
            onWait = nullptr;
            action();
        }
        QCoreApplication::processEvents();
        if (!done || !done()) {
            clock_.Advance(ms);
        }
    }
    std::vector<int> waits;
    std::function<void()> onWait; // runs once, at the next wait

private:
    net::ManualClock& clock_;
};

inline std::string LaunchArgument(const std::string& account = "alice",
                                  const std::string& key = "k1") {
    return account + "$" + key + "$127.0.0.1$3000$桌1$0$$$$$0$$$0$0$";
}

// A program folder of its own in `root`, so a test never writes beside the
// built programs: root/bin holds copies of the built chat.ini and
// dialect.ini, and root/common leads to the built sound folders.
inline std::string TemporaryProgramFolder(const QTemporaryDir& root) {
    const QString built = QCoreApplication::applicationDirPath();
    const QString bin = root.path() + QStringLiteral("/bin");
    QDir().mkpath(bin);
    QFile::link(built + QStringLiteral("/../common"), root.path() + QStringLiteral("/common"));
    for (const QString& name : {QStringLiteral("chat.ini"), QStringLiteral("dialect.ini")}) {
        QFile::copy(built + QLatin1Char('/') + name, bin + QLatin1Char('/') + name);
    }
    return bin.toStdString();
}

// The same for a client object a test builds itself: the folder lives as
// long as the object.
class ProgramFolderCopy {
public:
    ProgramFolderCopy() : folder_(TemporaryProgramFolder(dir_)) {}
    const std::string& Folder() const { return folder_; }
    // The built props plug-in in the folder too (plugin/tools/ beside the
    // program): a client then loads it at the next player information.
    void AddPlugin() const {
        QFile::link(QCoreApplication::applicationDirPath() + QStringLiteral("/plugin"),
                    QString::fromStdString(folder_) + QStringLiteral("/plugin"));
    }

private:
    QTemporaryDir dir_;
    std::string folder_;
};

inline QByteArray Bytes(const protocol::MessageBuffer& m) {
    return QByteArray(reinterpret_cast<const char*>(m.data()), 272);
}

class SessionFixture : public ::testing::Test {
protected:
    SessionFixture() : wait(clock) {
        EXPECT_TRUE(runtimeDir.isValid());
        qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
        environment.exits = &exits;
        environment.socket = &socket;
        environment.clock = &clock;
        environment.lobby = &lobby;
        environment.wait = &wait;
        environment.timerMode = net::PeriodicTimer::Mode::Manual;
        environment.random = [this] { return draw; };
        environment.listenAsWindow = false;
        environment.showMessageBoxes = false;
        environment.messageBox = [this](const QString&, const QString& text) {
            messageBoxes.push_back(text);
        };
        environment.programFolder = TemporaryProgramFolder(programRoot);
        NewClient();
    }

    // A fresh client object on the same scripted peers.
    void NewClient() {
        client.reset();
        client = std::make_unique<app::Client>(environment);
    }

    void Start(const std::string& argument = LaunchArgument()) { client->Start(argument); }

    void Step(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) {
            clock.Advance(50);
            client->Tick().Step();
        }
    }

    // The socket comes up and the connection check sends the login.
    void Connect() {
        socket.connected = true;
        Step(4);
    }

    // Delivers messages and ticks until each has been dispatched.
    void Receive(const protocol::MessageBuffer& m) { ReceiveAll({m}); }
    void ReceiveAll(const std::vector<protocol::MessageBuffer>& messages) {
        for (const auto& m : messages) {
            socket.Deliver(Bytes(m));
        }
        const int target = client->Tick().DispatchCount() + static_cast<int>(messages.size());
        for (int i = 0; i < 4 * static_cast<int>(messages.size()) + 4 &&
                        client->Tick().DispatchCount() < target;
             ++i) {
            Step();
        }
    }

    model::ClientRecords& records() { return client->Records(); }
    view::TableElements& elements() { return client->View().window.Elements(); }

    // Started, connected and logged in with the local player at seat `seat`.
    void LogIn();
    void SeatFourPlayers(int ownSeat = 0);

    QTemporaryDir runtimeDir;
    QTemporaryDir programRoot;
    ThrowingExit exits;
    ScriptedSocket socket;
    ScriptedLobby lobby;
    net::ManualClock clock;
    SteppedWait wait;
    double draw = 0.0;
    std::vector<QString> messageBoxes;
    app::ClientEnvironment environment;
    std::unique_ptr<app::Client> client;
};

protocol::PlayerInfoMessage Player(const std::string& account, int seat, int ownSeat,
                                   double coins = 10000);

#define EXPECT_TERMINATES(statement, expectedCode)                                                 \
    do {                                                                                           \
        bool terminated_ = false;                                                                  \
        try {                                                                                      \
            statement;                                                                             \
        } catch (const ::kesto::testing::Terminated& t) {                                          \
            terminated_ = true;                                                                    \
            EXPECT_EQ(t.code, expectedCode);                                                       \
        }                                                                                          \
        EXPECT_TRUE(terminated_) << "the client did not end";                                      \
    } while (0)

} // namespace kesto::testing
