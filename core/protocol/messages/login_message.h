#pragma once
// Login (type 18) and reconnection (types 28 and 29).
//
// Login request, client to server, type 18; the reconnection request is the
// same message with type 28 and two more fields:
//   0..2     0
//   3        18 (login) or 28 (reconnection)
//   4..7     0
//   8..11    dialect number, 32-bit big-endian; 0 until written just before
//            each direct-connection send (default 10)
//   12..13   0
//   14       1
//   15       0
//   16..     account name, one byte per character (single-byte code); room
//            for 16 characters, a longer name runs on into 32.. where the
//            key, written after it, replaces it
//   32..271  login key, one byte per character, the rest 0 (room for 240)
//   type 28 only:
//   4..7     whole messages the client kept from the session's stream,
//            32-bit little-endian, written at each send (0: not told); the
//            server sends again whatever came after them
//   260..261 session token as last received (overwrites key bytes 229, 230)
//   268..271 deal token, 32-bit little-endian (overwrites key bytes 237..240)
//
// Login reply, server to client, type 18:
//   11       the default turn countdown in seconds
//   15       1 accepted, 2 start failed, anything else a validation error
//   16..115  advertisement address, single-byte text
//
// Reconnection reply, server to client, type 29:
//   15       1 accepted, anything else refused

#include "core/protocol/message_buffer.h"
#include "core/protocol/session_token.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kesto::protocol {

inline constexpr std::size_t kLoginNameFirstByte = 16;
inline constexpr std::size_t kLoginNameRoom = 16;
inline constexpr std::size_t kLoginKeyFirstByte = 32;
inline constexpr std::size_t kLoginKeyRoom = 240;
inline constexpr std::uint32_t kDefaultDialectNumber = 10;
inline constexpr std::size_t kKeptCountFirstByte = 4;

enum class LoginBuildError {
    NameTooLong, // the name would pass byte 271
    KeyTooLong,  // the key would pass byte 271
};

// Builds the login message from the name's and key's single-byte codes
// (see Utf8ToSingleByteCodes). The dialect bytes stay 0.
struct LoginBuildResult {
    std::optional<MessageBuffer> message;
    LoginBuildError error{};
};
LoginBuildResult BuildLoginMessage(std::string_view nameCodes, std::string_view keyCodes);

void SetLoginDialectNumber(MessageBuffer& login, std::uint32_t dialectNumber);

// Makes the reconnection request out of the login message in place; the
// message keeps type 28 until TurnBackIntoLogin.
void TurnIntoReconnectionRequest(MessageBuffer& login, SessionToken token, std::uint32_t dealToken);
// Only the type byte changes back: the token bytes stay as they were, the
// kept count goes back to 0.
void TurnBackIntoLogin(MessageBuffer& login);
// Written into a reconnection request just before each send.
void SetReconnectionKeptCount(MessageBuffer& request, std::uint32_t keptMessages);

// What the server reads from a type-18 or type-28 request. Texts are UTF-8
// of the single-byte codes. In a reconnection request the key is read only up
// to byte 259, before the token bytes.
struct LoginRequest {
    bool reconnection = false;
    std::uint32_t dialectNumber = 0;
    std::string accountName;
    std::string loginKey;
    SessionToken sessionToken;      // type 28 only
    std::uint32_t dealToken = 0;    // type 28 only
    std::uint32_t keptMessages = 0; // type 28 only; 0 when the client did not say
};
LoginRequest ReadLoginRequest(const MessageBuffer& message);

inline constexpr std::uint8_t kLoginAccepted = 1;
inline constexpr std::uint8_t kLoginStartFailed = 2;
inline constexpr std::uint8_t kLoginValidationError = 3; // any value but 1 and 2

struct LoginReply {
    std::uint8_t result = kLoginAccepted;
    std::uint8_t defaultCountdown = 0;
    std::string advertAddress; // empty: no advertisement
};
MessageBuffer BuildLoginReply(const LoginReply& reply);
LoginReply ReadLoginReply(const MessageBuffer& message);

inline constexpr std::uint8_t kReconnectionAccepted = 1;

struct ReconnectionReply {
    std::uint8_t result = kReconnectionAccepted;
    bool Accepted() const { return result == kReconnectionAccepted; }
};
MessageBuffer BuildReconnectionReply(const ReconnectionReply& reply);
ReconnectionReply ReadReconnectionReply(const MessageBuffer& message);

} // namespace kesto::protocol
