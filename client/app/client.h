#pragma once
// The table client: owns every record, the connection, the timers, the table
// view and the window procedure, and wires the handlers to them. Start()
// runs start-up in its order; everything after that is driven by events.
// What the outside world is (socket, clock, lobby, exit, waits, timers) can
// be handed in, so tests run the real handlers against scripted peers.

#include "client/app/tick.h"
#include "client/model/client_records.h"
#include "client/net/tick/clock.h"
#include "client/net/tick/periodic_timer.h"
#include "client/net/transport/game_socket.h"
#include "client/net/transport/pumps.h"
#include "client/session/client_context.h"
#include "client/session/dispatcher.h"
#include "client/session/event_wait.h"
#include "client/session/exit_service.h"
#include "client/session/lobby_port.h"
#include "client/session/reconnection_controller.h"
#include "client/settings/player_folders.h"
#include "client/sound/sound_system.h"

#include <QObject>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

namespace kesto::lobby_link {
class WindowListener;
}
namespace kesto::view {
class PictureCatalogue;
struct TableView;
} // namespace kesto::view
namespace kesto::displays {
struct TableDisplays;
}

namespace kesto::chat {
class TableChat;
}
namespace kesto::props {
class PropsHost;
class TreasureBoxes;
} // namespace kesto::props

namespace kesto::app {

struct ClientEnvironment {
    session::ExitService* exits = nullptr; // required
    net::GameSocket* socket = nullptr;     // null: a QTcpSocket
    const net::Clock* clock = nullptr;     // null: the system clock
    session::LobbyPort* lobby = nullptr;   // null: the lobby link, by the lobby's caption
    session::EventWait* wait = nullptr;    // null: a nested event loop
    net::PeriodicTimer::Mode timerMode = net::PeriodicTimer::Mode::Real;
    std::function<double()> random; // null: seeded from the clock at each draw
    bool listenAsWindow = true;     // install the window procedure on the lobby link
    bool showMessageBoxes = true;   // warnings through ShowMessageBox
    // Where the session's message boxes go instead (tests record them).
    std::function<void(const QString& title, const QString& text)> messageBox;
    // The folder the client's files live in (chat.ini, dialect.ini, the
    // history file, the sound folders beside it); empty: the folder of the
    // executable. Tests give a temporary folder.
    std::string programFolder;
};

class PlayerInputWatch;

class Client : public QObject {
    Q_OBJECT
public:
    explicit Client(ClientEnvironment environment);
    ~Client() override;

    // Start-up after the single-instance check, in its order: defaults, the
    // table at its scale, the argument and the login message, the
    // connection, the lobby restored, the window shown, the window procedure.
    void Start(const std::string& argument);

    // Stops listening as a window (the socket file goes): run on every exit.
    void StopWindowProcedure();

    // What any failure outside a handled message does: the lobby comes back
    // and the client ends with exit 6.
    [[noreturn]] void EndAfterFailure();

    // The window procedure: the lobby's messages and the system commands.
    void HandleWindowMessage(std::uint32_t message);

    model::ClientRecords& Records() { return records_; }
    net::Transport& Transport() { return transport_; }
    view::TableView& View() { return *view_; }
    session::ClientContext& Context() { return *context_; }
    displays::TableDisplays& Displays() { return *displays_; }
    sound::SoundSystem& Sound() { return sound_; }
    const session::MessageRoutes& Routes() const { return routes_; }
    // Figures wrap the handlers in place to time each dispatch.
    session::MessageRoutes& Routes() { return routes_; }
    app::Tick& Tick() { return *tick_; }
    chat::TableChat& Chat() { return *chat_; }
    props::PropsHost& Props() { return *props_; }
    net::PeriodicTimer& TimerBong() { return timerBong_; }
    net::PeriodicTimer& TimerKeepAlive() { return timerKeepAlive_; }
    session::ReconnectionController& Reconnection() { return *reconnection_; }
    net::GameSocket& Socket() { return *socket_; }
    // The caption the main window listens under.
    QString WindowCaption() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildTable();
    // The environment's program folder, or the executable's, ending in '/'.
    std::string ProgramFolder() const;
    // Where the player's files go for this program folder (its own, or the
    // player's XDG folders for an install); the settings folder is made.
    settings::PlayerFolders ResolvePlayerFolders() const;
    void ApplyLaunchArgument(const std::string& argument);
    void ConnectWindow();
    void InstallWindowProcedure();
    void CloseMainWindow();
    void ShowSessionMessageBox(const QString& title, const QString& text);
    void ResetTableAndView();
    void PlayHandEffect(const char* effect);
    void ConnectProps();
    // A key press the props plug-in asks for, by its key code, on the table.
    void PressPluginKey(int keyCode);
    double Draw();

    ClientEnvironment env_;
    model::ClientRecords records_;
    net::Transport transport_;
    std::unique_ptr<net::GameSocket> ownedSocket_;
    net::GameSocket* socket_;
    net::SystemClock systemClock_;
    std::unique_ptr<session::LobbyLinkPort> ownedLobby_;
    session::LobbyPort* lobby_;
    session::EventLoopWait loopWait_;
    net::PeriodicTimer timerBong_;
    net::PeriodicTimer timerKeepAlive_;
    std::mt19937 random_;
    sound::SoundSystem sound_;

    std::unique_ptr<view::PictureCatalogue> catalogue_;
    std::unique_ptr<view::TableView> view_;
    std::unique_ptr<displays::TableDisplays> displays_;
    session::MessageRoutes routes_;
    std::unique_ptr<session::ClientContext> context_;
    std::unique_ptr<session::ReconnectionController> reconnection_;
    std::unique_ptr<PlayerInputWatch> playerInput_;
    std::unique_ptr<app::Tick> tick_;
    std::unique_ptr<chat::TableChat> chat_;
    std::unique_ptr<props::PropsHost> props_;
    std::unique_ptr<props::TreasureBoxes> boxes_;
    std::unique_ptr<lobby_link::WindowListener> listener_;
    bool closing_ = false;
    // Where the player's files go, settled once at start-up.
    settings::PlayerFolders playerFolders_;
    // Where the table window was left, given back at the next start and
    // written again a moment after every change (window_place.h).
    std::optional<std::filesystem::path> windowPlaceFile_;
    QTimer windowPlaceSave_;
    void RestoreWindowPlace();
    void SaveWindowPlace();
};

} // namespace kesto::app
