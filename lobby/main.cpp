// kesto-lobby: opens the lobby window, then starts the table client.

#include "client/net/signals/termination_signals.h"
#include "lobby/lobby_options.h"
#include "lobby/lobby_window.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    using namespace kesto::lobby;
    QApplication app(argc, argv);
    const ParsedOptions parsed = ParseLobbyOptions(QCoreApplication::arguments());
    if (parsed.helpRequested) {
        std::printf("%s", LobbyUsage().toUtf8().constData());
        return 0;
    }
    if (!parsed.error.isEmpty()) {
        std::fprintf(stderr, "kesto-lobby: %s\n%s", parsed.error.toUtf8().constData(),
                     LobbyUsage().toUtf8().constData());
        return 64;
    }

    LobbyWindow window(parsed.options);
    // The client restores the lobby's window as soon as it starts, so the
    // window must be findable before the client runs.
    if (!window.StartListening()) {
        std::fprintf(stderr, "kesto-lobby: the lobby window cannot be found by the client: %s\n",
                     window.Problem().toUtf8().constData());
        return 1;
    }
    // A stopped lobby (SIGTERM, Ctrl-C, a closed terminal) closes its window,
    // which ends the client it started and removes its socket file.
    kesto::net::TerminationSignals termination([&window](int) { window.close(); });
    if (parsed.options.exitWithClient) {
        QObject::connect(&window, &LobbyWindow::ClientFinished, &app, [&window](int exitCode) {
            window.close();
            QCoreApplication::exit(exitCode < 0 ? 1 : exitCode);
        });
    }
    window.show();
    window.StartClient();
    return app.exec();
}
