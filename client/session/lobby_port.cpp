#include "client/session/lobby_port.h"

#include "client/net/lobby_link/window_sender.h"

#include <chrono>

namespace kesto::session {

namespace {
// A lookup only asks whether a window accepts the connection: a short wait.
constexpr std::chrono::milliseconds kLookupTimeout{1000};
} // namespace

LobbyCommandOutcome LobbyLinkPort::Restore() {
    return lobby_link::RestoreLobby(caption_);
}

LobbyCommandOutcome LobbyLinkPort::Minimize() {
    return lobby_link::MinimizeLobby(caption_);
}

bool LobbyLinkPort::Post(std::uint32_t message) {
    return lobby_link::PostToLobby(caption_, message);
}

bool LobbyLinkPort::Exists() {
    return lobby_link::FindWindowByCaption(caption_, kLookupTimeout);
}

} // namespace kesto::session
