#pragma once
// The client object in process at a table of kesto-server with three bots:
// a private runtime folder, the server as a child, the relay that gives it a
// port below 32768 (the launch argument carries ports as 16-bit signed
// numbers), a scripted lobby and an exit that throws.

#include "tests/flow/client/session/session_fixture.h"
#include "tests/support/server_child.h"
#include "tests/support/tcp_relay.h"

#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>

namespace kesto::testing {

// Runs a test's play; the client ending through its exit path (which throws
// in tests) fails the test with the exit code.
inline void FailIfTheClientEnds(const std::function<void()>& play) {
    try {
        play();
    } catch (const Terminated& t) {
        FAIL() << "the client ended with code " << static_cast<int>(t.code);
    }
}

class ClientAtServerTable {
public:
    // `wait`, when given, replaces the nested event loop of the animations'
    // designed pauses (figures time what the handlers spend outside them).
    explicit ClientAtServerTable(const QStringList& serverOptions,
                                 session::EventWait* wait = nullptr)
        : server_(QStringLiteral(KESTO_SERVER_PROGRAM), serverOptions), relay_(server_.Port()),
          port_(server_.Port() != 0 ? relay_.Listen() : 0) {
        env_.exits = &exits_;
        env_.lobby = &lobby_;
        env_.listenAsWindow = false;
        env_.showMessageBoxes = false;
        env_.wait = wait;
        env_.programFolder = folder_.Folder();
        client_ = std::make_unique<app::Client>(env_);
    }

    // False when the server or the relay could not listen (the server's log says why).
    bool Listening() const { return server_.Port() != 0 && port_ != 0; }
    void Start() {
        client_->Start("alice$k1$127.0.0.1$" + std::to_string(port_) +
                       "$休闲区 第8桌$0$$$$$0$$$0$0$");
    }
    // Connection mode 5: through the SOCKS5 proxy on this loopback port,
    // without authentication.
    void StartThroughProxy(std::uint16_t proxyPort) {
        client_->Start("alice$k1$127.0.0.1$" + std::to_string(port_) +
                       "$休闲区 第8桌$5$127.0.0.1$" + std::to_string(proxyPort) + "$$$0$$$0$0$");
    }

    app::Client& Client() { return *client_; }
    const ProgramFolderCopy& ProgramFolder() const { return folder_; }
    ServerChild& Server() { return server_; }
    TcpRelay& Relay() { return relay_; }
    ScriptedLobby& Lobby() { return lobby_; }

private:
    // Set before anything else is built, so the lobby link's sockets and the
    // single-instance lock stay private to the test.
    struct PrivateRuntime {
        PrivateRuntime() { qputenv("XDG_RUNTIME_DIR", dir.path().toLocal8Bit()); }
        QTemporaryDir dir;
    };

    PrivateRuntime runtime_;
    ProgramFolderCopy folder_;
    ServerChild server_;
    TcpRelay relay_;
    std::uint16_t port_;
    ThrowingExit exits_;
    ScriptedLobby lobby_;
    app::ClientEnvironment env_;
    std::unique_ptr<app::Client> client_;
};

} // namespace kesto::testing
