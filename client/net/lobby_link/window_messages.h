#pragma once
// The numbers the client and the lobby exchange as window messages.

#include <cstdint>

namespace kesto::lobby_link {

// Lobby window messages, posted in both directions with both parameters 0.
inline constexpr std::uint32_t kMsgConnect = 22;       // lobby: connect again; client: connecting
inline constexpr std::uint32_t kMsgLeave = 771;        // lobby: please leave; client: connected
inline constexpr std::uint32_t kMsgLeft = 1024;        // lobby: leave, no answer; client: has left
inline constexpr std::uint32_t kMsgHandRunning = 1125; // lobby: is a hand running? client: yes
inline constexpr std::uint32_t kMsgAwaitingLogin = 1126; // client: login reply still outstanding
inline constexpr std::uint32_t kMsgHandDealt = 1127;     // client: a hand has been dealt

// The system command, sent (not posted) with one of the two commands as wParam.
inline constexpr std::uint32_t kMsgSystemCommand = 274;
inline constexpr std::uint32_t kCommandRestore = 61728;
inline constexpr std::uint32_t kCommandMinimize = 61472;

} // namespace kesto::lobby_link
