#pragma once
// What a handler works with: the records, the connection's bytes and timers,
// the lobby, the way out, the one event wait, the clock and the table's
// elements. All references into the client object that owns them; the
// handlers are plain procedures over this.

#include "client/model/client_records.h"
#include "client/net/tick/clock.h"
#include "client/net/tick/periodic_timer.h"
#include "client/net/transport/game_socket.h"
#include "client/net/transport/pumps.h"
#include "client/session/event_wait.h"
#include "client/session/exit_service.h"
#include "client/session/lobby_port.h"

#include <QString>
#include <cstdint>
#include <filesystem>
#include <functional>

namespace kesto::view {
struct TableView;
}
namespace kesto::displays {
struct TableDisplays;
}
namespace kesto::sound {
class SoundSystem;
}

namespace kesto::session {

// The parts of the client that later work fills in or that the client object
// owns. Each has a default that keeps the session going without it.
struct ClientHooks {
    // Uniform in [0, 1): the voice-slot draw.
    std::function<double()> random;
    // The dialect number the login carries; 10 without one.
    std::function<std::uint32_t()> dialectNumber;
    // The table made ready for the next hand (the game flow's reset).
    std::function<void()> prepareTableForNextHand;
    // The table and its view back to the waiting state after leaving.
    std::function<void()> resetTableAndView;
    // The reconnection controller (owned by the client) is started and
    // stopped here.
    std::function<void()> startReconnection;
    std::function<void()> stopReconnection;
    // A message box with an OK button that waits for the player; without it
    // the text only goes to standard error.
    std::function<void(const QString& title, const QString& text)> showMessageBox;
    // The score panel of settled hand n (from 1) written into the history
    // file; without it the hand is not recorded.
    std::function<void(int handNumber)> recordHand;
    // The props plug-in takes an ended hand over: true when it will run the
    // settlement later with the saved message. Without it the hand is
    // settled at once.
    std::function<bool()> propsTakeOverSettlement;
    // The props plug-in hears of a player (position, the seat mask the
    // information describes), of a position that became free, of every
    // message no handler knows, and is shut down (0 for now, 1 for good).
    // It is loaded on the first player information.
    std::function<void(int position, std::uint8_t seatMask)> propsPlayerInfo;
    std::function<void(int position)> propsClearUser;
    std::function<void(const protocol::MessageBuffer& message)> propsForward;
    std::function<void(int final)> propsShutDown;
    // The table cleared for a hand, while the plug-in was ever tried.
    std::function<void()> propsClearForHand;
    // The connection came up (after the login or a reconnection) or went down.
    std::function<void(bool up)> propsConnection;
};

struct ClientContext {
    model::ClientRecords& records;
    net::Transport& transport;
    net::GameSocket& socket;
    const net::Clock& clock;
    LobbyPort& lobby;
    ExitService& exits;
    EventWait& wait;
    view::TableView& view;
    displays::TableDisplays& displays;
    sound::SoundSystem& sound;
    net::PeriodicTimer& timerBong;
    net::PeriodicTimer& timerKeepAlive;
    ClientHooks hooks;
    // The program folder, ending in '/': the shipped files (chat.ini,
    // dialect.ini, the sounds beside it, the plug-in).
    std::string programFolder = {};
    // Where the client writes: the per-user files, and the history file.
    // Empty: the program folder (a build tree). See SettingsFolderOf.
    std::string settingsFolder = {};
    std::string historyFolder = {};
    // The platform's web address in the welcome line.
    QString webAddress = QStringLiteral("kesto.example");
};

// The folders the client writes its files to: the context's own, or the
// program folder where it names none.
inline std::filesystem::path SettingsFolderOf(const ClientContext& ctx) {
    return ctx.settingsFolder.empty() ? ctx.programFolder : ctx.settingsFolder;
}
inline std::filesystem::path HistoryFolderOf(const ClientContext& ctx) {
    return ctx.historyFolder.empty() ? ctx.programFolder : ctx.historyFolder;
}

} // namespace kesto::session
