#pragma once
// The type byte (byte 3) of every message the client and the game server
// exchange. Some numbers are used in both directions with different bodies;
// the message files under messages/ hold the layouts.

#include <cstdint>

namespace kesto::protocol {

inline constexpr std::uint8_t kTypeDeal = 1;          // S to C
inline constexpr std::uint8_t kTypeBidState = 2;      // S to C
inline constexpr std::uint8_t kTypeBid = 3;           // C to S
inline constexpr std::uint8_t kTypeBanker = 5;        // S to C
inline constexpr std::uint8_t kTypePlayResult = 6;    // S to C
inline constexpr std::uint8_t kTypePlay = 7;          // C to S
inline constexpr std::uint8_t kTypeHandEnd = 9;       // S to C
inline constexpr std::uint8_t kTypeTableStatus = 16;  // both: ready/leave, status/coin shortage
inline constexpr std::uint8_t kTypeLogin = 18;        // both: login, login reply
inline constexpr std::uint8_t kTypeChat = 19;         // both: chat, dialect, props relay
inline constexpr std::uint8_t kTypePlayerInfo = 20;   // S to C
inline constexpr std::uint8_t kTypeDeparture = 21;    // S to C
inline constexpr std::uint8_t kTypeTableClosed = 22;  // S to C
inline constexpr std::uint8_t kTypeReadyState = 23;   // S to C
inline constexpr std::uint8_t kTypeKeepAlive = 24;    // C to S
inline constexpr std::uint8_t kTypeReconnection = 28; // C to S
inline constexpr std::uint8_t kTypeReconnectionReply = 29; // S to C
inline constexpr std::uint8_t kTypePropsA = 44;            // S to C, for the props plug-in
inline constexpr std::uint8_t kTypePropsB = 45;            // both, for/from the props plug-in
inline constexpr std::uint8_t kTypePropsScore = 46;        // S to C, the plug-in's score is ready
inline constexpr std::uint8_t kTypeOwnCoins = 91;          // S to C
inline constexpr std::uint8_t kTypeOtherCoins = 92;        // S to C

} // namespace kesto::protocol
