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
#include <functional>

namespace kesto::view {
struct TableView;
}

namespace kesto::session {

// The parts of the client that later work fills in. Each has a default that
// keeps the session going without it.
struct ClientHooks {
    // Uniform in [0, 1): the voice-slot draw.
    std::function<double()> random;
    // The dialect number the login carries (Part of the dialect packs); 10
    // without one.
    std::function<std::uint32_t()> dialectNumber;
    // The table made ready for the next hand (the game flow's reset).
    std::function<void()> prepareTableForNextHand;
    // The table and its view back to the waiting state after leaving.
    std::function<void()> resetTableAndView;
    // Game-flow, chat and plug-in messages: routed here, handled by their
    // own modules once they exist.
    std::function<void(const protocol::MessageBuffer&)> gameFlow;
    std::function<void(const protocol::MessageBuffer&)> chat;
    std::function<void(const protocol::MessageBuffer&)> plugin;
    // The reconnection controller is started here (owned by the client).
    std::function<void()> startReconnection;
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
    net::PeriodicTimer& timerBong;
    net::PeriodicTimer& timerKeepAlive;
    ClientHooks hooks;
    // The platform's web address in the welcome line.
    QString webAddress = QStringLiteral("kesto.example");
};

} // namespace kesto::session
