#pragma once
// What the client does to the lobby's window, found by its caption each time.

#include <cstdint>
#include <string_view>

namespace kesto::lobby_link {

enum class LobbyCommandOutcome {
    NoLobbyCaption, // the caption is empty or spaces: nothing was done
    LobbyGone,      // no window has that caption: the client ends
    Handled,        // delivered, and answered or timed out
};

// Sends the system command that restores the lobby's window from minimised.
// The caller ends the client on LobbyGone, through its own exit path.
LobbyCommandOutcome RestoreLobby(std::string_view lobbyCaptionUtf8);

// The same with the system command that minimises the lobby's window.
LobbyCommandOutcome MinimizeLobby(std::string_view lobbyCaptionUtf8);

// Posts a numbered message with both parameters 0 when the lobby's window
// exists; true when it did.
bool PostToLobby(std::string_view lobbyCaptionUtf8, std::uint32_t message);

} // namespace kesto::lobby_link
